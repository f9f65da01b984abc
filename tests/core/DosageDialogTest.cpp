// The dosage dialog: layout, the field rules of OK with their messages and the rejected box,
// the highlight cleared by editing, Enter and Escape, Help.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/MainWindowTestSupport.h"
#include "core/frmConc.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"

namespace zorv::testing {
namespace {

class DosageDialog : public MainWindowFixture {
protected:
    void SetUp() override { acceptFirstThreeSteps(); }
    frmConc& dialog() { return prog.forms.frmConc.get(); }
};

TEST_F(DosageDialog, LayoutCaptionsAndButtons)
{
    desktop.setScreenSize({800, 600});
    frmConc& d = dialog();
    EXPECT_EQ(d.size(), QSize(twipsToPixels(4620), twipsToPixels(2265)));
    EXPECT_EQ(d.pos(), QPoint((800 - d.width()) / 2, (600 - d.height()) / 2));
    expectPlacements(&d, {{"Label1", 0, 0, 4695, 255},
                          {"Frame1", 240, 360, 4095, 1095},
                          {"Label15", 240, 480, 2415, 375},
                          {"Text4", 2880, 480, 975, 285},
                          {"cmdEmOK", 600, 1680, 1095, 375},
                          {"cmdCanc", 1920, 1680, 1095, 375},
                          {"cmdHelp", 3240, 1680, 1095, 375}});
    EXPECT_EQ(d.Label15->parentWidget(), d.Frame1);
    EXPECT_EQ(d.Text4->parentWidget(), d.Frame1);
    EXPECT_EQ(d.Frame1->title(), "");
    EXPECT_EQ(d.Label1->text(), "Chemical Dosage");
    EXPECT_EQ(d.Label15->text(), "Chemical Dosage (kg/ha)");
    EXPECT_EQ(d.Text4->text(), "1");
    EXPECT_EQ(d.cmdEmOK->text(), "O&K");
    EXPECT_EQ(d.cmdCanc->text(), "&Cancel");
    EXPECT_EQ(d.cmdHelp->text(), "&Help");
    EXPECT_TRUE(d.cmdEmOK->isDefault());
    EXPECT_TRUE(d.cmdCanc->font().bold());
    // The load step recorded the design dosage.
    EXPECT_FLOAT_EQ(prog.st.Saved.Dosage, 1);
    EXPECT_FALSE(prog.st.SnapshotFlag);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

struct RejectCase {
    const char* typed;
    std::string MessageTable::*title;
    std::string MessageTable::*prompt;
    const char* boxAfter;
};

class DosageRejected : public DosageDialog, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(DosageRejected, ShowsTheRuleMessageAndKeepsTheDialogOpen)
{
    const RejectCase& c = GetParam();
    frmMain& m = main();
    prog.st.Dosage = 7;
    desktop.onShow("frmConc", [&](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText(QString::fromUtf8(c.typed));
        d.cmdEmOK->click();

        EXPECT_FALSE(d.isHidden());
        ASSERT_EQ(desktop.messages().size(), 1u);
        const MessageRecord& msg = desktop.messages()[0];
        EXPECT_EQ(msg.title.toStdString(), prog.st.Msg.*c.title);
        EXPECT_EQ(msg.prompt.toStdString(), prog.st.Msg.*c.prompt);
        EXPECT_EQ(msg.style, StyleWarn);
        EXPECT_EQ(d.Text4->text(), c.boxAfter);
        EXPECT_EQ(backColour(d.Text4), ErrorHighlightColour);
        EXPECT_EQ(d.focusWidget(), d.Text4);
        EXPECT_TRUE(prog.st.ValidationFailed);
        EXPECT_EQ(prog.st.MsgAnswer, "1");
        // The main window is untouched and the dosage kept.
        EXPECT_TRUE(m.Image4->isHidden());
        EXPECT_FALSE(ownEnabled(m.cmdRunSm));
        EXPECT_FLOAT_EQ(prog.st.Dosage, 7);

        // Typing removes the highlight.
        d.Text4->setText("3");
        EXPECT_EQ(backColour(d.Text4), WindowBackgroundColour());
        d.cmdCanc->click();
    });
    m.cmdEmis->click();
}

const RejectCase RejectCases[] = {
    {"", &MessageTable::MsgTitleIncomplete, &MessageTable::MsgIncomplete, ""},
    {"abc", &MessageTable::MsgTitleNonNumeric, &MessageTable::MsgNonNumeric, ""},
    {"   ", &MessageTable::MsgTitleNonNumeric, &MessageTable::MsgNonNumeric, ""},
    {"2,5", &MessageTable::MsgTitleNonNumeric, &MessageTable::MsgNonNumeric, ""},
    {"0", &MessageTable::MsgTitleZero, &MessageTable::MsgZero, ""},
    {"-1", &MessageTable::MsgTitleNegative, &MessageTable::MsgNegative, ""},
    {"1E+39", &MessageTable::MsgTitleBounds, &MessageTable::MsgExponent, ""},
    {"1E-39", &MessageTable::MsgTitleBounds, &MessageTable::MsgExponent, ""},
    // Within the float range, but the dosage is tested at double precision.
    {"3.1E+38", &MessageTable::MsgTitleBounds, &MessageTable::MsgExponent, ""},
    {"1E-46", &MessageTable::MsgTitleBounds, &MessageTable::MsgExponent, ""},
    {"1E+400", &MessageTable::MsgTitleBounds, &MessageTable::MsgExponent, ""},
};

INSTANTIATE_TEST_SUITE_P(Typed, DosageRejected, ::testing::ValuesIn(RejectCases));

struct AcceptCase {
    const char* typed;
    float dosage;
};

class DosageAccepted : public DosageDialog, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(DosageAccepted, StoresTheDosageAsAFloatAndEnablesCompute)
{
    const AcceptCase& c = GetParam();
    frmMain& m = main();
    desktop.onShow("frmConc", [&](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText(QString::fromUtf8(c.typed));
        d.cmdEmOK->click();
    });
    m.cmdEmis->click();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(prog.st.Dosage, c.dosage);
    EXPECT_FALSE(prog.st.ValidationFailed);
    EXPECT_FALSE(m.Image4->isHidden());
    EXPECT_TRUE(ownEnabled(m.cmdRunSm));
    EXPECT_EQ(m.focusWidget(), m.cmdRunSm);
    // Hidden, not destroyed: the next opening shows the accepted text.
    EXPECT_EQ(prog.forms.frmConc.get().Text4->text(), QString::fromUtf8(c.typed));
}

const AcceptCase AcceptCases[] = {
    {"2.5", 2.5f},
    {"1", 1.0f},
    {" 0.1 ", 0.1f},
    {"3E+38", 3e38f},
    {"3E-38", 3e-38f},
};

INSTANTIATE_TEST_SUITE_P(Typed, DosageAccepted, ::testing::ValuesIn(AcceptCases));

TEST_F(DosageDialog, EnterIsOkAndEscapeIsCancel)
{
    frmMain& m = main();
    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText("6");
        pressKey(d.Text4, Qt::Key_Escape);
    });
    m.cmdEmis->click();
    EXPECT_EQ(dialog().Text4->text(), "1");
    EXPECT_TRUE(m.Image4->isHidden());

    desktop.onShow("frmConc", [](Window& w) {
        auto& d = static_cast<frmConc&>(w);
        d.Text4->setText("6");
        pressKey(d.Text4, Qt::Key_Return);
    });
    m.cmdEmis->click();
    EXPECT_FLOAT_EQ(prog.st.Dosage, 6);
    EXPECT_FALSE(m.Image4->isHidden());
}

TEST_F(DosageDialog, HelpGreysTheBandAndShowsTheSmallViewer)
{
    frmConc& d = dialog();
    QColor bandWhileShown;
    std::string keyWhileShown;
    desktop.onShow("frmHelpSmall", [&](Window& w) {
        bandWhileShown = d.Label1->backColour();
        keyWhileShown = prog.st.HelpKey;
        w.hide();
    });
    d.cmdHelp->click();
    EXPECT_EQ(bandWhileShown, TitleBandGreyColour);
    EXPECT_EQ(keyWhileShown, "CONCENTRATION");
}

}  // namespace
}  // namespace zorv::testing
