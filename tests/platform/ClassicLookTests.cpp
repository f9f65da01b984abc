// The program's look and keys on any window: the focus a show gives, Enter and Space on the
// focused button, access keys without delay and never typing, held keys doing no more than their
// first press, frame captions on the frame's top line.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Twips.h"
#include "platform/Window.h"
#include "support/HeldKeys.h"

namespace zorv {
namespace {

// A window like the small dialogs: a box, three buttons in this tab order, none of them default
// unless a test says so, and no autoDefault (Enter in the box presses nothing by itself).
class KeyWindow : public Window {
public:
    KeyWindow() : Window("frmKeys")
    {
        setFixedTwipsSize(4800, 1800);
        box = new QLineEdit(this);
        box->setObjectName("box");
        setTwipsGeometry(box, 240, 240, 2000, 315);
        first = button("first", "&First", 240);
        second = button("second", "&Second", 1560);
        third = button("third", "&Third", 2880);
        setTabOrder(box, first);
        setTabOrder(first, second);
        setTabOrder(second, third);
    }
    QPushButton* button(const char* name, const char* caption, int left)
    {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        setTwipsGeometry(b, left, 1200, 1095, 375);
        QObject::connect(b, &QPushButton::clicked, this, [this, b] { clicks.push_back(b->objectName()); });
        return b;
    }
    QLineEdit* box;
    QPushButton* first;
    QPushButton* second;
    QPushButton* third;
    QStringList clicks;
};

void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(ClassicKeys, EnterAndSpaceClickTheFocusedButtonOfAWindowWithoutADefaultButton)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyWindow w;
        showActive(w);
        w.second->setFocus();
        QTest::keyClick(w.second, c.key, c.modifiers);
        EXPECT_EQ(w.clicks, QStringList{"second"});
        // Enter in the box still presses nothing: the window has no default button.
        w.clicks.clear();
        w.box->setFocus();
        QTest::keyClick(w.box, c.key == Qt::Key_Space ? Qt::Key_Return : c.key, c.modifiers);
        EXPECT_EQ(w.clicks, QStringList{});
    }
}

TEST(ClassicKeys, AnAccessKeyClicksItsButtonAtOnceAndGivesItTheFocus)
{
    KeyWindow w;
    showActive(w);
    w.box->setFocus();
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    // No event loop has run since the key: an animated press would not have clicked yet.
    EXPECT_EQ(w.clicks, QStringList{"third"});
    EXPECT_EQ(w.focusWidget(), w.third);
    EXPECT_FALSE(w.third->isDown());

    // A disabled button's access key does nothing.
    w.first->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(w.clicks, QStringList{"third"});
}

// Alt+letter with the focus in a box: the letter's button is pressed, or nothing happens; the
// letter is never typed. Also with Shift, and with a letter that no control has.
TEST(ClassicKeys, AnAccessKeyNeverTypesIntoTheFocusedBox)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* disable;  // a button disabled before the key, or null
        const char* hide;     // a button hidden before the key, or null
        QStringList clicks;
    };
    const Case cases[] = {
        {"enabled", Qt::Key_S, Qt::AltModifier, nullptr, nullptr, {"second"}},
        {"disabled", Qt::Key_S, Qt::AltModifier, "second", nullptr, {}},
        {"hidden", Qt::Key_S, Qt::AltModifier, nullptr, "second", {}},
        {"disabled, with Shift", Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "second", nullptr, {}},
        {"no control has it", Qt::Key_X, Qt::AltModifier, nullptr, nullptr, {}},
        {"a digit", Qt::Key_7, Qt::AltModifier, nullptr, nullptr, {}},
        {"a blank", Qt::Key_Space, Qt::AltModifier, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyWindow w;
        showActive(w);
        if (c.disable)
            w.findChild<QPushButton*>(c.disable)->setEnabled(false);
        if (c.hide)
            w.findChild<QPushButton*>(c.hide)->hide();
        w.box->setFocus();
        QTest::keyClicks(w.box, "Temp X");
        ASSERT_EQ(w.box->text(), "Temp X");
        QTest::keyClick(w.box, c.key, c.modifiers);
        EXPECT_EQ(w.box->text(), "Temp X");
        EXPECT_EQ(w.clicks, c.clicks);
        if (c.clicks.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), w.box);
        }
    }
}

