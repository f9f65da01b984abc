// The dosage part of the input snapshot: what Cancel puts back, how the number is written back,
// and the two request flags.

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/MainWindowTestSupport.h"
#include "core/SaveRestore.h"
#include "core/frmConc.h"
#include "platform/Colours.h"

namespace zorv::testing {
namespace {

class SaveRestoreConcTest : public MainWindowFixture {
protected:
    void SetUp() override { acceptFirstThreeSteps(); }
    frmConc& dialog() { return prog.forms.frmConc.get(); }
};

TEST_F(SaveRestoreConcTest, CancelAtTheFirstOpeningPutsBackTheDesignDosage)
{
    frmMain& m = main();
    prog.st.Dosage = 9;
    m.cmdEnvP->setFocus();
    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        EXPECT_EQ(d.Text4->text(), "1");
        d.Text4->setText("5");
        d.cmdCanc->click();
    });
    m.cmdEmis->click();
    EXPECT_EQ(dialog().Text4->text(), "1");
    EXPECT_FLOAT_EQ(prog.st.Dosage, 9);
    EXPECT_FALSE(ownEnabled(m.cmdRunSm));
    EXPECT_TRUE(m.Image4->isHidden());
    EXPECT_EQ(m.focusWidget(), m.cmdEnvP);
}

TEST_F(SaveRestoreConcTest, AfterAnAcceptedDosageEachOpeningRecordsTheBox)
{
    frmMain& m = main();
    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText("2.50");
        d.cmdEmOK->click();
    });
    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText("7");
        d.cmdEmOK->click();  // accepted: 7
    });
    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText("");
        d.cmdEmOK->click();  // rejected: empty and highlighted
        d.cmdCanc->click();
    });
    m.cmdEmis->click();
    m.cmdEmis->click();
    m.cmdEnvP->setFocus();
    m.cmdEmis->click();

    // The opening's snapshot held the accepted 7, written back by the number-to-text conversion.
    EXPECT_EQ(dialog().Text4->text(), "7");
    EXPECT_EQ(backColour(dialog().Text4), WindowBackgroundColour());
    EXPECT_FLOAT_EQ(prog.st.Dosage, 7);
    EXPECT_EQ(m.focusWidget(), m.cmdRunSm);
    ASSERT_EQ(desktop.messages().size(), 1u);
}

struct RoundTrip {
    const char* snapshotText;
    const char* restored;
};

class SaveRestoreConcText : public SaveRestoreConcTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SaveRestoreConcText, RestoreWritesTheRecordedNumber)
{
    frmConc& d = dialog();
    d.Text4->setText(QString::fromUtf8(GetParam().snapshotText));
    prog.st.SnapshotFlag = true;
    SaveRestoreConc(prog);
    EXPECT_FALSE(prog.st.SnapshotFlag);

    d.Text4->setText("something else");
    prog.st.RestoreFlag = true;
    SaveRestoreConc(prog);
    EXPECT_FALSE(prog.st.RestoreFlag);
    EXPECT_EQ(d.Text4->text(), QString::fromUtf8(GetParam().restored));
}

const RoundTrip RoundTrips[] = {
    {"1.0", "1"},         {"1e3", "1000"},       {"12345678", "1.234568E+07"}, {"2.5", "2.5"},
    {"1,5", "1"},         {"abc", "0"},          {"", "0"},                    {" 0.001 ", "0.001"},
    {"0.00001", "1E-05"}, {"3.3333333", "3.333333"},
};

INSTANTIATE_TEST_SUITE_P(Texts, SaveRestoreConcText, ::testing::ValuesIn(RoundTrips));

TEST_F(SaveRestoreConcTest, FlagsDecideWhatACallDoes)
{
    frmConc& d = dialog();
    prog.st.Saved.Dosage = 4;
    d.Text4->setText("8");

    // Neither flag: nothing changes.
    SaveRestoreConc(prog);
    EXPECT_FLOAT_EQ(prog.st.Saved.Dosage, 4);
    EXPECT_EQ(d.Text4->text(), "8");

    // Both flags: the snapshot runs and the restore request stays pending for the next call.
    prog.st.SnapshotFlag = true;
    prog.st.RestoreFlag = true;
    SaveRestoreConc(prog);
    EXPECT_FLOAT_EQ(prog.st.Saved.Dosage, 8);
    EXPECT_FALSE(prog.st.SnapshotFlag);
    EXPECT_TRUE(prog.st.RestoreFlag);
    d.Text4->setText("9");
    SaveRestoreConc(prog);
    EXPECT_EQ(d.Text4->text(), "8");
    EXPECT_FALSE(prog.st.RestoreFlag);
}

TEST_F(SaveRestoreConcTest, SnapshotOfADialogNotBuiltBuildsIt)
{
    prog.st.Saved.Dosage = 0;
    prog.st.SnapshotFlag = true;
    SaveRestoreConc(prog);
    EXPECT_TRUE(prog.forms.frmConc.exists());
    EXPECT_FLOAT_EQ(prog.st.Saved.Dosage, 1);
    EXPECT_FALSE(prog.st.SnapshotFlag);
    // The dosage part touches nothing else of the record.
    EXPECT_EQ(prog.st.Saved.ChemName, "");
    EXPECT_FLOAT_EQ(prog.st.Saved.Area, 0);
}

}  // namespace
}  // namespace zorv::testing
