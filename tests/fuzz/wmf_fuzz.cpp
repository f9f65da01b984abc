// Coverage-guided fuzzing of the metafile reader: any input must return without crashing,
// hanging or leaking; a picture read must be drawn, refused within the drawing budget, or given
// up at its deadline where the program draws it: in the Diagram window (a 600 x 439 image, the
// picture at its own size from the top-left corner) and on a PDF page as the print draws the
// window. The deadlines are the program's, on a clock of the fuzz target's own that moves with
// the steps the picture's loops take (StepsOf), told by an
// observer of the deadline: a picture given up is seen to be given up only once its deadline had
// passed, and the target aborts when more than a fixed number of steps pass between two readings
// of the clock, in any loop, whatever the machine.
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

// The most steps that may pass between two readings of a deadline's clock: what a loop takes
// between two readings (Steps::BetweenReadings), and one element's steps more.
constexpr std::uint64_t MostStepsBetweenReadings
    = std::uint64_t(zorv::wmf::Steps::BetweenReadings) + zorv::wmf::StepsOf::GlyphOutline;
// What a step stands for on the fuzz target's clock: a typical step's time (a point mapped or
// decoded takes less, one cut more), so that what the program reads in time is read here too.
constexpr std::chrono::nanoseconds StepTime{100};

// Told of every step and reading of the deadlines below; the clock they read moves with the steps.
class StepWatch : public zorv::wmf::StepObserver {
public:
    void stepped(std::uint64_t steps) override
    {
        since_ += steps;
        total_ += steps;
    }
    void clockRead() override
    {
        check();
        since_ = 0;
    }
    // Aborts when more steps than the bound passed since the last reading.
    void check() const
    {
        if (since_ > MostStepsBetweenReadings) {
            std::fprintf(stderr, "wmf_fuzz: %llu steps without a reading of the deadline's clock, over %llu\n",
                         static_cast<unsigned long long>(since_),
                         static_cast<unsigned long long>(MostStepsBetweenReadings));
            std::abort();
        }
    }
    zorv::WmfPicture::DrawingClock::time_point now() const
    {
        return zorv::WmfPicture::DrawingClock::time_point(StepTime * static_cast<std::int64_t>(total_));
    }
    // A new input: the steps after the last reading of the one before were checked.
    void restart()
    {
        since_ = 0;
        total_ = 0;
    }

private:
    std::uint64_t since_ = 0;
    std::uint64_t total_ = 0;
};

StepWatch watch;
zorv::WmfPicture::DrawingClock::time_point lastReading;

zorv::wmf::ClockReading keptClock()
{
    return [] { return lastReading = watch.now(); };
}

// Checks the steps after the last reading when an input is done: the last loop of a walk may take
// steps after its walk's last reading.
struct LastStepsChecked {
    ~LastStepsChecked() { watch.check(); }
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
    const zorv::wmf::Deadline timed = zorv::WmfPicture::drawingDeadline(p, keptClock());
    const zorv::wmf::Deadline deadline(timed.at, timed.clock, &watch);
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
    watch.restart();
    lastReading = {};
    const LastStepsChecked checked;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zorv::WmfPicture picture;
    const zorv::wmf::Deadline reading
        = zorv::wmf::Deadline::after(zorv::WmfPicture::ReadingTime, keptClock(), &watch);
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
