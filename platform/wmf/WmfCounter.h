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
//   width), its glyphs' pixels and each glyph rendered anew (a glyph its font drew under none of
//   the last few transforms it drew under), and the state and clip changes it needs are charged;
// - a vector device (a PDF page) writes a description: each primitive, point, text run and
//   character, each state and clip change, and each use of a hatched brush or dashed pen is
//   charged, its area is not.
// What the walker does itself (fonts built, texts measured, points mapped, curves flattened,
// shapes cut, outlines made and cut) is charged on both, when the walker announces it, before it is
// done; so are the points of a path, before the counter walks them: a count past its limit stops
// there (WmfWalker.h). A font is built, and a character's metrics are loaded in it, once per
// picture, and charged in the walk that does it.

#include <QRectF>

#include "platform/wmf/WmfWalker.h"

namespace zorv::wmf {

// What the walker's own work for a record costs on every device, in units, charged when the
// walker announces it, before it is done (bench/bench_wmf_record.cpp measures them): a point of a
// polyline, polygon or poly-polygon mapped to the device and placed; a point of a shape it cuts (its
// outline cut to the visible part, filled and broken into the pieces that stroke it, each mapped
// back to logical units: where every edge crosses the view, a piece a point); and a glyph whose
// outline it makes (copied to its place), a distinct one's outline loaded from its font, and a
// glyph whose outline it cuts, at what they cost in the slowest installed face.
inline constexpr double MappedPointWork = 20;
inline constexpr double CutPointWork = 400;
inline constexpr double OutlineCharacterWork = 24000;
inline constexpr double OutlineLoadWork = 72000;
inline constexpr double OutlineCutWork = 20000;

// What a count found: the work, and whether it was given up at its deadline (the work then is
// only that of the records walked).
struct Counted {
    double work = 0;
    bool late = false;
};

// The work of drawing the picture with its frame filling target on device, its texts in the
// picture's fonts (those not built yet are built, and charged); counting stops once it passes
// limit, or once the deadline has passed.
Counted Count(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
              double limit, const Deadline& deadline = {});

}  // namespace zorv::wmf