// What the access-key guard must leave alone: plain and shifted letters type, Alt+Down is no
// character, and Ctrl+Alt types on keyboards that use it for characters.
TEST(ClassicKeys, KeysThatAreNoAccessKeyStillReachTheBox)
{
    KeyWindow w;
    showActive(w);
    w.box->setFocus();
    QTest::keyClicks(w.box, "sS");
    EXPECT_EQ(w.box->text(), "sS");

    // The keys that reach the box, the modifier keys' own presses left out.
    struct Probe : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key != Qt::Key_Alt && key != Qt::Key_Control && key != Qt::Key_Shift)
                    keys.push_back(key);
            }
            return false;
        }
    } probe;
    w.box->installEventFilter(&probe);
    QTest::keyClick(w.box, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(w.box, Qt::Key_Q, Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClick(w.box, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(probe.keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Q}));
    w.box->removeEventFilter(&probe);
}

// A key held down presses its button once, on its first press, and never again however long it
// is held.
TEST(ClassicKeys, AHeldKeyPressesItsButtonOnce)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;  // the control with the focus
        QStringList clicks;
    };
    const Case cases[] = {
        {"access key", Qt::Key_T, Qt::AltModifier, "box", {"third"}},
        {"Enter on a button", Qt::Key_Return, Qt::NoModifier, "first", {"first"}},
        {"keypad Enter on a button", Qt::Key_Enter, Qt::KeypadModifier, "first", {"first"}},
        {"Enter in the box, to the default button", Qt::Key_Return, Qt::NoModifier, "box", {"second"}},
        {"Space on a button", Qt::Key_Space, Qt::NoModifier, "first", {"first"}},
    };
    for (testing::RepeatForm form : testing::RepeatForms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + testing::NameOf(form));
            KeyWindow w;
            w.second->setDefault(true);
            showActive(w);
            w.findChild<QWidget*>(c.focus)->setFocus();
            testing::PressKey(c.key, c.modifiers);
            testing::RepeatKey(c.key, c.modifiers, 30, form);
            testing::ReleaseKey(c.key, c.modifiers);
            EXPECT_EQ(w.clicks, c.clicks);
            // Let go and pressed again, half a second later or a millisecond later: it presses
            // again (only a press in the same millisecond as the release is a repeat).
            QStringList clicks = c.clicks;
            for (int afterMs : {500, 1}) {
                SCOPED_TRACE(::testing::Message() << "pressed again " << afterMs << " ms after the release");
                testing::PressKey(c.key, c.modifiers, afterMs);
                testing::ReleaseKey(c.key, c.modifiers);
                clicks += c.clicks;
                EXPECT_EQ(w.clicks, clicks);
            }
        }
}

// Once a key has pressed a button, its repeats are dropped wherever the focus goes (here the
// click puts it into the box), also after Alt is let go; pressed anew, the key types again, and
// held in the box, its repeats type there.
TEST(ClassicKeys, TheRepeatsOfAKeyThatPressedAButtonTypeNowhere)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;  // what the key types in the box
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, " "},
        {"access key, Alt let go while the letter is held", Qt::Key_F, Qt::AltModifier, "f"},
    };
    for (testing::RepeatForm form : testing::RepeatForms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + testing::NameOf(form));
            KeyWindow w;
            QObject::connect(w.first, &QPushButton::clicked, w.box, [&w] { w.box->setFocus(); });
            showActive(w);
            w.first->setFocus();
            testing::PressKey(c.key, c.modifiers);
            ASSERT_EQ(QApplication::focusWidget(), w.box);
            if (c.modifiers != Qt::NoModifier)
                testing::ReleaseKey(Qt::Key_Alt, Qt::NoModifier);
            testing::RepeatKey(c.key, Qt::NoModifier, 20, form);
            testing::ReleaseKey(c.key, Qt::NoModifier);
            EXPECT_EQ(w.clicks, QStringList{"first"});
            EXPECT_EQ(w.box->text(), "");

            testing::PressKey(c.key, Qt::NoModifier, 1);
            testing::RepeatKey(c.key, Qt::NoModifier, 3, form);
            testing::ReleaseKey(c.key, Qt::NoModifier);
            EXPECT_EQ(w.box->text(), QString::fromLatin1(c.typed).repeated(4));
            EXPECT_EQ(w.clicks, QStringList{"first"});
        }
}

