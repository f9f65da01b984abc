// A button whose clicked handler loses an object: run with "leak", the leak check of the sanitizer
// build must report it, though the handler runs under Qt's signal dispatch; run with "clean", the
// same window is shown, painted and clicked by a handler that keeps nothing, and the check must
// report nothing (what Qt and fontconfig keep for the life of the process is suppressed).
#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

QObject* volatile lastMade = nullptr;

// An object without a parent, made by a handler and never deleted.
[[gnu::noinline]] void leakyClickHandler()
{
    lastMade = new QObject;
    lastMade = nullptr;
}

[[gnu::noinline]] void tidyClickHandler()
{
    QObject kept;
    lastMade = &kept;
    lastMade = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "leak") != 0 && std::strcmp(argv[1], "clean") != 0)) {
        std::fprintf(stderr, "usage: %s leak|clean\n", argv[0]);
        return 2;
    }
    const bool leak = std::strcmp(argv[1], "leak") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("&Compute"), &window);
    layout->addWidget(button);
    if (leak)
        QObject::connect(button, &QPushButton::clicked, &window, [] { leakyClickHandler(); });
    else
        QObject::connect(button, &QPushButton::clicked, &window, [] { tidyClickHandler(); });
    window.show();
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    window.render(&painter);
    painter.end();

    button->click();
    QApplication::processEvents();
    return 0;
}
