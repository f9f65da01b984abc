// Renders the splash, the main window and the identifier and dosage dialogs, with the real
// pictures and fonts, into PNG files under the build folder (screenshots/), for a look by eye;
// each image must hold a drawing, not a blank.

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/MainWindowTestSupport.h"
#include "core/frmConc.h"
#include "core/frmSimID.h"
#include "app/frmSplash.h"
#include "platform/Fonts.h"
#include "support/Screenshots.h"

namespace zorv::testing {
namespace {

class WindowScreenshots : public MainWindowFixture {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        for (const char* icon : {"Images/Zorv.ico", "Images/Point.ico", "Images/Check.ico"})
            copyRuntimeFile(icon);
    }
    static void save(QWidget& window, const char* name) { SaveWindowPicture(window, QStringLiteral(""), name); }
};

TEST_F(WindowScreenshots, RenderTheStartUpWindowsAndTheSmallDialogs)
{
    desktop.setScreenSize({640, 480});
    save(prog.forms.frmSplash.get(), "splash-grab");
    prog.forms.frmSplash.get().SplashTimer->stop();

    frmMain& m = main();
    m.setWindowState(Qt::WindowNoState);
    save(m, "main-grab");

    acceptFirstThreeSteps();
    m.Image4->show();
    m.cmdRunSm->setEnabled(true);
    m.setOutputsAndToolsEnabled(true);
    save(m, "main-computed-grab");

    frmSimID& simId = prog.forms.frmSimID.get();
    simId.txtUseNm->setText("Field trial 12");
    save(simId, "simid-grab");

    frmConc& conc = prog.forms.frmConc.get();
    save(conc, "conc-grab");

    // A rejected dosage: the box emptied and highlighted, the focus on it.
    conc.show();
    conc.Text4->setText("abc");
    conc.cmdEmOK->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    save(conc, "conc-rejected-grab");
}

}  // namespace
}  // namespace zorv::testing
