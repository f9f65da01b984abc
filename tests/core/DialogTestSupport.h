#pragma once
// Key presses and geometry checks shared by the dialog tests.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/Twips.h"

namespace zorv::testing {

// A key press delivered to the widget as the platform would, with propagation to its parents.
inline void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

struct Placement {
    const char* name;
    int left, top, width, height;  // twips, within the parent
};

// Every control of the table sits where its twips say, within the given parent.
inline void expectPlacements(const QWidget* window, std::initializer_list<Placement> placements)
{
    for (const Placement& p : placements) {
        const auto* control = window->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->geometry(), QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                                             twipsToPixels(p.height)))
            << p.name;
    }
}

}  // namespace zorv::testing
