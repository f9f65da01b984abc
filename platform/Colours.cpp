#include "platform/Colours.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

namespace zorv {

namespace {
// Boxes paint their field with the Base role; labels and frames fill with the Window role.
QPalette::ColorRole roleFor(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget))
        return QPalette::Base;
    return QPalette::Window;
}
}  // namespace

QColor WindowBackgroundColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void setBackColour(QWidget* widget, const QColor& colour)
{
    const QPalette::ColorRole role = roleFor(widget);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
        QPalette editPalette = combo->lineEdit()->palette();
        editPalette.setColor(QPalette::All, QPalette::Base, colour);
        combo->lineEdit()->setPalette(editPalette);
    }
}

QColor backColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::Active, roleFor(widget));
}

}  // namespace zorv
