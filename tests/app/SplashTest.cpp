// The splash window: its texts, picture and place, its timer, and the hand-over to the main window.

#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "core/DialogTestSupport.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

// Each test gets the fixture's program and scripted desktop; splash() builds the splash window on
// first use. The tests read its state right after that call, so the window's load step (texts,
// picture, timer, busy pointer) has already run when they look.
class Splash : public ProgramFixture {
protected:
    frmSplash& splash() { return prog.forms.frmSplash.get(); }
};

TEST_F(Splash, LoadStepSetsTheTexts)
{
    frmSplash& s = splash();
    // The notice must be one line with no CR or LF: Label3 is split on '\n' below and must give
    // exactly two parts, the notice and the version.
    EXPECT_EQ(prog.st.AppVersion, "Version 3.00");
    ASSERT_FALSE(prog.st.NoticeText.empty());
    EXPECT_EQ(prog.st.NoticeText.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(prog.st.NoticeText.find("2026"), std::string::npos);

    EXPECT_EQ(s.Label1->text(), "Zorv");
    // The stored caption keeps CR LF pairs, and the label shows each pair as a single '\n'.
    // Label3Caption, built from the notice, CR LF and the version, is shown the same way.
    EXPECT_EQ(s.Label2Caption,
              "A Model to Calculate\r\nChemical Behaviour in a\r\nSurface Soil Layer including Roots");
    EXPECT_EQ(s.Label2->text(), "A Model to Calculate\nChemical Behaviour in a\nSurface Soil Layer including Roots");
    EXPECT_EQ(s.Label3Caption, prog.st.NoticeText + "\r\n" + "Version 3.00");
    const QStringList lines = s.Label3->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromStdString(prog.st.NoticeText));
    EXPECT_EQ(lines[1], "Version 3.00");
    EXPECT_FALSE(s.Label4->text().isEmpty());
    // The pointer stays busy after loading; the hand-over test expects it back to normal once the
    // main window is up.
    EXPECT_EQ(desktop.pointer(), Pointer::Busy);
}

TEST_F(Splash, FontsAndPlaces)
{
    frmSplash& s = splash();
    // The size is given in twips and converted to pixels, so the expected size follows the
    // screen's pixel scale.
    EXPECT_EQ(s.size(), QSize(twipsToPixels(5595), twipsToPixels(3945)));
    EXPECT_EQ(s.windowType(), Qt::SplashScreen);
    EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
    // Only Frame1 is placed on the window itself; the picture and the four labels are checked
    // relative to the frame, each with four twip values like the size above.
    testing::expectPlacements(&s, {{"Frame1", 360, 360, 4815, 3135}});
    testing::expectPlacements(s.Frame1, {{"Image1", 1560, 360, 480, 480},
                                         {"Label1", 840, 360, 3855, 495},
                                         {"Label2", 360, 1080, 4095, 735},
                                         {"Label3", 840, 2040, 3135, 375},
                                         {"Label4", 120, 2640, 4575, 255}});
    for (QLabel* label : {s.Image1, s.Label1, s.Label2, s.Label3, s.Label4})
        EXPECT_EQ(label->parentWidget(), s.Frame1) << label->objectName().toStdString();
    for (QLabel* label : {s.Label1, s.Label2, s.Label3, s.Label4}) {
        EXPECT_EQ(label->font().family(), "MS Sans Serif");
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_DOUBLE_EQ(s.Label1->font().pointSizeF(), 24);
    EXPECT_TRUE(s.Label1->font().bold());
    EXPECT_DOUBLE_EQ(s.Label2->font().pointSizeF(), 9.75);
    EXPECT_TRUE(s.Label4->font().bold());
    EXPECT_FALSE(s.Label3->font().bold());
    EXPECT_EQ(s.Label3->parentWidget(), s.Frame1);
    EXPECT_EQ(s.Frame1->title(), "");
}

TEST_F(Splash, IsCentredOnTheScreen)
{
    // The screen size is set before splash() first builds the window, because the centring is done
    // then. For example, a window 373 pixels wide gives x = (1280 - 373) / 2 = 453, rounded down
    // by integer division.
    desktop.setScreenSize({1280, 1024});
    frmSplash& s = splash();
    EXPECT_EQ(s.pos(), QPoint((1280 - s.width()) / 2, (1024 - s.height()) / 2));
}

TEST_F(Splash, ShowsTheProgramIconOrNothing)
{
    // The icon is copied before the window is first built, since the picture is loaded then; the
    // next test leaves the file out and expects a null pixmap while loading still completes.
    copyRuntimeFile("Images/Zorv.ico");
    EXPECT_FALSE(splash().Image1->pixmap().isNull());
    EXPECT_FALSE(splash().windowIcon().isNull());
}

TEST_F(Splash, MissingIconLeavesAnEmptyPicture)
{
    frmSplash& s = splash();
    EXPECT_TRUE(s.Image1->pixmap().isNull());
    EXPECT_EQ(prog.st.AppVersion, "Version 3.00");
}

TEST_F(Splash, TimerRunsOnceForThreeSecondsFromTheBuild)
{
    frmSplash& s = splash();
    // The timer is already running right after the build: one shot of 3000 ms.
    EXPECT_TRUE(s.SplashTimer->isActive());
    EXPECT_TRUE(s.SplashTimer->isSingleShot());
    EXPECT_EQ(s.SplashTimer->interval(), 3000);
}

TEST_F(Splash, TimerStepShowsTheMainWindowAndGoes)
{
    splash().show();
    // The main window is not built before the timer fires.
    EXPECT_FALSE(prog.forms.frmMain.exists());

    // Wait for the real timer, with a margin.
    QEventLoop loop;
    // The 4500 ms deadline ends the loop if the splash timer never fires, so the test cannot hang.
    // The splash timer's quit is queued, so it runs on a later pass of the loop, after the
    // handlers connected directly to the timeout.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(splash().SplashTimer, &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    deadline.start(4500);
    loop.exec();
    // Runs the deferred deletions, so a window released with a deferred delete during the
    // hand-over is really gone before exists() is asked.
    flushDeletes();

    ASSERT_TRUE(prog.forms.frmMain.exists());
    frmMain& m = prog.forms.frmMain.get();
    EXPECT_FALSE(m.isHidden());
    EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(prog.forms.frmSplash.exists());
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    // Nothing was shown modally on the way.
    EXPECT_TRUE(desktop.shown().isEmpty());
    EXPECT_EQ(prog.st.SaveCount, 1);
}

}  // namespace
}  // namespace zorv
