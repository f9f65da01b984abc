#pragma once
// The Windows metafile records the reader knows, each decoded once, when the file is read, from
// its parameter words into a typed record: the reader keeps only records whose words held what
// their kind reads, so the walker (WmfWalker.h) plays records that cannot be malformed.

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/wmf/WmfSteps.h"

namespace zorv::wmf {

// Record functions (the low byte names the function, the high byte is the parameter count of
// the fixed-size records).
enum Function : std::uint16_t {
    EOF_ = 0x0000,
    SAVEDC = 0x001E,
    CREATEPALETTE = 0x00F7,
    SETBKMODE = 0x0102,
    SETMAPMODE = 0x0103,
    SETROP2 = 0x0104,
    SETPOLYFILLMODE = 0x0106,
    RESTOREDC = 0x0127,
    SELECTOBJECT = 0x012D,
    SETTEXTALIGN = 0x012E,
    DIBCREATEPATTERNBRUSH = 0x0142,
    DELETEOBJECT = 0x01F0,
    CREATEPATTERNBRUSH = 0x01F9,
    SETBKCOLOR = 0x0201,
    SETTEXTCOLOR = 0x0209,
    SETWINDOWORG = 0x020B,
    SETWINDOWEXT = 0x020C,
    LINETO = 0x0213,
    MOVETO = 0x0214,
    CREATEPENINDIRECT = 0x02FA,
    CREATEFONTINDIRECT = 0x02FB,
    CREATEBRUSHINDIRECT = 0x02FC,
    POLYGON = 0x0324,
    POLYLINE = 0x0325,
    INTERSECTCLIPRECT = 0x0416,
    ELLIPSE = 0x0418,
    RECTANGLE = 0x041B,
    TEXTOUT = 0x0521,
    POLYPOLYGON = 0x0538,
    ROUNDRECT = 0x061C,
    CREATEREGION = 0x06FF,
    ARC = 0x0817,
    PIE = 0x081A,
    CHORD = 0x0830,
    EXTTEXTOUT = 0x0A32,
};

// The largest object table (the reader refuses a file declaring more) and the most drawing states
// saved at once (the walker saves no more); WmfPicture gives them as its own bounds.
inline constexpr int MaxObjects = 1024;
inline constexpr int MaxSavedStates = 64;

// How a text stands at its reference point, and whether it is drawn at the current point instead
// (which then moves past it). The alignment word's bits are read here only.
struct TextAlign {
    enum Horizontal { Left, Right, Centre };
    enum Vertical { Top, Bottom, Baseline };
    bool updateCurrent = false;
    Horizontal horizontal = Left;
    Vertical vertical = Top;

