#pragma once
// The counter back end of the metafile walker: the work drawing a picture asks of a device,
// counted before anything is drawn, by walking the records as the painter back end does and
// charging exactly what the walker hands on (which lies inside the device's visible part).
//
// A unit is about a nanosecond of drawing on this class of machine (bench/bench_wmf_cost.cpp
// calibrates the weights). Two kinds of device:
// - a raster device (the screen, an image) fills pixels: each primitive, its points, the device
//   length of its edges and of its pen's outline, the row crossings of its edges over its own
//   rows, the pixels it covers in the visible part, each dash of a dashed pen as Qt makes it (its
//   pattern in device pixels for a pen drawn line by line, else in units of the pen's logical
//   width), its glyphs' pixels, and the state and clip changes it needs are charged;
// - a vector device (a PDF page) writes a description: each primitive, point, text run and
//   character, each state and clip change, and each use of a hatched brush or dashed pen is
//   charged, its area is not.
// What the walker does itself (fonts built, texts measured, outlines made, curves flattened) is
// charged on both.

#include <QRectF>

#include "platform/wmf/WmfWalker.h"

namespace zorv::wmf {

// The work of drawing the picture with its frame filling target on device; counting stops once
// it passes limit.
double Count(const PictureData& picture, const QRectF& target, const Device& device, double limit);

}  // namespace zorv::wmf
