// The state a run starts with, put in place by the Program as it is built: tests, benchmarks and
// the program's own start-up take it without a main window or any further call.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/frmMain.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

class ProgramState : public ProgramFixture {};

TEST_F(ProgramState, ANewProgramHoldsTheStartStateOfARun)
{
    const SimulationState& st = prog.st;
    const std::string dataFile = (folder.path() + "/DataFile/").toStdString();
    const std::pair<const std::string&, std::string> texts[] = {
        {st.DegSign, "\xC2\xB0"},
        {st.CubeSign, "\xC2\xB3"},
        {st.SquareSign, "\xC2\xB2"},
        {st.MicroSign, "\xC2\xB5"},
        {st.HelpKey, ""},
        {st.DbOpMode, ""},
        {st.ChemDbPath, dataFile + "dbChem_ZORV.mdb"},
        {st.EnvDbPath, dataFile + "dbEnv_ZORV.mdb"},
        {st.Msg.MsgStyleWarn, "48"},
        {st.Msg.MsgStyleQuery, "33"},
        {st.Msg.MsgTitleIncomplete, "Incomplete Field"},
        {st.Msg.MsgZero, "The highlighted field may not hold\r\na zero value.  Please re-enter."},
        // The Rename entries stay empty, and nothing else of the state is written.
        {st.Msg.MsgTitleNameDuplicate, ""},
        {st.SimID, ""},
        {st.AppVersion, ""},
    };
    for (const auto& [actual, expected] : texts)
        EXPECT_EQ(actual, expected);
    EXPECT_FALSE(st.SnapshotFlag);
    EXPECT_FALSE(st.RestoreFlag);
    EXPECT_EQ(st.SaveCount, 1);
}

TEST_F(ProgramState, BuildingTheProgramTouchesNoWindowNorFile)
{
    for (Window* w : {prog.forms.frmSplash.existing(), prog.forms.frmMain.existing()})
        EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(desktop.messages().empty());
    // The database paths are named, not made: the program folder stays empty.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(prog.st.ChemDbPath)));
}

// Each program's paths lie in the folder it was given, not in one fixed at the first build.
TEST_F(ProgramState, TheDatabasePathsFollowTheProgramFolder)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    ScriptedDesktop otherDesktop;
    Program second(otherDesktop, other.path(), TouchMainWindow);
    EXPECT_EQ(second.st.ChemDbPath, (other.path() + "/DataFile/dbChem_ZORV.mdb").toStdString());
    EXPECT_EQ(second.st.EnvDbPath, (other.path() + "/DataFile/dbEnv_ZORV.mdb").toStdString());
    EXPECT_EQ(prog.st.ChemDbPath, (folder.path() + "/DataFile/dbChem_ZORV.mdb").toStdString());
}

}  // namespace
}  // namespace zorv