    static TextAlign fromBits(std::uint16_t bits);
    bool operator==(const TextAlign&) const = default;
};

struct SaveState {};
// Negative: that many states back; positive: the state of that number.
struct RestoreState {
    int which;
};
struct SetBackgroundMode {
    bool opaque;
};
struct SetFillMode {
    Qt::FillRule rule;
};
struct SetTextAlign {
    TextAlign align;
};
struct SetBackgroundColour {
    QColor colour;
};
struct SetTextColour {
    QColor colour;
};
struct SetWindowOrigin {
    QPointF origin;
};
struct SetWindowExtent {
    QSizeF extent;
};
struct MoveTo {
    QPointF point;
};
struct LineTo {
    QPointF point;
};
struct CreatePen {
    Qt::PenStyle style;
    Qt::PenCapStyle cap;
    Qt::PenJoinStyle join;
    int width;  // in logical units, not negative; 0 is one device pixel
    QColor colour;
};
struct CreateBrush {
    Qt::BrushStyle style;  // none, solid or a hatch
    QColor colour;
};
struct CreateFont {
    int height;       // in logical units, positive
    bool cellHeight;  // the height is the character cell's (the em and the internal leading)
    int escapement;   // tenths of a degree, counter-clockwise
    int weight;       // 1 to 1000; 0 the normal weight
    bool italic;
    bool underline;
    bool strikeOut;
    QString face;  // empty for the standard face
};
// An object the walker does not use (a palette, pattern brush or region): it takes a slot.
struct CreateOther {};
struct SelectObject {
    std::uint16_t slot;
};
struct DeleteObject {
    std::uint16_t slot;
};
struct IntersectClip {
    QRectF box;  // normalized, logical units
};
struct Polyline {
    QPolygonF points;
};
struct Polygon {
    QPolygonF points;
};
// Polygons stored flat: their points one after another, and each one's count beside them (none
// 0). Each is closed (drawn back to its first point); all are filled as one path.
struct PolyPolygon {
    std::vector<QPointF> points;
    std::vector<std::uint32_t> sizes;
};
struct Rectangle {
    QRectF box;  // normalized
};
struct Ellipse {
    QRectF box;  // normalized
};
struct RoundedRectangle {
    QRectF box;  // normalized
    double rx, ry;  // the corners' radii
};
enum class ArcKind { Arc, Pie, Chord };
struct Arc {
    ArcKind kind;
    QRectF box;  // normalized
    // Degrees, counter-clockwise from three o'clock as the ellipse's own parameter; span positive.
    double start, span;
};
struct Text {
    QPointF at;
    QString text;                  // the record's bytes, one character each
    std::optional<QRectF> ground;  // a box to fill with the background colour first (normalized)
};
// A record read and played as doing nothing here (the map mode, the raster operation).
struct Ignored {};

using Record = std::variant<SaveState, RestoreState, SetBackgroundMode, SetFillMode, SetTextAlign,
                            SetBackgroundColour, SetTextColour, SetWindowOrigin, SetWindowExtent, MoveTo, LineTo,
                            CreatePen, CreateBrush, CreateFont, CreateOther, SelectObject, DeleteObject,
                            IntersectClip, Polyline, Polygon, PolyPolygon, Rectangle, Ellipse, RoundedRectangle,
                            Arc, Text, Ignored>;

// Whether the record takes a slot in the object table.
bool CreatesObject(const Record& record);

// A record's parameter words, little-endian in the file's bytes.
class Words {
public:
    Words(const char* bytes, std::size_t count) : bytes_(bytes), count_(count) {}
    std::size_t size() const { return count_; }
    std::uint16_t operator[](std::size_t i) const
    {
        return std::uint16_t(static_cast<unsigned char>(bytes_[2 * i])
                             | (static_cast<unsigned char>(bytes_[2 * i + 1]) << 8));
    }
    // The word read as the signed number it holds.
    int s16(std::size_t i) const { return std::int16_t((*this)[i]); }
    // count bytes from word first on, one character each (count within the words).
    QString latin1(std::size_t first, std::size_t count) const
    {
        return QString::fromLatin1(bytes_ + 2 * first, qsizetype(count));
    }
    // The bytes from word first on up to the first zero byte, at most most of them.
    QString latin1UpToZero(std::size_t first, std::size_t most) const
    {
        const std::size_t available = first < count_ ? std::min(most, 2 * (count_ - first)) : 0;
        std::size_t n = 0;
        while (n < available && bytes_[2 * first + n] != 0)
            ++n;
        return latin1(first, n);
    }

private:
    const char* bytes_;
    std::size_t count_;
};

struct Decoded {
    std::optional<Record> record;  // none for a kind that is read and skipped (or on error)
    QString error;                 // why the words do not hold what the kind reads; empty when they do
};

// Decodes a record of the given function from its parameter words, taking a step a point of its
// geometry (none when steps is null): empty, with no error, once the steps say the deadline passed.
Decoded Decode(std::uint16_t function, const Words& words, Steps* steps = nullptr);

// A picture as read: its frame, its units per inch, the size of its object table and its records.
struct PictureData {
    QRectF frame;
    double unitsPerInch = 1440;
    int objectSlots = 0;
    std::vector<Record> records;
    double work = 0;  // counted on the page the picture's size gives (see WmfPicture::drawingWork)
};

}  // namespace zorv::wmf
