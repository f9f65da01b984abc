/*
 * Presses Alt with each access letter of a window's buttons, and with one letter none of them
 * carries, while the focus sits in each box in turn, and checks what changed. AccessLetter reads a
 * caption's letter; ExpectAccessKeysNeverType groups the buttons by it and counts their clicks
 * through a connection of its own. It then compares the click counts, the text of every box and
 * the focus before and after each press. The window is shown and activated first and hidden at the
 * end.
 */
#include "support/AccessKeyTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <map>

namespace zorv::testing {

QChar AccessLetter(const QString& caption)
{
    // The bound stops one short of the end, so a trailing '&' has no letter after it and the null
    // character comes back.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // "&&" is a literal ampersand and both are stepped over: in "A&&&B", i=1 skips to 3, and
        // caption[4] gives 'B'.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

namespace {

// Every box of the window with its text: line edits (the editable combos' included), text
// areas, and the combos' current entries.
std::string boxTexts(QWidget& window)
{
    QStringList texts;
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        texts << e->objectName() + QStringLiteral("=") + e->text();
    for (QTextEdit* e : window.findChildren<QTextEdit*>())
        texts << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QPlainTextEdit* e : window.findChildren<QPlainTextEdit*>())
        texts << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QComboBox* c : window.findChildren<QComboBox*>())
        texts << c->objectName() + QStringLiteral("#") + c->currentText();
    // The '=' or '#' after the object name keeps the kinds apart, and one joined string lets a
    // single EXPECT_EQ show every box that differs.
    return texts.join(u'\n').toStdString();
}

// The controls a user types into: shown, enabled and taking the focus.
std::vector<QWidget*> typingTargets(QWidget& window)
{
    std::vector<QWidget*> targets;
    auto add = [&](QWidget* w) {
        if (w->isVisibleTo(&window) && w->isEnabledTo(&window) && w->focusPolicy() != Qt::NoFocus)
            targets.push_back(w);
    };
    for (QComboBox* c : window.findChildren<QComboBox*>())
        add(c);
    // An editable combo's own line edit is skipped, since its combo is already added as a target.
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            add(e);
    for (QTextEdit* e : window.findChildren<QTextEdit*>())
        add(e);
    for (QPlainTextEdit* e : window.findChildren<QPlainTextEdit*>())
        add(e);
    return targets;
}

QString nameOf(const QWidget* w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

}  // namespace

int ExpectAccessKeysNeverType(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << nameOf(&window).toStdString();

    // The access keys, each with the controls that carry it; the buttons' own handlers are
    // replaced by a count of their clicks.
    std::map<QChar, std::vector<QAbstractButton*>> keyed;
    std::map<QAbstractButton*, int> clicks;
    std::vector<QMetaObject::Connection> counters;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QChar letter = AccessLetter(b->text());
        if (letter.isNull())
            continue;
        keyed[letter].push_back(b);
        // With a null receiver and slot, every connection of clicked is cut, so a press runs only
        // the counter connected next.
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        counters.push_back(QObject::connect(b, &QAbstractButton::clicked, &window, [&clicks, b] { ++clicks[b]; }));
    }
    EXPECT_FALSE(keyed.empty()) << nameOf(&window).toStdString() << " has no access keys";
    // The first of A to Z that no caption uses, e.g. 'C' when only A and B are taken. Its empty
    // button list makes the loop below press a key that must do nothing.
    QChar free;
    for (char16_t c = u'A'; c <= u'Z' && free.isNull(); ++c)
        if (!keyed.count(QChar(c)))
            free = QChar(c);
    keyed[free];  // the letter no control has

    // Without boxes, the key goes to whatever control has the focus (null below).
    std::vector<QWidget*> targets = typingTargets(window);
    // A null target leaves the focus where it is, and the key goes to whatever widget has it, or
    // to the window.
    if (targets.empty())
        targets.push_back(nullptr);
    int presses = 0;
    for (auto& [letter, buttons] : keyed) {
        // Each letter is tried with its buttons enabled and then disabled; the free letter has no
        // buttons, so it is tried once.
        std::vector<bool> states = {true};
        if (!buttons.empty())
            states.push_back(false);
        for (bool enabled : states) {
            std::vector<bool> was;
            for (QAbstractButton* b : buttons) {
                was.push_back(b->isEnabled());
                b->setEnabled(enabled);
            }
            for (QWidget* target : targets) {
                if (target)
                    target->setFocus(Qt::OtherFocusReason);
                QWidget* focused = QApplication::focusWidget();
                // The control the letter presses: the one shown and enabled carrying it; with
                // several such, the key only moves the focus among them.
                std::vector<QAbstractButton*> live;
                for (QAbstractButton* b : buttons)
                    if (b->isVisibleTo(&window) && b->isEnabledTo(&window))
                        live.push_back(b);
                // The copy starts from the counts so far, so clicks of earlier presses are not
                // charged to this one; only a single live button expects one more click.
                std::map<QAbstractButton*, int> expected = clicks;
                const std::string before = boxTexts(window);
                if (live.size() == 1)
                    ++expected[live.front()];
                SCOPED_TRACE(QStringLiteral("%1: Alt+%2, %3, focus in %4")
                                 .arg(nameOf(&window), QString(letter),
                                      buttons.empty() ? QStringLiteral("no control") : enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                                      nameOf(focused))
                                 .toStdString());
                // Qt::Key codes for A to Z equal the upper-case letters' codes, which is why
                // AccessLetter returns upper case.
                QTest::keyClick(focused ? focused : &window, Qt::Key(letter.unicode()), Qt::AltModifier);
                ++presses;
                EXPECT_EQ(boxTexts(window), before);
                for (QAbstractButton* b : buttons)
                    EXPECT_EQ(clicks[b], expected[b]) << nameOf(b).toStdString();
                // With no live button the press must not move the focus. With several, the focus
                // may move among them, so it goes unchecked.
                if (live.empty()) {
                    EXPECT_EQ(nameOf(QApplication::focusWidget()), nameOf(focused));
                }
            }
            for (std::size_t i = 0; i < buttons.size(); ++i)
                buttons[i]->setEnabled(was[i]);
        }
    }
    for (const QMetaObject::Connection& c : counters)
        QObject::disconnect(c);
    window.hide();
    // Letters × states × targets: two keyed letters, the free one and three boxes give (2×2+1)×3 =
    // 15 presses.
    return presses;
}

}  // namespace zorv::testing
