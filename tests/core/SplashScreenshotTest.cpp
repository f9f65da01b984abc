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

#include "MainWindowTestSupport.h"
#include "core/frmConc.h"
#include "core/frmSimID.h"
#include "core/frmSplash.h"
#include "platform/Fonts.h"

namespace zorv::testing {
namespace {

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

class WindowScreenshots : public MainWindowFixture {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        for (const char* icon : {"Images/Zorv.ico", "Images/Point.ico", "Images/Check.ico"})
            copyRuntimeFile(icon);
        QDir().mkpath(shotFolder());
    }
    static QString shotFolder() { return QStringLiteral(ZORV_BINARY_DIR "/screenshots"); }

    void save(QWidget& window, const char* name)
    {
        window.show();
        const QImage image = window.grab().toImage();
        window.hide();
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), window.size());
        EXPECT_GT(colourCount(image), 3) << name << " looks blank";
        const QString file = shotFolder() + "/" + name + ".png";
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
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
}

}  // namespace
}  // namespace zorv::testing
