#pragma once
// The counter back end of the metafile walker: the work drawing a picture asks of a device,
// counted before anything is drawn, by walking the records as the painter back end does.
//
// A unit is about a nanosecond of drawing on this class of machine (bench/bench_wmf_cost.cpp
// calibrates the weights). Two kinds of device:
// - a raster device (the screen, an image) fills pixels: the pixels a primitive covers inside the
//   visible part of the device (the device, the painter's clip and the picture's clip rectangle)
//   are charged, whatever the size of the place the picture's header gives it, and so are its
//   points, its text runs and the state and clip changes it needs;
// - a vector device (a PDF page) writes a description: each primitive, point, text run and
//   character, each state and clip change, and each use of a hatched brush is charged, its area
//   is not.

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "platform/WmfWalker.h"

namespace zorv::wmf {

struct Device {
    bool vector = false;
    QTransform toDevice;  // the target's coordinates (the painter's) to the device's pixels
    QRectF visible;       // the part of the device that can be drawn on, in its pixels
    bool anyDevice = false;  // count only what every device is asked (texts as glyphs)

    // The device a painter draws on, as it stands (its transform and clip).
    static Device of(const QPainter& painter);
    // A page of a vector device that shows the whole target as it is, charged only what every
    // device is asked for the picture (whether a text is drawn as outlines depends on the device).
    static Device page(const QRectF& target);

    bool operator==(const Device&) const = default;
};

// The work of drawing the picture with its frame filling target on device; counting stops once
// it passes limit.
double Count(const WmfPicture::Data& picture, const QRectF& target, const Device& device, double limit);

}  // namespace zorv::wmf
