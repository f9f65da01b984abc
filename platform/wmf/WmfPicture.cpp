/*
 * Reads the shared picture data through accessors that give an empty value, or 0, when there is no
 * picture. Drawing goes through count, which counts the work on the painter's device for a target
 * and keeps the last count that was not given up late, so a repeated call with the same device and
 * target skips the walk. drawingWork and drawableOn read that count, and paint plays the records
 * only once drawableOn says ok. Copies share the data and the font cache through shared pointers.
 */
#include "platform/wmf/WmfPicture.h"

#include <QPainter>
#include <cmath>
#include <limits>

#include "platform/wmf/WmfCounter.h"
#include "platform/wmf/WmfPainter.h"

namespace zorv {

using namespace wmf;

WmfPicture::WmfPicture() = default;
WmfPicture::~WmfPicture() = default;
WmfPicture::WmfPicture(const WmfPicture&) = default;
WmfPicture& WmfPicture::operator=(const WmfPicture&) = default;

bool WmfPicture::isNull() const
{
    return !d_;
}

QRectF WmfPicture::frame() const
{
    return d_ ? d_->frame : QRectF();
}

QSizeF WmfPicture::sizeInTwips() const
{
    if (!d_)
        return {};
    // There are 1440 twips to an inch; e.g. at 720 units per inch k is 2, so a frame 100 units
    // wide is 200 twips. abs gives a positive size for a frame with a negative extent.
    const double k = 1440.0 / d_->unitsPerInch;
    return QSizeF(std::abs(d_->frame.width()) * k, std::abs(d_->frame.height()) * k);
}

QSizeF WmfPicture::sizeInPixels(double dpi) const
{
    // E.g. 2880 twips at 96 dpi gives 2880 × 96 / 1440 = 192 pixels.
    return sizeInTwips() * (dpi / 1440.0);
}

int WmfPicture::recordCount() const
{
    return d_ ? int(d_->records.size()) : 0;
}

double WmfPicture::drawingWork() const
{
    return d_ ? d_->work : 0;
}

struct WmfPicture::KeptCount {
    Device device;
    QRectF target;
    double work = 0;
};

WmfPicture::Deadline WmfPicture::drawingDeadline(const QPainter& painter, ClockReading clock)
{
    return Deadline::after(Device::of(painter).vector ? PageDrawingTime : ScreenDrawingTime, std::move(clock));
}

wmf::Counted WmfPicture::count(const QPainter& painter, const QRectF& target, const Deadline& deadline) const
{
    const Device device = Device::of(painter);
    // A kept count is reused only for an equal device and target.
    if (counted_ && counted_->device == device && counted_->target == target)
        return {counted_->work, false};
    // Counting stops once the work passes MaxDrawingWork, so c.work may lie a little above the
    // limit.
    const wmf::Counted c = Count(*d_, *fonts_, target, device, MaxDrawingWork, deadline);
    // A count given up at its deadline says nothing of the work: it is not kept.
    if (!c.late)
        counted_ = std::make_shared<KeptCount>(KeptCount{device, target, c.work});
    return c;
}

double WmfPicture::drawingWork(const QPainter& painter, const QRectF& target, const Deadline& deadline) const
{
    if (!d_)
        return 0;
    const wmf::Counted c = count(painter, target, deadline);
    // Infinity compares above any bound.
    return c.late ? std::numeric_limits<double>::infinity() : c.work;
}

WmfReadResult WmfPicture::drawableOn(const QPainter& painter, const QRectF& target, const Deadline& deadline) const
{
    if (!d_)
        return {false, QStringLiteral("there is no picture")};
    if (target.isEmpty())
        return {false, QStringLiteral("the picture's place is empty")};
    const wmf::Counted c = count(painter, target, deadline);
    if (c.late)
        return {false, QStringLiteral("counting the work of drawing the picture on this device was given up at its "
                                      "deadline")};
    if (c.work > MaxDrawingWork)
        return {false, QStringLiteral("drawing the picture on this device takes more work than %1 units")
                           .arg(qint64(MaxDrawingWork))};
    return {true, {}};
}

bool WmfPicture::paint(QPainter& painter, const QRectF& target, const Deadline& deadline) const
{
    // The same deadline covers both the count and the play.
    if (!drawableOn(painter, target, deadline).ok)
        return false;
    return Play(painter, *d_, *fonts_, target, deadline);
}

int WmfPicture::fontsBuilt() const
{
    return fonts_ ? int(fonts_->size()) : 0;
}

}  // namespace zorv
