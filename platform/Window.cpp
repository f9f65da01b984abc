#include "platform/Window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/Desktop.h"
#include "platform/OptionGroup.h"
#include "platform/Twips.h"

namespace zorv {

Window::Window(const char* name, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Window::setFixedTwipsSize(int width, int height)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

void Window::centreOnScreen(Desktop& desktop)
{
    const QSize screen = desktop.screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void Window::reject()
{
    escapePressed();
}

bool Window::canTakeFocus(const QWidget* control) const
{
    return control && control != this && isAncestorOf(control) && control->isVisibleTo(this)
           && control->isEnabledTo(this) && (control->focusPolicy() & Qt::TabFocus);
}

QWidget* Window::focusOnShow() const
{
    // Shown again: the control the user left, unless it can no longer take the focus (what Qt
    // moved the focus to meanwhile does not count). First shown: what the load step chose.
    // An option button gives way to the selected button of its group, as Tab would.
    QWidget* left = OptionGroup::focusStop(focusAtHide_ ? focusAtHide_.data() : focusWidget());
    if (canTakeFocus(left))
        return left;
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault() && canTakeFocus(b))
            return b;
    }
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (canTakeFocus(w))
            return w;
    }
    return nullptr;
}

void Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The focus is drawn from the start, not only after the first key.
    setAttribute(Qt::WA_KeyboardFocusChange, true);
    QWidget* target = focusOnShow();
    focusAtHide_ = nullptr;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void Window::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Qt may move a hidden window's focus (a late activation by the window manager after a
    // message box passes it to the next control); what the user left is kept here.
    focusAtHide_ = focusWidget();
    if (!focusAtHide_)
        focusAtHide_ = this;  // hidden with no control focused: the start focus next time
}

void Window::closeEvent(QCloseEvent* event)
{
    // Hiding or destroying is the handler's decision; the event itself never closes the window.
    event->ignore();
    closeRequested();
}

void Window::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!(windowFlags() & Qt::FramelessWindowHint))
        return;
    // A raised two-pixel border: light on the top and left edges, dark on the bottom and right.
    QPainter painter(this);
    const QRect r = rect();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    painter.setPen(light);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(shadow);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.setPen(dark);
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

}  // namespace zorv
