#pragma once
// The painter back end of the metafile walker: draws each primitive on a QPainter.
//
// The painter gets the walker's state only when a primitive is drawn, and only what changed. The
// clip is set as one rectangle (the walker's) inside a painter state of its own, replaced when it
// changes, so that a page description (PDF) never receives a growing list of clip rectangles.

#include <QPainter>

#include "platform/WmfWalker.h"

namespace zorv::wmf {

// Whether glyphs of this pixel size can be drawn under the transform t: it scales both ways
// alike, within a factor of two, and the glyphs come out between one and 512 pixels. Other texts
// are drawn as outlines (the glyph cache is not made for such glyphs).
bool GlyphsDrawable(const QTransform& t, int pixelSize);

// Draws the picture so that its frame fills target, giving up once deadline has passed (checked
// between records that drew something); returns whether every record was played. The painter's
// state is the same afterwards.
bool Play(QPainter& painter, const WmfPicture::Data& picture, const QRectF& target,
          WmfPicture::DrawingClock::time_point deadline);

}  // namespace zorv::wmf
