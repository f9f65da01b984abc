// Renders the two help viewers, the calculations viewer and the About box with the shipped pages,
// the program icon and the real fonts into PNG files under the build folder
// (screenshots/help/), for a look by eye; each image must hold a drawing, not a blank, and the
// page area must show the page, not the message of a missing one.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "core/frmAbout.h"
#include "core/frmCalcs.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"
#include "platform/Fonts.h"
#include "support/Screenshots.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

class HelpScreenshots : public ProgramFixture {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        for (const char* file : {"HelpFile/General.rtf", "HelpFile/SimID.rtf", "HelpFile/Calcs.rtf", "Images/Zorv.ico"})
            copyRuntimeFile(QString::fromLatin1(file));
    }
    static void save(QWidget& window, const char* name) { SaveWindowPicture(window, QStringLiteral("help"), name); }
};

TEST_F(HelpScreenshots, RenderTheViewersAndTheAboutBox)
{
    prog.st.HelpKey = "MAIN";
    frmHelpLarge& large = prog.forms.frmHelpLarge.get();
    EXPECT_TRUE(large.RichTextBox1->toPlainText().startsWith("Zorv - General Program Information"));
    save(large, "frmHelpLarge-MAIN");

    prog.st.HelpKey = "USERID";
    frmHelpSmall& small = prog.forms.frmHelpSmall.get();
    EXPECT_TRUE(small.RichTextBox1->toPlainText().startsWith("Simulation ID"));
    save(small, "frmHelpSmall-USERID");

    frmCalcs& calcs = prog.forms.frmCalcs.get();
    EXPECT_TRUE(calcs.RichTextBox1->toPlainText().startsWith("Zorv Model Calculations"));
    save(calcs, "frmCalcs");

    prog.st.NoticeText = "Free for use in teaching and research";
    prog.st.AppVersion = "Version 3.00";
    frmAbout& about = prog.forms.frmAbout.get();
    EXPECT_FALSE(about.Image1->pixmap().isNull());
    save(about, "frmAbout");
}

}  // namespace
}  // namespace zorv
