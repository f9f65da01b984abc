// The state a run starts with, put in place by the Program itself, as tests and benchmarks
// without a main window take it (every value, as the main window's load step sets it, is
// checked in tests/app/MainWindowStartTest.cpp).

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace zorv {
namespace {

class ProgramState : public ProgramFixture {};

TEST_F(ProgramState, InitializeBuildsNoMainWindowAndKeepsTheSimulation)
{
    prog.st.SaveCount = 7;
    prog.st.HelpKey = "stale";
    prog.st.SimID = "kept";
    prog.st.Dosage = 1.5f;
    prog.initializeState();

    EXPECT_FALSE(prog.forms.frmMain.exists());
    EXPECT_TRUE(desktop.messages().empty());
    const SimulationState& st = prog.st;
    EXPECT_EQ(st.SaveCount, 1);
    EXPECT_EQ(st.HelpKey, "");
    EXPECT_EQ(st.MicroSign, "\xC2\xB5");
    EXPECT_EQ(st.ChemDbPath, (folder.path() + "/DataFile/dbChem_ZORV.mdb").toStdString());
    EXPECT_EQ(st.EnvDbPath, (folder.path() + "/DataFile/dbEnv_ZORV.mdb").toStdString());
    EXPECT_EQ(st.Msg.MsgStyleWarn, "48");
    EXPECT_EQ(st.Msg.MsgTitleIncomplete, "Incomplete Field");
    EXPECT_EQ(st.SimID, "kept");
    EXPECT_EQ(st.Dosage, 1.5f);
}

}  // namespace
}  // namespace zorv
