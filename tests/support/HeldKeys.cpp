#include "support/HeldKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/AccessKeyTable.h"

namespace zorv::testing {

namespace {

QWidget* keyTarget()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// The text a key types (the letter in lower case without Shift), as key events carry it.
QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char letter = static_cast<char>(key - Qt::Key_A + (modifiers & Qt::ShiftModifier ? 'A' : 'a'));
        return QString(QChar::fromLatin1(letter));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar::fromLatin1(static_cast<char>(key)));
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (key == Qt::Key_Escape)
        return QString(QChar(0x1B));
    return {};
}

// The window system's clock, in milliseconds; each event of a test gets a time of its own, but
// a repeat's release and press the same one.
quint64 clock = 1000;

// One key event to the focused control, the shortcut override before a press, as a key from
// the keyboard arrives.
bool send(bool press, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 time)
{
    QWidget* target = keyTarget();
    EXPECT_NE(target, nullptr) << "no active window to send the key to";
    if (!target)
        return false;
    const QString text = keyText(key, modifiers);
    if (press && qt_sendShortcutOverrideEvent(target, time, key, modifiers, text, autoRepeat))
        return true;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
    return true;
}

}  // namespace

const char* NameOf(RepeatForm form)
{
    return form == RepeatForm::Marked ? "repeats marked" : "repeats told by their time";
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int afterMs)
{
    clock += afterMs;
    send(true, key, modifiers, false, clock);
}

void RepeatKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int times, RepeatForm form)
{
    const bool marked = form == RepeatForm::Marked;
    for (int i = 0; i < times; ++i) {
        clock += 40;
        if (!send(false, key, modifiers, marked, clock) || !send(true, key, modifiers, marked, clock))
            return;
    }
}

void ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    clock += 40;
    send(false, key, modifiers, false, clock);
}

namespace {

int expectRepeatedKeysPressNothing(QWidget& window, QAbstractButton& button, RepeatForm form)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();

    std::map<QAbstractButton*, int> clicks;
    std::vector<QMetaObject::Connection> counters;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        counters.push_back(QObject::connect(b, &QAbstractButton::clicked, &window, [&clicks, b] { ++clicks[b]; }));
    }

    const QChar letter = AccessLetter(button.text());
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"its access key", static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - u'A')), Qt::AltModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
    };
    int tried = 0;
    for (const Key& k : keys) {
        if (k.modifiers == Qt::AltModifier && letter.isNull())
            continue;  // a button without an access key
        SCOPED_TRACE(window.objectName().toStdString() + ", " + button.objectName().toStdString() + ": " + k.what +
                     ", " + NameOf(form));
        button.setFocus();
        // A key already held when the window came up: its press went to the window before.
        RepeatKey(k.key, k.modifiers, 5, form);
        ReleaseKey(k.key, k.modifiers);
        ++tried;
        for (const auto& [b, n] : clicks)
            EXPECT_EQ(n, 0) << b->objectName().toStdString() << " pressed by a repeated key";
        EXPECT_TRUE(window.isVisible()) << "closed by a repeated key";
        window.show();
        clicks.clear();
    }
    for (const QMetaObject::Connection& c : counters)
        QObject::disconnect(c);
    window.hide();
    return tried;
}

}  // namespace

int ExpectRepeatedKeysPressNothing(QWidget& window, QAbstractButton& button)
{
    int tried = 0;
    for (RepeatForm form : RepeatForms)
        tried += expectRepeatedKeysPressNothing(window, button, form);
    return tried;
}

}  // namespace zorv::testing
