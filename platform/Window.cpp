#include "platform/Window.h"

#include <QCloseEvent>

#include "platform/Desktop.h"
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

void Window::closeEvent(QCloseEvent* event)
{
    // Hiding or destroying is the handler's decision; the event itself never closes the window.
    event->ignore();
    closeRequested();
}

}  // namespace zorv
