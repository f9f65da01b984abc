// The window base and its slot: lifetime, Escape and close routing, fixed size in twips, centring.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

#include "platform/Twips.h"
#include "platform/Window.h"
#include "platform/WindowSlot.h"
#include "support/ScriptedDesktop.h"

namespace zorv {
namespace {

struct Context {
    int built = 0;
    int loads = 0;
    int cancels = 0;
    int closes = 0;
};

// A window that counts its builds and load steps; Escape runs its Cancel handler, which hides it.
class CountingWindow : public Window {
public:
    explicit CountingWindow(Context& c) : Window("frmCounting"), context(c) { ++context.built; }
    void Form_Load() override { ++context.loads; }
    void cmdCancel_Click()
    {
        ++context.cancels;
        hide();
    }
    Context& context;

protected:
    void escapePressed() override { cmdCancel_Click(); }
    void closeRequested() override { ++context.closes; }
};

// A window that keeps the base's Escape and close handling.
class PlainWindow : public Window {
public:
    explicit PlainWindow(Context&) : Window("frmPlain") {}
};

void pressEscape(QWidget& w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowSlot, ExistsDoesNotBuildAndGetBuildsHiddenWithOneLoadStep)
{
    Context c;
    WindowSlot<Context, CountingWindow> slot(c);
    EXPECT_FALSE(slot.exists());
    EXPECT_EQ(slot.ifExists(), nullptr);
    EXPECT_EQ(c.built, 0);

    CountingWindow& w = slot.get();
    EXPECT_TRUE(slot.exists());
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.objectName(), "frmCounting");
    slot->setWindowTitle("touched again");
    EXPECT_EQ(slot.ifExists(), &w);
    EXPECT_EQ(c.built, 1);
    EXPECT_EQ(c.loads, 1);
}

TEST(WindowSlot, DestroyHidesAndDeletesLaterAndTouchingAgainBuildsAfresh)
{
    Context c;
    WindowSlot<Context, CountingWindow> slot(c);
    QPointer<CountingWindow> first = &slot.get();
    first->show();
    slot.destroy();
    EXPECT_FALSE(slot.exists());
    ASSERT_FALSE(first.isNull()) << "deleted at once, not later";
    EXPECT_TRUE(first->isHidden());
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    slot.destroy();  // nothing to destroy: no build
    EXPECT_EQ(c.built, 1);

    CountingWindow& second = slot.get();
    EXPECT_TRUE(second.isHidden());
    EXPECT_EQ(c.built, 2);
    EXPECT_EQ(c.loads, 2);
}

TEST(WindowSlot, SlotDeletesItsWindowWhenItGoes)
{
    Context c;
    QPointer<CountingWindow> w;
    {
        WindowSlot<Context, CountingWindow> slot(c);
        w = &slot.get();
    }
    EXPECT_TRUE(w.isNull());
}

TEST(Window, EscapeRunsTheCancelHandlerOfAWindowThatHasOne)
{
    Context c;
    CountingWindow w(c);
    w.show();
    pressEscape(w);
    EXPECT_EQ(c.cancels, 1);
    EXPECT_TRUE(w.isHidden());
}

TEST(Window, EscapeAndCloseDoNothingByDefault)
{
    Context c;
    PlainWindow w(c);
    w.show();
    pressEscape(w);
    EXPECT_FALSE(w.isHidden());
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isHidden());
}

TEST(Window, WindowManagerCloseIsRoutedAndLeavesTheWindowToItsHandler)
{
    Context c;
    CountingWindow w(c);
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(c.closes, 1);
    EXPECT_EQ(c.cancels, 0);
    EXPECT_FALSE(w.isHidden());
}

TEST(Window, EscapeEndsAModalShowOnlyThroughTheHandler)
{
    // With the Qt desktop the modal show is exec(); Escape must not end it behind the handler's back.
    Context c;
    PlainWindow plain(c);
    QMetaObject::invokeMethod(
        &plain,
        [&] {
            pressEscape(plain);
            EXPECT_FALSE(plain.isHidden()) << "Escape hid a window that has no Cancel";
            plain.hide();
        },
        Qt::QueuedConnection);
    plain.exec();
    EXPECT_TRUE(plain.isHidden());
}

TEST(Twips, OffscreenScreenIs96DpiSoFifteenTwipsMakeAPixel)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    struct Case {
        int twips;
        int pixels;
    };
    for (const Case& k : {Case{0, 0}, Case{15, 1}, Case{1440, 96}, Case{5595, 373}, Case{7, 0}, Case{8, 1}}) {
        EXPECT_EQ(twipsToPixels(k.twips), k.pixels) << k.twips;
    }
    EXPECT_EQ(pixelsToTwips(373), 5595);
}

TEST(Window, FixedTwipsSizeIsFramelessAndFixed)
{
    Context c;
    PlainWindow w(c);
    w.setFixedTwipsSize(5595, 3945);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.size(), QSize(373, 263));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.isHidden()) << "changing the flags must not show the window";
    EXPECT_EQ(twipsGeometry(&w).size(), QSize(5595, 3945));
}

TEST(Window, TwipsGeometryOfAControl)
{
    Context c;
    PlainWindow w(c);
    QWidget child(&w);
    setTwipsGeometry(&child, 360, 360, 4815, 3135);
    EXPECT_EQ(child.geometry(), QRect(24, 24, 321, 209));
    moveTwips(&child, 1560, 120);
    EXPECT_EQ(child.pos(), QPoint(104, 8));
    EXPECT_EQ(twipsGeometry(&child), QRect(1560, 120, 4815, 3135));
}

TEST(Window, CentresOnTheDesktopsScreen)
{
    struct Case {
        QSize screen;
        QPoint place;
    };
    Context c;
    PlainWindow w(c);
    w.setFixedTwipsSize(5595, 3945);  // 373 x 263 pixels
    ScriptedDesktop desktop;
    for (const Case& k : {Case{{1920, 1080}, {773, 408}}, Case{{800, 600}, {213, 168}}, Case{{300, 200}, {-36, -31}}}) {
        desktop.setScreenSize(k.screen);
        w.centreOnScreen(desktop);
        EXPECT_EQ(w.pos(), k.place) << k.screen.width() << "x" << k.screen.height();
    }
}

}  // namespace
}  // namespace zorv