TEST(WindowFocus, EachShowPutsTheFocusWhereTheUserExpectsIt)
{
    // Hidden with the focus on the second button; while hidden, a late activation (as a window
    // manager sends after a message box over the window closes) moves Qt's focus on.
    {
        KeyWindow w;
        showActive(w);
        w.second->setFocus();
        w.hide();
        QApplication::setActiveWindow(&w);
        ASSERT_NE(w.focusWidget(), w.second) << "the late activation no longer moves the focus";
        showActive(w);
        EXPECT_EQ(w.focusWidget(), w.second);
        EXPECT_TRUE(w.second->hasFocus());
    }
    // The control that had the focus is disabled meanwhile: the default button takes it.
    {
        KeyWindow w;
        w.third->setDefault(true);
        w.show();
        w.first->setFocus();
        w.hide();
        w.first->setEnabled(false);
        w.show();
        EXPECT_EQ(w.focusWidget(), w.third);
    }
    // No focus chosen and no default button: the first control of the tab order.
    {
        KeyWindow w;
        w.show();
        EXPECT_EQ(w.focusWidget(), w.box) << qPrintable(w.focusWidget() ? w.focusWidget()->objectName() : "none");
    }
    // Chosen by the load step before the first show.
    {
        KeyWindow w;
        w.third->setFocus();
        w.show();
        EXPECT_EQ(w.focusWidget(), w.third);
    }
}

TEST(WindowFocus, TheStartingFocusIsDrawnWithoutAKeyPressFirst)
{
    KeyWindow w;
    w.second->setFocus();
    w.show();
    EXPECT_TRUE(w.testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST(ClassicFrames, TheCaptionSitsOnTheFramesTopLine)
{
    for (const char* caption : {"Database Operations", "MODEL INPUT"}) {
        SCOPED_TRACE(caption);
        QGroupBox frame(QString::fromLatin1(caption));
        frame.setFont(QFont(QStringLiteral("MS Sans Serif"), std::string_view(caption) == "MODEL INPUT" ? 12 : 8));
        frame.resize(240, 120);
        QStyleOptionGroupBox option;
        option.initFrom(&frame);
        option.text = frame.title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect border = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &frame);
        const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
        // The border's top line runs through the caption, not below it.
        EXPECT_GT(border.top(), label.top());
        EXPECT_LT(border.top(), label.bottom());
        EXPECT_LE(std::abs(border.top() - label.center().y()), 1);

        // Drawn: the top line shows left and right of the caption and stops at it.
        QImage image(frame.size(), QImage::Format_RGB32);
        image.fill(frame.palette().color(QPalette::Window));
        frame.render(&image);
        const QRgb background = frame.palette().color(QPalette::Window).rgb();
        EXPECT_NE(image.pixel(label.left() - 3, border.top()), background);
        EXPECT_NE(image.pixel(frame.width() - 10, border.top()), background);
        int lineInCaption = 0;
        for (int x = label.left() + 1; x < label.right(); ++x)
            lineInCaption += image.pixel(x, border.top()) == image.pixel(frame.width() - 10, border.top());
        EXPECT_LT(lineInCaption, label.width() / 2);
    }
}

}  // namespace
}  // namespace zorv
