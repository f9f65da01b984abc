// The simulation identifier dialog: layout, the OK step (also by Enter), no Cancel, Help.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/MainWindowTestSupport.h"
#include "core/frmSimID.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"

namespace zorv::testing {
namespace {

class SimIDDialog : public MainWindowFixture {
protected:
    frmSimID& dialog() { return prog.forms.frmSimID.get(); }
};

TEST_F(SimIDDialog, LayoutCaptionsAndFonts)
{
    desktop.setScreenSize({1024, 768});
    frmSimID& d = dialog();
    EXPECT_EQ(d.size(), QSize(twipsToPixels(5145), twipsToPixels(3030)));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.pos(), QPoint((1024 - d.width()) / 2, (768 - d.height()) / 2));
    expectPlacements(&d, {{"lblUseID", 0, 0, 5175, 255},
                          {"lbUseNm", 240, 480, 4575, 375},
                          {"txtUseNm", 360, 960, 4335, 285},
                          {"lblAddCom", 240, 1560, 4575, 330},
                          {"txtComments", 360, 1920, 4335, 285},
                          {"cmdUseOK", 2280, 2520, 1095, 375},
                          {"cmdHelp", 3600, 2520, 1095, 375}});
    EXPECT_EQ(d.lblUseID->text(), "Simulation ID");
    EXPECT_EQ(d.lbUseNm->text(), "Enter Your Name and/or a Unique Simulation Identifier");
    EXPECT_EQ(d.lblAddCom->text(), "Additional Description/Comments  (Optional)");
    EXPECT_EQ(d.cmdUseOK->text(), "O&K");
    EXPECT_EQ(d.cmdHelp->text(), "&Help");
    EXPECT_TRUE(d.cmdUseOK->isDefault());
    for (QPushButton* b : {d.cmdUseOK, d.cmdHelp}) {
        EXPECT_TRUE(b->font().bold());
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 8.25);
    }
    EXPECT_EQ(d.lblUseID->backColour(), TitleBandColour);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

TEST_F(SimIDDialog, EnterInABoxAcceptsAndEscapeDoesNothing)
{
    frmMain& m = main();
    desktop.onShow("frmSimID", [&](Window& w) {
        auto& d = static_cast<frmSimID&>(w);
        EXPECT_EQ(d.focusWidget(), d.txtUseNm) << "the first opening waits for the identifier";
        d.txtUseNm->setText("Plot 4");
        pressKey(d.txtUseNm, Qt::Key_Escape);
        EXPECT_FALSE(d.isHidden()) << "the identifier dialog has no cancel key";
        EXPECT_EQ(prog.st.SimID, "");
        d.txtComments->setFocus();
        pressKey(d.txtComments, Qt::Key_Return);
    });
    m.cmdUseID->click();
    EXPECT_EQ(prog.st.SimID, "Plot 4");
    EXPECT_TRUE(ownEnabled(m.cmdChemP));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(SimIDDialog, HelpGreysTheBandAndShowsTheSmallViewer)
{
    frmSimID& d = dialog();
    QColor bandWhileShown;
    std::string keyWhileShown;
    desktop.onShow("frmHelpSmall", [&](Window& w) {
        bandWhileShown = d.lblUseID->backColour();
        keyWhileShown = prog.st.HelpKey;
        w.hide();
    });
    d.cmdHelp->click();
    EXPECT_EQ(bandWhileShown, TitleBandGreyColour);
    EXPECT_EQ(keyWhileShown, "USERID");
    EXPECT_EQ(desktop.shown(), QStringList{"frmHelpSmall"});
}

}  // namespace
}  // namespace zorv::testing
