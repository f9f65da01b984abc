#include "core/Pictures.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace zorv {

namespace {
QIcon readIcon(const QString& file)
{
    QIcon icon(file);
    // QIcon of a missing or unreadable file is not null until asked for a size.
    if (icon.availableSizes().isEmpty())
        return {};
    return icon;
}
}  // namespace

bool LoadPicture(QLabel* image, const QString& file)
{
    const QIcon icon = readIcon(file);
    if (icon.isNull()) {
        image->clear();
        return false;
    }
    const QPixmap pixmap = icon.pixmap(image->size());
    if (pixmap.isNull()) {
        image->clear();
        return false;
    }
    image->setPixmap(pixmap);
    return true;
}

bool LoadWindowIcon(QWidget* window, const QString& file)
{
    const QIcon icon = readIcon(file);
    if (icon.isNull())
        return false;
    window->setWindowIcon(icon);
    return true;
}

}  // namespace zorv
