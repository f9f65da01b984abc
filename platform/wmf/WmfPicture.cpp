#include "platform/wmf/WmfPicture.h"

#include <QPainter>
#include <cmath>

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
    const double k = 1440.0 / d_->unitsPerInch;
    return QSizeF(std::abs(d_->frame.width()) * k, std::abs(d_->frame.height()) * k);
}

QSizeF WmfPicture::sizeInPixels(double dpi) const
{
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

struct WmfPicture::Counted {
    Device device;
    QRectF target;
    double work = 0;
};

double WmfPicture::drawingWork(const QPainter& painter, const QRectF& target) const
{
    if (!d_)
        return 0;
    const Device device = Device::of(painter);
    if (counted_ && counted_->device == device && counted_->target == target)
        return counted_->work;
    const double work = Count(*d_, target, device, MaxDrawingWork);
    counted_ = std::make_shared<Counted>(Counted{device, target, work});
    return work;
}

WmfReadResult WmfPicture::drawableOn(const QPainter& painter, const QRectF& target) const
{
    if (!d_)
        return {false, QStringLiteral("there is no picture")};
    if (target.isEmpty())
        return {false, QStringLiteral("the picture's place is empty")};
    if (drawingWork(painter, target) > MaxDrawingWork)
        return {false, QStringLiteral("drawing the picture on this device takes more work than %1 units")
                           .arg(qint64(MaxDrawingWork))};
    return {true, {}};
}

bool WmfPicture::paint(QPainter& painter, const QRectF& target) const
{
    const DrawingClock::time_point now = DrawingClock::now();
    return paint(painter, target, now + (Device::of(painter).vector ? PageDrawingTime : ScreenDrawingTime));
}

bool WmfPicture::paint(QPainter& painter, const QRectF& target, DrawingClock::time_point deadline) const
{
    if (!drawableOn(painter, target).ok)
        return false;
    return Play(painter, *d_, target, deadline);
}

}  // namespace zorv
