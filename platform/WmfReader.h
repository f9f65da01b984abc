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
// ever drawn from half a file. The file, its records, its objects and its nesting are bounded,
// and so is the work that drawing it asks for: a picture that asks for more is refused as a
// damaged one, before anything is drawn.
//
//     WmfPicture picture;
//     if (LoadWmfFile(path, picture).ok)
//         picture.paint(painter, QRectF(QPointF(0, 0), picture.sizeInPixels(dpi)));

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace zorv {

struct WmfReadResult {
    bool ok = false;
    QString error;  // why the data gives no picture; empty when ok
};

class WmfPicture {
public:
    // Bounds of what is read.
    static constexpr qsizetype MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxRecords = 200000;
    static constexpr int MaxObjects = 1024;
    static constexpr int MaxSavedStates = 64;
    // Bound of the work drawing the picture takes, counted when it is read (WmfReader.cpp says
    // how): a unit is about one pixel filled on a place of ReferencePixels pixels.
    static constexpr double ReferencePixels = 1 << 18;
    static constexpr double MaxDrawingWork = 64.0 * ReferencePixels;

    WmfPicture();
    ~WmfPicture();
    WmfPicture(const WmfPicture&);
    WmfPicture& operator=(const WmfPicture&);

    bool isNull() const;
    // The picture's frame in its logical units (the placeable header's box, or the first window
    // origin and extent of a file without that header).
    QRectF frame() const;
    // The picture's size in twips (1/1440 inch), from the frame and the units per inch.
    QSizeF sizeInTwips() const;
    // The same in pixels of a device with the given dots per inch.
    QSizeF sizeInPixels(double dpi) const;
    // The number of records read (the end record not counted).
    int recordCount() const;
    // The drawing work the picture asks for, at most MaxDrawingWork; 0 for a null picture.
    double drawingWork() const;

    // Plays the picture so that its frame fills target (in the painter's coordinates). The
    // painter's state is the same afterwards. A null picture draws nothing.
    void paint(QPainter& painter, const QRectF& target) const;

    struct Record {
        std::uint16_t function;
        std::vector<std::uint16_t> params;  // the record's parameter words, in file order
    };
    struct Data;

private:
    friend WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture);
    std::shared_ptr<const Data> d_;
};

// Reads a metafile from memory. On failure the picture is null and the result says why.
WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture);
// Reads a metafile file (regular files only, at most MaxFileBytes).
WmfReadResult LoadWmfFile(const QString& path, WmfPicture& picture);

}  // namespace zorv
