#include "core/Pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "platform/WholeFile.h"

namespace zorv {

namespace {

// The largest picture file read: the program's icons are a few kilobytes.
constexpr qsizetype MaxPictureBytes = 4 * 1024 * 1024;

// Every image of the file (an icon holds one a size), read from its bytes: the file is read as
// every outside file is (WholeFile.h), so none can make the program wait. Null when there are none.
QIcon readIcon(const QString& file)
{
    const WholeFile read = ReadWholeFile(file, MaxPictureBytes);
    if (read.outcome != WholeFile::Outcome::Read)
        return {};
    QBuffer buffer;
    buffer.setData(read.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(file).suffix().toLatin1());
    QIcon icon;
    for (int i = 0, n = std::max(1, reader.imageCount()); i < n; ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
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
