// Coverage-guided fuzzing of the metafile reader: any input must return without crashing,
// hanging or leaking; a picture read must be drawn, refused within the drawing budget, or given
// up at its deadline where the program draws it: in the Diagram window (a 600 x 439 image, the
// picture at its own size from the top-left corner) and on a PDF page as the print draws the
// window. The deadlines are the program's, on a clock that moves with the work the walks made
// (wmf::MadeSoFar, a unit a nanosecond), so that a picture given up is seen to be given up only
// once its deadline had passed, and no record does more than one record's bound of work: a walk
// stops at most that far past its deadline, whatever the machine.
#include "platform/wmf/WmfReader.h"

#include "platform/Twips.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdint>
#include <cstdio>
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

// The picture's place in the window: its own size, as the Diagram window places it.
QRectF placeOf(const zorv::WmfPicture& picture)
{
    const QSizeF twips = picture.sizeInTwips();
    return QRectF(0, 0, zorv::twipsToPixels(int(twips.width())), zorv::twipsToPixels(int(twips.height())));
}

// What one record may make between two readings of its walk's clock: what the count's limit lets
// it announce, and as much again for the back end's walk of what it was handed (the points of a
// cut outline are walked before they are charged), and a little (a face looked up, a font built).
constexpr double OneRecordsBound = 2 * zorv::WmfPicture::MaxDrawingWork + 1e6;

// The work the walks made so far, in units.
double madeWork()
{
    const zorv::wmf::Made made = zorv::wmf::MadeSoFar();
    return double(made.points) * zorv::wmf::MappedPointWork + double(made.outlines) * zorv::wmf::OutlineCharacterWork
           + double(made.outlinesCut) * zorv::wmf::OutlineCutWork;
}

// The clock that moves with the work made, its last reading kept; aborts when the walks made more
// than one record's bound since the reading before.
zorv::WmfPicture::DrawingClock::time_point lastReading;
zorv::wmf::ClockReading keptClock()
{
    return [] {
        const zorv::WmfPicture::DrawingClock::time_point now(
            std::chrono::nanoseconds(static_cast<std::int64_t>(madeWork())));
        const double made = double(std::chrono::nanoseconds(now - lastReading).count());
        if (lastReading != zorv::WmfPicture::DrawingClock::time_point() && made > OneRecordsBound) {
            std::fprintf(stderr, "wmf_fuzz: one record made %.0f units of work, over its bound of %.0f\n", made,
                         OneRecordsBound);
            std::abort();
        }
        return lastReading = now;
    };
}

// Reads the clock once more when an input is done: the work a walk's last record made comes after
// the walk's last reading.
struct LastRecordChecked {
    ~LastRecordChecked() { keptClock()(); }
};

// Whether the clock's last reading was past the deadline: a walk given up stopped there.
bool passed(const zorv::wmf::Deadline& deadline)
{
    return lastReading > deadline.at;
}

// Draws as the window and the print do, the count and the play under one deadline; aborts when
// a picture is drawn over the budget, a refusal gives no reason, or a picture that may be drawn
// is not drawn whole before its deadline has passed.
void drawChecked(const zorv::WmfPicture& picture, QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF place = placeOf(picture);
    const zorv::wmf::Deadline deadline = zorv::WmfPicture::drawingDeadline(p, keptClock());
    const zorv::WmfReadResult drawable = picture.drawableOn(p, place, deadline);
    if (drawable.ok != drawable.error.isEmpty())
        std::abort();
    const bool painted = picture.paint(p, place, deadline);
    if (painted && !drawable.ok)
        std::abort();
    if (!painted && drawable.ok && !passed(deadline))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    application();
    const LastRecordChecked checked;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zorv::WmfPicture picture;
    const zorv::wmf::Deadline reading = zorv::wmf::Deadline::after(zorv::WmfPicture::ReadingTime, keptClock());
    const zorv::WmfReadResult r = zorv::ReadWmf(input, picture, reading);
    if (r.ok != r.error.isEmpty() || r.ok == picture.isNull())
        std::abort();
    // Given up at reading only once its deadline had passed.
    if (!r.ok && r.error.contains(QStringLiteral("deadline")) && !passed(reading))
        std::abort();
    if (picture.recordCount() > zorv::WmfPicture::MaxRecords)
        std::abort();
    if (picture.drawingWork() > zorv::WmfPicture::MaxDrawingWork)
        std::abort();
    if (!r.ok)
        return 0;
    {
        static QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        drawChecked(picture, p);
    }
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1200);
        QPainter p(&pdf);
        p.translate(600, 600);
        p.scale(1200 / 96.0, 1200 / 96.0);
        p.setClipRect(QRect(0, 0, 600, 439));
        drawChecked(picture, p);
    }
    return 0;
}
