#pragma once
// The painter back end of the metafile walker: draws each primitive it is handed on a QPainter,
// setting on it what the walker says changed. The clip is set as one rectangle (the walker's)
// inside a painter state of its own, replaced when it changes, so that a page description (PDF)
// never receives a growing list of clip rectangles.

#include <QPainter>

#include "platform/wmf/WmfWalker.h"

namespace zorv::wmf {

// Draws the picture so that its frame fills target, its texts in the picture's fonts, giving up
// once deadline has passed (its clock read before every record, whatever was drawn); returns
// whether every record was played. The painter's state is the same afterwards.
bool Play(QPainter& painter, const PictureData& picture, FontCache& fonts, const QRectF& target,
          const Deadline& deadline);

}  // namespace zorv::wmf
