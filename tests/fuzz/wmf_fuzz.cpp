// Coverage-guided fuzzing of the metafile reader: any input must return without crashing,
// hanging or leaking; a picture read must play on a painter within the drawing budget, and a
// refused one says why.
#include "platform/WmfReader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication* application()
{
    static int argc = 1;
    static char name[] = "wmf_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    application();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zorv::WmfPicture picture;
    const zorv::WmfReadResult r = zorv::ReadWmf(input, picture);
    if (r.ok != r.error.isEmpty() || r.ok == picture.isNull())
        std::abort();
    if (picture.recordCount() > zorv::WmfPicture::MaxRecords)
        std::abort();
    if (picture.drawingWork() > zorv::WmfPicture::MaxDrawingWork)
        std::abort();
    if (r.ok) {
        static QImage image(48, 36, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.paint(p, QRectF(0, 0, 48, 36));
    }
    return 0;
}
