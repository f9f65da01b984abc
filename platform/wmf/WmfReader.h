#pragma once
// Windows metafiles (.wmf): the record subset that a drawing needs, played on a QPainter so that
// the same picture is drawn as vectors on the screen and on a printed page.
//
// Read: the placeable header (picture frame in logical units, units per inch) and the metafile
// header, then the records up to the end record. Played: window origin and extent, saved and
// restored drawing states, pens, brushes and fonts (created, selected, deleted; at most sixteen
// distinct faces), background colour and mode, text colour and alignment, the fill mode, the
// clip rectangle, move and line, polylines, polygons, poly-polygons, rectangles, rounded
// rectangles, ellipses, arcs, pies, chords and text. Other records (bitmaps, palettes, regions,
// escapes) are read and skipped; those that create an object still take their place in the
// object table.
//
// A file that is missing, truncated or damaged gives no picture (and the reason); nothing is
// ever drawn from half a file. Each record is decoded once, when it is read (WmfRecords.h). The
// file, its records, its objects and its nesting are bounded, and so is the work that drawing it
// asks for, counted by walking the records for the device at hand before anything is drawn
// (WmfWalker.h, WmfCounter.h): only what lies in the device's visible part reaches it, a picture
// asking more of every device is refused as a damaged one when it is read, and one asking more of
// a given painter's device (its pixels, the target, the part visible) is not drawn there. Every
// walk of the records besides (the count when read, each count on a device, each drawing) reads
// its clock before every record and gives up once its deadline passes: the picture is then
// refused when read, or not drawn on that device, as a damaged one is.
//
//     WmfPicture picture;
//     if (LoadWmfFile(path, picture).ok)
//         picture.paint(painter, QRectF(QPointF(0, 0), picture.sizeInPixels(dpi)));  // if drawable

#include <QByteArray>
#include <QString>

#include "platform/wmf/WmfPicture.h"

namespace zorv {

// Reads a metafile from memory. On failure the picture is null and the result says why. Reading
// (the records decoded, the work counted) is given up as a damaged file's is once the deadline
// has passed (the program gives WmfPicture::ReadingTime from now, on its desktop's clock).
WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture, const wmf::Deadline& deadline);
// The bytes of a metafile file as LoadWmfFile takes them: a regular file of at most MaxFileBytes.
// On failure the result says why, and bytes are none.
WmfReadResult ReadWmfFileBytes(const QString& path, QByteArray& bytes);
// Reads a metafile file (regular files only, at most MaxFileBytes), as ReadWmf does.
WmfReadResult LoadWmfFile(const QString& path, WmfPicture& picture, const wmf::Deadline& deadline);

}  // namespace zorv
