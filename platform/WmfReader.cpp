/*
 * Parses the bytes of a Windows metafile into checked records, counts the drawing work they ask
 * for, and plays them on a QPainter. ReadWmf checks the optional placeable header, the metafile
 * header and each record, using checkRecord to make sure every parameter a function reads is
 * present. It then takes the frame from the file, runs WorkCounter over the records and refuses a
 * picture whose work passes MaxDrawingWork. WmfPicture::paint later hands the stored records to
 * Player, which keeps a DrawState, a stack of saved states matched by painter saves, and an object
 * table; WorkCounter follows the same window, stack and table rules without drawing. Because both
 * read parameters at fixed positions, the checks made once while reading are what keep their
 * indexing inside each record.
 */
#include "platform/WmfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

namespace zorv {

namespace {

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

// This is the first dword of a file that begins with the placeable header. That header is
// PlaceableBytes long, and its last word is compared with the XOR of the ten words before it.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr int PlaceableBytes = 22;
// Nine words, which matches the headerWords value that ReadWmf requires.
constexpr int HeaderBytes = 18;

// A parameter word read as the signed 16-bit number it holds.
int s16(std::uint16_t w)
{
    // For example, 0xFFFE reads as -2.
    return std::int16_t(w);
}

// Little-endian: the bytes 0x34 then 0x12 give 0x1234. The caller must make sure that both at and
// at + 1 are inside data.
std::uint16_t word(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at])
                                      | (static_cast<unsigned char>(data[at + 1]) << 8));
}

std::uint32_t dword(const QByteArray& data, qsizetype at)
{
    // The low word comes first.
    return word(data, at) | (std::uint32_t(word(data, at + 2)) << 16);
}

// The parameter words a known record needs at least; -1 for records read and skipped.
int minimumParams(std::uint16_t function)
{
    // This also decides which records are kept: ReadWmf stores only functions with a minimum of 0
    // or more, so any other function never reaches the counter or the player. For variable-length
    // records the minimum covers the count words, and checkRecord checks the rest.
    switch (function) {
    case SAVEDC: return 0;
    case SETBKMODE:
    case SETMAPMODE:
    case SETROP2:
    case SETPOLYFILLMODE:
    case RESTOREDC:
    case SELECTOBJECT:
    case SETTEXTALIGN:
    case DELETEOBJECT: return 1;
    case SETBKCOLOR:
    case SETTEXTCOLOR:
    case SETWINDOWORG:
    case SETWINDOWEXT:
    case LINETO:
    case MOVETO: return 2;
    case CREATEPENINDIRECT: return 5;
    case CREATEFONTINDIRECT: return 9;
    case CREATEBRUSHINDIRECT: return 4;
    case POLYGON:
    case POLYLINE: return 1;
    case INTERSECTCLIPRECT:
    case ELLIPSE:
    case RECTANGLE: return 4;
    case TEXTOUT: return 1;
    case POLYPOLYGON: return 1;
    case ROUNDRECT: return 6;
    case ARC:
    case PIE:
    case CHORD: return 8;
    case EXTTEXTOUT: return 4;
    case CREATEPALETTE:
    case DIBCREATEPATTERNBRUSH:
    case CREATEPATTERNBRUSH:
    case CREATEREGION: return 0;
    default: return -1;
    }
}

// These records each take an object slot. ReadWmf refuses them when the header declares no object
// table.
bool createsObject(std::uint16_t function)
{
    switch (function) {
    case CREATEPENINDIRECT:
    case CREATEFONTINDIRECT:
    case CREATEBRUSHINDIRECT:
    case CREATEPALETTE:
    case DIBCREATEPATTERNBRUSH:
    case CREATEPATTERNBRUSH:
    case CREATEREGION: return true;
    default: return false;
    }
}

// The bytes of a text parameter: count characters starting at parameter word first.
bool textFits(const std::vector<std::uint16_t>& p, std::size_t first, int count)
{
    // Two characters fill one word, so the count rounds up: 5 characters starting at word 1 need
    // words 1 to 3, which means at least 4 words.
    return count >= 0 && first + (std::size_t(count) + 1) / 2 <= p.size();
}

// Checks that a record's parameters hold what its function reads; an empty text when they do.
QString checkRecord(const WmfPicture::Record& r)
{
    const int minimum = minimumParams(r.function);
    const std::vector<std::uint16_t>& p = r.params;
    // For an unknown function there is nothing to check; ReadWmf does not store such records
    // anyway.
    if (minimum < 0)
        return {};
    if (p.size() < std::size_t(minimum))
        return QStringLiteral("a record 0x%1 is too short").arg(r.function, 4, 16, QLatin1Char('0'));
    switch (r.function) {
    case POLYGON:
    case POLYLINE: {
        // n points take 2n words after the count, so 3 points need 7 words in all.
        const int n = s16(p[0]);
        if (n < 0 || p.size() < 1 + 2 * std::size_t(n))
            return QStringLiteral("a polygon's points run past its record");
        break;
    }
    case POLYPOLYGON: {
        const int polygons = s16(p[0]);
        // The counts come first, then all the points: 2 polygons of 3 and 4 points need 1 + 2 + 14
        // = 17 words.
        if (polygons < 0 || p.size() < 1 + std::size_t(polygons))
            return QStringLiteral("a poly-polygon's counts run past its record");
        std::size_t points = 0;
        for (int i = 0; i < polygons; ++i) {
            const int n = s16(p[1 + i]);
            if (n < 0)
                return QStringLiteral("a poly-polygon has a negative count");
            points += std::size_t(n);
        }
        if (p.size() < 1 + std::size_t(polygons) + 2 * points)
            return QStringLiteral("a poly-polygon's points run past its record");
        break;
    }
    case TEXTOUT: {
        const int n = s16(p[0]);
        // After the text come two more words, y and then x, which the counter and the player read
        // at after and after + 1.
        if (!textFits(p, 1, n) || p.size() < 1 + (std::size_t(n) + 1) / 2 + 2)
            return QStringLiteral("a text runs past its record");
        break;
    }
    case EXTTEXTOUT: {
        const int n = s16(p[2]);
        // A rectangle, flagged by either bit of 0x0006, takes four words before the text. That
        // moves the text's first word from 4 to 8.
        const bool hasRect = (p[3] & 0x0006) != 0;
        const std::size_t first = 4 + (hasRect ? 4 : 0);
        if (!textFits(p, first, n))
            return QStringLiteral("a text runs past its record");
        break;
    }
    default: break;
    }
    return {};
}

// Red is the low byte of the first word, green its high byte, and blue the low byte of the second
// word; the second word's high byte is not read. For example, 0x00FF and 0x0080 give (255, 0,
// 128).
QColor colourRef(std::uint16_t low, std::uint16_t high)
{
    return QColor(low & 0xFF, (low >> 8) & 0xFF, high & 0xFF);
}

// Each byte becomes the QChar with the same code. An even index takes the word's low byte and an
// odd index its high byte, so one word holds two characters.
QString latin1Text(const std::vector<std::uint16_t>& p, std::size_t first, int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t w = p[first + std::size_t(i) / 2];
        const unsigned char c = static_cast<unsigned char>(i % 2 == 0 ? (w & 0xFF) : (w >> 8));
        text += QChar(c);
    }
    return text;
}

struct PenObject {
    QPen pen;
};
struct BrushObject {
    QBrush brush;
};
struct FontObject {
    QFont font;
    int escapement = 0;    // tenths of a degree, counter-clockwise
    bool cellHeight = false;  // the height given includes the internal leading
    int height = 0;        // in logical units, positive
};
using Object = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

// The state that Player draws with. SAVEDC copies it whole and RESTOREDC brings a copy back.
struct DrawState {
    // A width of 0 makes a cosmetic pen, one device pixel wide under any mapping.
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    FontObject font;
    QColor textColour{Qt::black};
    QColor backColour{Qt::white};
    bool opaqueBack = true;
    std::uint16_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    // The logical window that applyTransform maps onto the target.
    QPointF windowOrigin;
    QSizeF windowExtent;
    // The position that LINETO draws from and that text moves when its alignment asks for it.
    QPointF current;
};

QPen makePen(const std::vector<std::uint16_t>& p)
{
    // Word 0 is the style, word 1 the width and words 3 and 4 the colour; word 2 is not read.
    const std::uint16_t style = p[0];
    const int width = std::abs(s16(p[1]));
    QPen pen(colourRef(p[3], p[4]));
    pen.setWidthF(width);
    // A width of 0 becomes a cosmetic one-pixel pen.
    pen.setCosmetic(width == 0);
    // The low nibble picks the dash, 0x0F00 the cap and 0xF000 the join, and each falls back to
    // solid, round and round. For example, 0x2201 gives a dashed pen with flat caps and mitred
    // joins.
    switch (style & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (style & 0x0F00) {
    case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush makeBrush(const std::vector<std::uint16_t>& p)
{
    const QColor colour = colourRef(p[1], p[2]);
    // Style 0 is a solid colour. Style 2 is hatched, with word 3 choosing one of six patterns, and
    // an index past those gives a solid brush. Any other style gives no brush.
    switch (p[0]) {
    case 0: return QBrush(colour);
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const std::uint16_t hatch = p[3];
        return QBrush(colour, hatch < std::size(hatches) ? hatches[hatch] : Qt::SolidPattern);
    }
    default: return QBrush(Qt::NoBrush);
    }
}

FontObject makeFont(const std::vector<std::uint16_t>& p)
{
    FontObject f;
    // A positive height is the character cell and a negative one the em. Zero becomes 12, and the
    // magnitude is capped at 32767.
    const int height = s16(p[0]);
    f.cellHeight = height > 0;
    f.height = height == 0 ? 12 : std::min(std::abs(height), 32767);
    f.escapement = s16(p[2]);
    const int weight = s16(p[4]);
    const std::uint16_t italicUnderline = p[5];
    const std::uint16_t strikeCharset = p[6];
    // The face name: up to 32 bytes after the 18 fixed ones, ended by a zero byte.
    QString face;
    // The face starts at word 9, two characters per word, and stops at the first zero byte or at
    // 32 characters.
    for (std::size_t i = 9; i < p.size() && face.size() < 32; ++i) {
        const unsigned char lo = p[i] & 0xFF;
        const unsigned char hi = p[i] >> 8;
        if (lo == 0)
            break;
        face += QChar(lo);
        if (hi == 0 || face.size() >= 32)
            break;
        face += QChar(hi);
    }
    // An empty face name falls back to Arial.
    f.font = QFont(face.isEmpty() ? QStringLiteral("Arial") : face);
    // A weight of 0 or less means normal. Any other weight is clamped to 1..1000 and passed on as
    // a numeric QFont::Weight.
    f.font.setWeight(weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(weight, 1, 1000)));
    f.font.setItalic((italicUnderline & 0xFF) != 0);
    f.font.setUnderline((italicUnderline >> 8) != 0);
    f.font.setStrikeOut((strikeCharset & 0xFF) != 0);
    return f;
}

// Turns the angle of a radial through point on the ellipse of rect into Qt's degrees
// (counter-clockwise from three o'clock, as the ellipse's own parameter).
double radialAngle(const QRectF& rect, const QPointF& point)
{
    // Dividing by the radii gives the ellipse's parameter angle, not the geometric one, and y is
    // negated because it grows downwards. For the rect (0,0,200,100) and the point (200,0):
    // atan2(50/50, 100/100) = 45°, where the geometric angle would be about 26.6°.
    const QPointF c = rect.center();
    const double rx = rect.width() / 2.0;
    const double ry = rect.height() / 2.0;
    // A flat box has a zero radius, so 0 is returned instead of dividing by it.
    if (rx == 0 || ry == 0)
        return 0;
    return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

QRectF boxFrom(const std::vector<std::uint16_t>& p, std::size_t at)
{
    // bottom, right, top, left
    const double bottom = s16(p[at]);
    const double right = s16(p[at + 1]);
    const double top = s16(p[at + 2]);
    const double left = s16(p[at + 3]);
    // Normalising keeps the size positive when the record gives the corners the other way round.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

QPolygonF pointsFrom(const std::vector<std::uint16_t>& p, std::size_t at, int count)
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPointF(s16(p[at + 2 * std::size_t(i)]), s16(p[at + 2 * std::size_t(i) + 1]));
    return polygon;
}

}  // namespace

// The parsed picture. frame is in logical units; unitsPerInch stays 1440 (twips) without a
// placeable header; objectSlots is the header's table size; records holds only known functions;
// work is the counted drawing work.
struct WmfPicture::Data {
    QRectF frame;
    double unitsPerInch = 1440;
    int objectSlots = 0;
    std::vector<Record> records;
    double work = 0;
};

namespace {

// The drawing work a picture asks for, counted before it is ever drawn, by following its records
// as the player does (window, saved states, objects and their selection) without drawing.
//
// Work is counted in device terms, on a reference place of the picture: its frame mapped onto
// ReferencePixels pixels (about the diagram's 600 x 439 on the screen), whatever size the frame
// declares. Pixels are counted inside that place only (the player clips to it), so a shape far
// larger than the picture costs what it covers of it. Since every area (fills, pen width x path
// length, glyph boxes) grows with the place's pixel count as the counted one does, the budget is
// in effect one per device pixel of the place the picture is drawn in: the same decision holds
// for the screen and for a page at printer resolution. The counts (records, points, characters)
// are the work of a vector device such as a PDF page, whatever the resolution.
class WorkCounter {
public:
    // The table has as many slots as the header declares, as Player's does, so object indexes
    // resolve the same way in both.
    explicit WorkCounter(const WmfPicture::Data& data) : data_(data), objects_(std::size_t(data.objectSlots))
    {
        const double w = std::abs(data.frame.width());
        const double h = std::abs(data.frame.height());
        // k scales the frame to an area of ReferencePixels and keeps its shape. ReadWmf only
        // counts frames whose width and height are not zero, so w * h is positive.
        const double k = std::sqrt(WmfPicture::ReferencePixels / (w * h));
        place_ = QRectF(0, 0, w * k, h * k);
        // The window starts as the frame, just as Player's does.
        state_.origin = data.frame.topLeft();
        state_.extent = data.frame.size();
    }

    // The work of the whole picture; counting stops once it passes limit.
    double count(double limit)
    {
        for (const WmfPicture::Record& r : data_.records) {
            // Every record costs RecordWork on top of its own work. The limit is checked after
            // each record, so the result can exceed limit by one record's work, and callers test
            // with > limit.
            work_ += RecordWork;
            countRecord(r);
            if (work_ > limit)
                break;
        }
        return work_;
    }

    // Work units: one is a pixel filled, about 5 ns of the screen's painting. A point of a path
    // costs what a vector page costs to write it; a text and its characters likewise.
    static constexpr double RecordWork = 4;
    static constexpr double PointWork = 160;
    static constexpr double TextWork = 4000;
    static constexpr double CharWork = 160;
    // A one-pixel pen is drawn smoothed pixel by pixel, at about three times a filled pixel.
    static constexpr double CosmeticPixelWork = 3;
    // A glyph's outline crosses each pixel row of its height about this many times.
    static constexpr double GlyphEdges = 32;

private:
    struct Tool {
        enum Kind { None, Pen, Brush, Font } kind = None;
        double width = 0;  // pen width in logical units; 0 is one pixel
        bool visible = true;  // a pen or brush that draws
        bool dashed = false;
        double height = 12;  // font height in logical units
        bool rotated = false;
    };
    struct State {
        QPointF origin;
        QSizeF extent;
        Tool pen{Tool::Pen, 0, true, false, 12, false};
        Tool brush{Tool::Brush, 0, true, false, 12, false};
        Tool font{Tool::Font, 0, true, false, 12, false};
        bool opaqueBack = true;
        QPointF current;
        int alignX = 0;  // the text alignment's horizontal bits: left 0, right 2, centre 6
        int alignY = 0;  // its vertical bits: top 0, bottom 8, baseline 24
        bool updatesCurrent = false;
    };

    // Player draws nothing under a zero window extent, and the counter charges nothing either,
    // which also keeps scaleX and scaleY from dividing by zero.
    bool degenerate() const { return state_.extent.width() == 0 || state_.extent.height() == 0; }
    // A negative extent gives a negative scale and flips the mapping; scale() uses the absolute
    // values.
    double scaleX() const { return place_.width() / state_.extent.width(); }
    double scaleY() const { return place_.height() / state_.extent.height(); }
    // The window origin lands at the place's (0,0). With extent (1000,500) and a place of 800 x
    // 400, the logical point (500,250) maps to (400,200).
    QPointF map(double x, double y) const
    {
        return {(x - state_.origin.x()) * scaleX(), (y - state_.origin.y()) * scaleY()};
    }
    // The larger of the two scales: the pixels a logical unit takes at most.
    double scale() const { return std::max(std::abs(scaleX()), std::abs(scaleY())); }
    // Cosmetic and very thin pens are still charged one pixel of width.
    double penPixels() const { return std::max(1.0, state_.pen.width * scale()); }

    double coveredArea(const QRectF& box) const
    {
        // An empty intersection is not valid and counts as 0. A box from (-100,-100) to (100,100)
        // over a place starting at (0,0) covers 100 x 100 = 10000.
        const QRectF r = box.normalized() & place_;
        return r.isValid() ? r.width() * r.height() : 0;
    }

    // The length of the segment inside the place grown by margin (clipped as the painter does).
    double clippedLength(QPointF a, QPointF b, double margin) const
    {
        // Each side of the box gives one pair p and q, and q / p is where the segment crosses that
        // side (Liang–Barsky clipping). For (-100,50) to (100,50) with the left side at x = 0: t =
        // -100 / -200 = 0.5, so 100 of the 200 units are inside.
        const QRectF box = place_.adjusted(-margin, -margin, margin, margin);
        double t0 = 0, t1 = 1;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
        for (int i = 0; i < 4; ++i) {
            // A segment parallel to a side lies wholly outside when q is negative.
            if (p[i] == 0) {
                if (q[i] < 0)
                    return 0;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return 0;
        }
        return (t1 - t0) * std::hypot(dx, dy);
    }

    // The pixel cells a segment's edge passes through inside the place.
    double cellsCrossed(QPointF a, QPointF b) const
    {
        const double inside = clippedLength(a, b, 0);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (inside <= 0 || length <= 0)
            return 0;
        // A level edge adds no cells to its row.
        if (std::abs(b.y() - a.y()) < 0.5)
            return 1;
        // This is the Manhattan length of the inside part plus one: a segment from (0,0) to
        // (30,40) lying wholly inside crosses 71 cells.
        return (std::abs(b.x() - a.x()) + std::abs(b.y() - a.y())) * inside / length + 1;
    }

    // Filling an outline of so many cells over so many rows: a rasteriser keeps each row's
    // cells in order, so a row of n cells costs about n squared.
    static double fillWork(double cells, double rows)
    {
        // For example, 100 cells over 10 rows cost 100 + 100 * 100 / 10 = 1100.
        return cells + cells * cells / std::max(rows, 1.0);
    }

    double rowsOf(const QRectF& box) const
    {
        const QRectF r = box.normalized() & place_;
        // The visible part's height plus one, and at least 1 when nothing is visible.
        return r.isValid() ? r.height() + 1 : 1;
    }

    // A path through points (in place pixels), filled and outlined with the current tools.
    void path(const QPolygonF& points, bool closed, bool filled)
    {
        // An empty path costs nothing, not even its points.
        if (points.isEmpty())
            return;
        // Every point is charged, including points outside the place.
        work_ += PointWork * points.size();
        const bool stroked = state_.pen.visible;
        const double w = penPixels();
        double cells = 0;
        double length = 0;
        // A closed path gets one more segment, from the last point back to the first through the
        // modulo.
        const qsizetype segments = closed ? points.size() : points.size() - 1;
        for (qsizetype i = 0; i < segments; ++i) {
            const QPointF a = points[i];
            const QPointF b = points[(i + 1) % points.size()];
            cells += cellsCrossed(a, b);
            if (stroked)
                length += clippedLength(a, b, w / 2);
        }
        const QRectF box = points.boundingRect();
        if (filled && state_.brush.visible)
            work_ += coveredArea(box) + fillWork(cells, rowsOf(box));
        if (stroked)
            stroke(length, w, 2 * cells + double(points.size()) * std::min(w, place_.height()),
                   rowsOf(box.adjusted(-w / 2, -w / 2, w / 2, w / 2)));
    }

    // A pen's line of the given length inside the place: its area, and unless it is one pixel
    // wide (drawn line by line) the filling of its outline; a dashed pen makes a path of each dash.
    void stroke(double length, double w, double outlineCells, double rows)
    {
        work_ += length * w * (state_.pen.width > 0 ? 1 : CosmeticPixelWork);
        if (state_.pen.width > 0)
            work_ += fillWork(outlineCells, rows);
        if (state_.pen.dashed)
            work_ += PointWork * 4 * length / (2 * w);
    }

    // A rectangle (points 5) or a curved shape (more), with box given in logical units.
    void shape(const QRectF& logical, bool filled, int points)
    {
        // Mapping the two corners and normalising handles a flipped window.
        const QRectF box = QRectF(map(logical.left(), logical.top()), map(logical.right(), logical.bottom())).normalized();
        work_ += PointWork * points;
        const double rows = rowsOf(box);
        // The cells of the outline: a rectangle's level sides add none.
        const double cells = 2 * rows + (points == 5 ? 2 : 2 * std::min(box.width(), place_.width()));
        if (filled && state_.brush.visible)
            work_ += coveredArea(box) + fillWork(cells, rows);
        if (state_.pen.visible) {
            const double w = penPixels();
            // The perimeter is capped at four times the place's perimeter, whatever the shape's
            // size.
            const double around = std::min(2 * (box.width() + box.height()), 4 * (place_.width() + place_.height()));
            stroke(around, w, 2 * cells + points * std::min(w, place_.height()),
                   rowsOf(box.adjusted(-w / 2, -w / 2, w / 2, w / 2)));
        }
    }

    void text(double x, double y, int characters)
    {
        if (characters <= 0 || degenerate())
            return;
        // The em follows the vertical scale and the character width the horizontal one. Each
        // character is taken as one em wide.
        const double em = std::abs(state_.font.height * scaleY());
        const double wide = std::abs(state_.font.height * scaleX());
        // Every character is looked up and shaped, and an outline glyph crosses the rows of its
        // height; the box the characters fill is counted (a character is at most about an em
        // wide, a line 1.25 em high), and once more for an opaque ground.
        work_ += TextWork + characters * (CharWork + GlyphEdges * std::min(em, place_.height()));
        const double length = characters * wide;
        const double high = 1.25 * em;
        const QPointF at = map(x, y);
        QRectF box;
        // When the box cannot be placed exactly, a square of reach on every side of the reference
        // point is charged. With updatesCurrent, the reach of 1e9 makes coveredArea charge the
        // whole place.
        if (state_.font.rotated || state_.updatesCurrent) {
            // Turned about its reference point, or drawn where the last text ended.
            const double reach = state_.updatesCurrent ? 1e9 : length + high;
            box = QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
        } else {
            // Right alignment moves the box left by the whole length and centre by half. Bottom
            // alignment raises it by the whole line and baseline alignment by one em.
            const double left = state_.alignX == 2 ? -length : state_.alignX == 6 ? -length / 2 : 0;
            const double top = state_.alignY == 8 ? -high : state_.alignY == 24 ? -em : 0;
            box = QRectF(at.x() + left, at.y() + top, length, high);
        }
        const double area = coveredArea(box);
        work_ += area * (state_.opaqueBack ? 2 : 1);
    }

    void add(const Tool& tool)
    {
        // The lowest free slot takes the tool, and with a full table the tool is dropped, as in
        // Player::addObject, so later indexes stay in step.
        for (std::optional<Tool>& slot : objects_) {
            if (!slot) {
                slot = tool;
                return;
            }
        }
    }

    void select(std::uint16_t index)
    {
        // An index out of range or an empty slot is ignored. A None tool, made by a palette,
        // pattern brush or region record, changes nothing.
        if (index >= objects_.size() || !objects_[index])
            return;
        const Tool& t = *objects_[index];
        switch (t.kind) {
        case Tool::Pen: state_.pen = t; break;
        case Tool::Brush: state_.brush = t; break;
        case Tool::Font: state_.font = t; break;
        case Tool::None: break;
        }
    }

    void countRecord(const WmfPicture::Record& r)
    {
        const std::vector<std::uint16_t>& p = r.params;
        switch (r.function) {
        case SAVEDC:
            // A SAVEDC past MaxSavedStates is ignored, as Player ignores it.
            if (stack_.size() < std::size_t(WmfPicture::MaxSavedStates))
                stack_.push_back(state_);
            break;
        case RESTOREDC: {
            const int n = s16(p[0]);
            // With 3 saved states, n = -1 pops 1 and n = 2 pops 3 - 2 + 1 = 2. n = 0 would pop 4,
            // which is out of range, so the record is ignored.
            int pops = n < 0 ? -n : int(stack_.size()) - n + 1;
            if (pops <= 0 || pops > int(stack_.size()))
                break;
            while (pops-- > 0) {
                state_ = stack_.back();
                stack_.pop_back();
            }
            break;
        }
        // Mode 2 is opaque; any other value is transparent.
        case SETBKMODE: state_.opaqueBack = p[0] == 2; break;
        case SETTEXTALIGN:
            state_.alignX = p[0] & 0x0006;
            state_.alignY = p[0] & 0x0018;
            state_.updatesCurrent = (p[0] & 0x0001) != 0;
            break;
        // These records store y first, then x.
        case SETWINDOWORG: state_.origin = QPointF(s16(p[1]), s16(p[0])); break;
        case SETWINDOWEXT: state_.extent = QSizeF(s16(p[1]), s16(p[0])); break;
        case MOVETO: state_.current = QPointF(s16(p[1]), s16(p[0])); break;
        case LINETO: {
            const QPointF to(s16(p[1]), s16(p[0]));
            if (!degenerate())
                path(QPolygonF{map(state_.current.x(), state_.current.y()), map(to.x(), to.y())}, false, false);
            // The current position moves even under a degenerate window, as in Player.
            state_.current = to;
            break;
        }
        case CREATEPENINDIRECT: {
            const QPen pen = makePen(p);
            // Any style other than solid or none counts as dashed and is charged its dash points.
            add({Tool::Pen, pen.widthF(), pen.style() != Qt::NoPen, pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen,
                 12, false});
            break;
        }
        case CREATEBRUSHINDIRECT: add({Tool::Brush, 0, makeBrush(p).style() != Qt::NoBrush, false, 12, false}); break;
        case CREATEFONTINDIRECT: {
            const int height = s16(p[0]);
            // The height follows the same rules as makeFont, but cell and em heights are not told
            // apart. Any non-zero escapement marks the font as rotated.
            add({Tool::Font, 0, true, false, height == 0 ? 12.0 : std::min(std::abs(height), 32767) * 1.0,
                 s16(p[2]) != 0});
            break;
        }
        case CREATEPALETTE:
        case DIBCREATEPATTERNBRUSH:
        case CREATEPATTERNBRUSH:
        // These take a slot, so the indexes of later objects match Player's.
        case CREATEREGION: add({}); break;
        case SELECTOBJECT: select(p[0]); break;
        case DELETEOBJECT:
            // The freed slot is taken by the next created object. A tool already selected stays in
            // effect, because state_ holds its own copy.
            if (p[0] < objects_.size())
                objects_[p[0]].reset();
            break;
        case POLYGON:
        case POLYLINE: {
            if (degenerate())
                break;
            QPolygonF points = pointsFrom(p, 1, s16(p[0]));
            for (QPointF& point : points)
                point = map(point.x(), point.y());
            // A polyline is neither closed nor filled.
            path(points, r.function == POLYGON, r.function == POLYGON);
            break;
        }
        case POLYPOLYGON: {
            if (degenerate())
                break;
            const int polygons = s16(p[0]);
            // The points start after the count words.
            std::size_t at = 1 + std::size_t(polygons);
            for (int i = 0; i < polygons; ++i) {
                const int n = s16(p[1 + i]);
                QPolygonF points = pointsFrom(p, at, n);
                for (QPointF& point : points)
                    point = map(point.x(), point.y());
                // Each polygon is charged as its own closed, filled path.
                path(points, true, true);
                at += 2 * std::size_t(n);
            }
            break;
        }
        case RECTANGLE:
            if (!degenerate())
                shape(boxFrom(p, 0), true, 5);
            break;
        case ELLIPSE:
            if (!degenerate())
                shape(boxFrom(p, 0), true, 13);
            break;
        case ROUNDRECT:
            if (!degenerate())
                shape(boxFrom(p, 2), true, 17);
            break;
        case ARC:
        case PIE:
        case CHORD:
            if (!degenerate())
                shape(boxFrom(p, 4), r.function != ARC, 15);
            break;
        case TEXTOUT: {
            const int n = s16(p[0]);
            const std::size_t after = 1 + (std::size_t(n) + 1) / 2;
            // A degenerate window is checked inside text().
            text(s16(p[after + 1]), s16(p[after]), n);
            break;
        }
        case EXTTEXTOUT: {
            const int n = s16(p[2]);
            const bool hasRect = (p[3] & 0x0006) != 0;
            // Only bit 0x0002 is charged the rectangle's area. A rectangle without that bit only
            // moves the text's words.
            if (hasRect && (p[3] & 0x0002) && !degenerate()) {
                const QRectF box(map(s16(p[4]), s16(p[5])), map(s16(p[6]), s16(p[7])));
                work_ += coveredArea(box);
            }
            text(s16(p[1]), s16(p[0]), n);
            break;
        }
        default: break;
        }
    }

    const WmfPicture::Data& data_;
    QRectF place_;
    State state_;
    std::vector<State> stack_;
    std::vector<std::optional<Tool>> objects_;
    double work_ = 0;
};

}  // namespace

namespace {

// Plays the records of one picture on a painter.
class Player {
public:
    // base_ is the caller's world transform, and every window mapping is composed onto it.
    Player(QPainter& painter, const WmfPicture::Data& data, const QRectF& target)
        : p_(painter), data_(data), target_(target), objects_(std::size_t(data.objectSlots))
    {
        base_ = p_.worldTransform();
        state_.windowOrigin = data.frame.topLeft();
        state_.windowExtent = data.frame.size();
    }

    void play()
    {
        p_.save();
        // Nothing is drawn outside the picture's place: the drawing work is counted inside it.
        p_.setClipRect(target_, Qt::IntersectClip);
        // The starting pen, brush, background and mapping are set before the first record is
        // played.
        applyState();
        for (const WmfPicture::Record& r : data_.records)
            playRecord(r);
        // Saves left by SAVEDC records that were never restored are unwound, then play's own save
        // is popped, so the caller's painter state comes back.
        while (saved_ > 0) {
            p_.restore();
            --saved_;
        }
        p_.restore();
    }

private:
    void applyTransform()
    {
        const QSizeF ext = state_.windowExtent;
        QTransform t;
        if (ext.width() == 0 || ext.height() == 0) {
            // A zero extent collapses every coordinate to one point; drawing records also check
            // degenerate() and skip.
            t.scale(0, 0);
        } else {
            // For a target at (10,20), 300 x 150, window origin (0,0) and extent (600,300), the
            // logical point (600,300) lands on (310,170).
            t.translate(target_.left(), target_.top());
            t.scale(target_.width() / ext.width(), target_.height() / ext.height());
            t.translate(-state_.windowOrigin.x(), -state_.windowOrigin.y());
        }
        // t comes first, then the caller's transform.
        p_.setWorldTransform(t * base_);
    }

    void applyState()
    {
        applyTransform();
        p_.setPen(state_.pen);
        p_.setBrush(state_.brush);
        p_.setBackground(state_.backColour);
        p_.setBackgroundMode(state_.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
    }

    bool degenerate() const { return state_.windowExtent.width() == 0 || state_.windowExtent.height() == 0; }

    void addObject(Object object)
    {
        // The lowest free slot takes the object; with no free slot it is not created.
        for (std::optional<Object>& slot : objects_) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
    }

    // Every new face name costs a font lookup; a picture gets a few distinct faces, the rest
    // are drawn in the standard face.
    FontObject boundedFace(FontObject font)
    {
        // Up to MaxFaces distinct families are kept. Families already seen pass through, and any
        // further new family is replaced by Arial.
        const QString face = font.font.family();
        if (std::find(faces_.begin(), faces_.end(), face) != faces_.end())
            return font;
        if (faces_.size() < MaxFaces) {
            faces_.push_back(face);
            return font;
        }
        font.font.setFamily(QStringLiteral("Arial"));
        return font;
    }

    void select(std::uint16_t index)
    {
        if (index >= objects_.size())
            return;
        if (!objects_[index])
            return;
        const Object& o = *objects_[index];
        // The pen and brush reach the painter at once. A font is only stored, because drawText
        // builds the QFont each time it draws.
        if (const auto* pen = std::get_if<PenObject>(&o)) {
            state_.pen = pen->pen;
            p_.setPen(state_.pen);
        } else if (const auto* brush = std::get_if<BrushObject>(&o)) {
            state_.brush = brush->brush;
            p_.setBrush(state_.brush);
        } else if (const auto* font = std::get_if<FontObject>(&o)) {
            state_.font = *font;
        }
    }

    void drawText(double x, double y, const QString& text)
    {
        if (text.isEmpty() || degenerate())
            return;
        const FontObject& f = state_.font;
        QFont font = f.font;
        int pixels = f.height;
        if (f.cellHeight) {
            // The height given is the character cell; the em is that less the internal leading.
            QFont probe = font;
            probe.setPixelSize(1000);
            const QFontMetricsF m(probe);
            if (m.height() > 0)
                pixels = int(std::lround(f.height * 1000.0 / m.height()));
        }
        // The pixel size is set in logical units, since the painter's mapping applies to the font
        // as well.
        font.setPixelSize(std::clamp(pixels, 1, 32767));
        const QFontMetricsF metrics(font);
        // With this bit the text starts at the current position, the record's x and y are not
        // used, and the position moves on after drawing.
        const bool updateCurrent = (state_.textAlign & 0x0001) != 0;
        if (updateCurrent) {
            x = state_.current.x();
            y = state_.current.y();
        }
        const double width = metrics.horizontalAdvance(text);
        double dx = 0;
        switch (state_.textAlign & 0x0006) {
        case 0x0002: dx = -width; break;  // right
        case 0x0006: dx = -width / 2; break;  // centre
        default: break;
        }
        double dy = 0;
        switch (state_.textAlign & 0x0018) {
        case 0x0008: dy = -metrics.descent(); break;  // bottom
        case 0x0018: dy = 0; break;                   // baseline
        default: dy = metrics.ascent(); break;        // top
        }
        // Changing the translation, rotation, font and text pen inside their own state keeps them
        // out of later records; the restore brings back state_'s pen.
        p_.save();
        p_.translate(x, y);
        if (f.escapement != 0)
            p_.rotate(-f.escapement / 10.0);
        p_.setFont(font);
        if (state_.opaqueBack)
            p_.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), state_.backColour);
        if (glyphsDrawable(font.pixelSize())) {
            p_.setPen(state_.textColour);
            p_.drawText(QPointF(dx, dy), text);
        } else {
            // Under a strongly stretched or extreme mapping the text is drawn as outlines: the
            // glyph cache is not made for such glyphs.
            QPainterPath outline;
            outline.addText(QPointF(dx, dy), font, text);
            p_.fillPath(outline, state_.textColour);
        }
        p_.restore();
        if (updateCurrent)
            state_.current.setX(state_.current.x() + ((state_.textAlign & 0x0006) == 0x0002 ? -width : width));
    }

    // Whether glyphs of this size can be drawn under the current mapping: it scales both ways
    // alike, within a factor of two, and the glyphs come out between one and 512 pixels.
    bool glyphsDrawable(int pixelSize) const
    {
        // The transform read here already includes the text's translation and rotation. A rotation
        // does not change the row lengths, so only the mapping's stretch and scale decide.
        const QTransform t = p_.worldTransform();
        const double sx = std::hypot(t.m11(), t.m12());
        const double sy = std::hypot(t.m21(), t.m22());
        if (!(sx > 0) || !(sy > 0) || sx / sy > 2 || sy / sx > 2)
            return false;
        const double shown = pixelSize * std::max(sx, sy);
        return shown >= 1 && shown <= 512;
    }

    void arc(const WmfPicture::Record& r)
    {
        const std::vector<std::uint16_t>& p = r.params;
        // Words 0 and 1 hold the end point as y, x; words 2 and 3 the start point; words 4 to 7
        // the box.
        const QPointF end(s16(p[1]), s16(p[0]));
        const QPointF start(s16(p[3]), s16(p[2]));
        const QRectF box = boxFrom(p, 4);
        const double a0 = radialAngle(box, start);
        double span = radialAngle(box, end) - a0;
        // The span runs counter-clockwise from the start. When it comes out zero or negative, 360
        // is added, so equal start and end points give the whole ellipse, and a0 = 90 with an end
        // at 0 gives 270.
        if (span <= 0)
            span += 360;
        QPainterPath path;
        if (r.function == ARC) {
            path.arcMoveTo(box, a0);
            path.arcTo(box, a0, span);
            p_.strokePath(path, p_.pen());
            return;
        }
        if (r.function == PIE) {
            path.moveTo(box.center());
            path.arcTo(box, a0, span);
        } else {
            path.arcMoveTo(box, a0);
            path.arcTo(box, a0, span);
        }
        path.closeSubpath();
        p_.drawPath(path);
    }

    void playRecord(const WmfPicture::Record& r)
    {
        const std::vector<std::uint16_t>& p = r.params;
        switch (r.function) {
        case SAVEDC:
            // Each saved DrawState is matched by a painter save, so a restore brings back both
            // together.
            if (saved_ < WmfPicture::MaxSavedStates) {
                stack_.push_back(state_);
                p_.save();
                ++saved_;
            }
            break;
        case RESTOREDC: {
            int n = s16(p[0]);
            // Negative: that many states back; positive: the state of that number.
            int pops = n < 0 ? -n : int(stack_.size()) - n + 1;
            // A request out of range leaves both stacks as they are.
            if (pops <= 0 || pops > int(stack_.size()))
                break;
            while (pops-- > 0) {
                state_ = stack_.back();
                stack_.pop_back();
                // Each painter restore also brings back the clip and transform saved with it;
                // applyState then sends the restored DrawState's values.
                p_.restore();
                --saved_;
            }
            applyState();
            break;
        }
        case SETBKMODE:
            state_.opaqueBack = p[0] == 2;
            p_.setBackgroundMode(state_.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
            break;
        // Mode 2 fills by winding; any other value fills odd-even.
        case SETPOLYFILLMODE: state_.fillRule = p[0] == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case SETTEXTALIGN: state_.textAlign = p[0]; break;
        case SETBKCOLOR:
            state_.backColour = colourRef(p[0], p[1]);
            p_.setBackground(state_.backColour);
            break;
        case SETTEXTCOLOR: state_.textColour = colourRef(p[0], p[1]); break;
        case SETWINDOWORG:
            state_.windowOrigin = QPointF(s16(p[1]), s16(p[0]));
            applyTransform();
            break;
        case SETWINDOWEXT:
            state_.windowExtent = QSizeF(s16(p[1]), s16(p[0]));
            applyTransform();
            break;
        case MOVETO: state_.current = QPointF(s16(p[1]), s16(p[0])); break;
        case LINETO: {
            const QPointF to(s16(p[1]), s16(p[0]));
            if (!degenerate())
                p_.drawLine(state_.current, to);
            state_.current = to;
            break;
        }
        case CREATEPENINDIRECT: addObject(PenObject{makePen(p)}); break;
        case CREATEBRUSHINDIRECT: addObject(BrushObject{makeBrush(p)}); break;
        case CREATEFONTINDIRECT: addObject(boundedFace(makeFont(p))); break;
        case CREATEPALETTE:
        case DIBCREATEPATTERNBRUSH:
        case CREATEPATTERNBRUSH:
        case CREATEREGION: addObject(std::monostate{}); break;
        case SELECTOBJECT: select(p[0]); break;
        case DELETEOBJECT:
            if (p[0] < objects_.size())
                objects_[p[0]].reset();
            break;
        case INTERSECTCLIPRECT:
            if (!degenerate())
                p_.setClipRect(boxFrom(p, 0), p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            break;
        case POLYGON:
        case POLYLINE: {
            if (degenerate())
                break;
            const QPolygonF points = pointsFrom(p, 1, s16(p[0]));
            if (r.function == POLYGON)
                p_.drawPolygon(points, state_.fillRule);
            else
                p_.drawPolyline(points);
            break;
        }
        case POLYPOLYGON: {
            if (degenerate())
                break;
            const int polygons = s16(p[0]);
            std::size_t at = 1 + std::size_t(polygons);
            QPainterPath path;
            path.setFillRule(state_.fillRule);
            for (int i = 0; i < polygons; ++i) {
                const int n = s16(p[1 + i]);
                QPolygonF points = pointsFrom(p, at, n);
                if (!points.isEmpty()) {
                    // Repeating the first point closes each polygon before it joins the path.
                    points << points.first();
                    path.addPolygon(points);
                }
                at += 2 * std::size_t(n);
            }
            p_.drawPath(path);
            break;
        }
        case RECTANGLE:
            if (!degenerate())
                p_.drawRect(boxFrom(p, 0));
            break;
        case ELLIPSE:
            if (!degenerate())
                p_.drawEllipse(boxFrom(p, 0));
            break;
        case ROUNDRECT:
            if (!degenerate()) {
                // Word 0 is the corner's height and word 1 its width. The radii are half of each:
                // 20 by 10 gives radii of 10 and 5.
                const double h = std::abs(s16(p[0]));
                const double w = std::abs(s16(p[1]));
                p_.drawRoundedRect(boxFrom(p, 2), w / 2, h / 2);
            }
            break;
        case ARC:
        case PIE:
        case CHORD:
            if (!degenerate())
                arc(r);
            break;
        case TEXTOUT: {
            const int n = s16(p[0]);
            const std::size_t after = 1 + (std::size_t(n) + 1) / 2;
            drawText(s16(p[after + 1]), s16(p[after]), latin1Text(p, 1, n));
            break;
        }
        case EXTTEXTOUT: {
            const int n = s16(p[2]);
            const bool hasRect = (p[3] & 0x0006) != 0;
            if (hasRect && (p[3] & 0x0002) && !degenerate()) {
                // An opaque text box: its rectangle filled with the background colour.
                const QRectF box(QPointF(s16(p[4]), s16(p[5])),
                                 QPointF(s16(p[6]), s16(p[7])));
                // The box is filled in the background colour under the current mapping, whatever
                // the background mode.
                p_.fillRect(box.normalized(), state_.backColour);
            }
            // When a rectangle is present, the text starts at word 8.
            drawText(s16(p[1]), s16(p[0]), latin1Text(p, hasRect ? 8 : 4, n));
            break;
        }
        default: break;
        }
    }

    QPainter& p_;
    const WmfPicture::Data& data_;
    const QRectF target_;
    QTransform base_;
    DrawState state_;
    std::vector<DrawState> stack_;
    // The number of painter saves made by SAVEDC records; play() pops whatever remains of them at
    // the end.
    int saved_ = 0;
    std::vector<std::optional<Object>> objects_;  // an empty slot is free
    static constexpr std::size_t MaxFaces = 16;
    std::vector<QString> faces_;
};

}  // namespace

WmfPicture::WmfPicture() = default;
WmfPicture::~WmfPicture() = default;
WmfPicture::WmfPicture(const WmfPicture&) = default;
WmfPicture& WmfPicture::operator=(const WmfPicture&) = default;

bool WmfPicture::isNull() const
{
    // A picture is null until ReadWmf succeeds for it.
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
    // A frame 1000 units wide at 1000 units per inch is 1440 twips, or one inch. Without a
    // placeable header the units count as twips.
    const double k = 1440.0 / d_->unitsPerInch;
    return QSizeF(std::abs(d_->frame.width()) * k, std::abs(d_->frame.height()) * k);
}

QSizeF WmfPicture::sizeInPixels(double dpi) const
{
    // At 96 dpi, 1440 twips give 96 pixels.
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

void WmfPicture::paint(QPainter& painter, const QRectF& target) const
{
    // A null picture or an empty target draws nothing.
    if (!d_ || target.isEmpty())
        return;
    Player(painter, *d_, target).play();
}

WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture)
{
    // The picture is reset first, so any failure leaves it null.
    picture = WmfPicture();
    auto fail = [](const QString& why) { return WmfReadResult{false, why}; };
    if (data.size() > WmfPicture::MaxFileBytes)
        return fail(QStringLiteral("the file is larger than %1 bytes").arg(WmfPicture::MaxFileBytes));

    auto d = std::make_shared<WmfPicture::Data>();
    qsizetype at = 0;
    bool placeable = false;
    if (data.size() >= 4 && dword(data, 0) == PlaceableKey) {
        if (data.size() < PlaceableBytes)
            return fail(QStringLiteral("the placeable header is cut short"));
        // The checksum is the XOR of the first ten words, compared with the word at byte 20.
        std::uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= word(data, 2 * i);
        if (sum != word(data, 20))
            return fail(QStringLiteral("the placeable header's checksum does not match"));
        // The frame's bounds are signed words at bytes 6 to 13, and the units per inch are at byte
        // 14.
        const double left = std::int16_t(word(data, 6));
        const double top = std::int16_t(word(data, 8));
        const double right = std::int16_t(word(data, 10));
        const double bottom = std::int16_t(word(data, 12));
        const int inch = word(data, 14);
        if (right == left || bottom == top)
            return fail(QStringLiteral("the picture's frame is empty"));
        if (inch == 0)
            return fail(QStringLiteral("the picture gives no units per inch"));
        d->frame = QRectF(QPointF(left, top), QPointF(right, bottom));
        d->unitsPerInch = inch;
        placeable = true;
        at = PlaceableBytes;
    }

    if (data.size() - at < HeaderBytes)
        return fail(QStringLiteral("the metafile header is cut short"));
    const std::uint16_t type = word(data, at);
    const std::uint16_t headerWords = word(data, at + 2);
    const std::uint16_t version = word(data, at + 4);
    const std::uint32_t sizeWords = dword(data, at + 6);
    const std::uint16_t objects = word(data, at + 10);
    // Only type 1 or 2, a nine-word header and these two versions are accepted.
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return fail(QStringLiteral("this is not a Windows metafile"));
    if (objects > WmfPicture::MaxObjects)
        return fail(QStringLiteral("the metafile declares %1 objects").arg(objects));
    // sizeWords counts the whole metafile in words, header included, from the header's start; it
    // must fit in what remains of the data.
    if (qint64(sizeWords) * 2 > data.size() - at)
        return fail(QStringLiteral("the file is cut short"));
    d->objectSlots = objects;
    // Any bytes past end are not read.
    const qsizetype end = at + qsizetype(sizeWords) * 2;
    at += HeaderBytes;

    bool ended = false;
    while (at < end) {
        if (end - at < 6)
            return fail(QStringLiteral("a record header is cut short"));
        const std::uint32_t size = dword(data, at);
        const std::uint16_t function = word(data, at + 4);
        // A record's size is in words and includes its three-word header (size and function), so
        // size 5 leaves 2 parameter words.
        if (size < 3 || qint64(size) * 2 > end - at)
            return fail(QStringLiteral("record %1 runs past the end of the file").arg(d->records.size() + 1));
        // Anything after the end record is not read.
        if (function == EOF_) {
            ended = true;
            break;
        }
        if (int(d->records.size()) >= WmfPicture::MaxRecords)
            return fail(QStringLiteral("the metafile has more than %1 records").arg(WmfPicture::MaxRecords));
        WmfPicture::Record record{function, {}};
        const qsizetype params = qsizetype(size) - 3;
        // Records of unknown functions are stepped over and not stored, so they do not count
        // toward MaxRecords.
        if (minimumParams(function) >= 0) {
            record.params.resize(std::size_t(params));
            for (qsizetype i = 0; i < params; ++i)
                record.params[std::size_t(i)] = word(data, at + 6 + 2 * i);
            const QString problem = checkRecord(record);
            if (!problem.isEmpty())
                return fail(QStringLiteral("record %1: %2").arg(d->records.size() + 1).arg(problem));
            if (createsObject(function) && objects == 0)
                return fail(QStringLiteral("record %1 creates an object, but the metafile has no object table")
                                .arg(d->records.size() + 1));
            // Without a placeable header the first SETWINDOWEXT gives the frame's size; the frame
            // stays null, with zero width and height, until one does.
            if (!placeable && function == SETWINDOWEXT && d->frame.isNull())
                d->frame.setSize(QSizeF(s16(record.params[1]), s16(record.params[0])));
            d->records.push_back(std::move(record));
        }
        at += qsizetype(size) * 2;
    }
    if (!ended)
        return fail(QStringLiteral("the metafile has no end record"));
    if (!placeable) {
        // Without the placeable header the frame is the first window origin and extent, in twips.
        for (const WmfPicture::Record& r : d->records) {
            // The first SETWINDOWORG anywhere in the records gives the frame's origin.
            if (r.function == SETWINDOWORG) {
                d->frame.moveTopLeft(QPointF(s16(r.params[1]), s16(r.params[0])));
                break;
            }
        }
        if (d->frame.width() == 0 || d->frame.height() == 0)
            return fail(QStringLiteral("the metafile gives no size"));
    }
    // Counting stops soon after MaxDrawingWork is passed, so the stored work is exact only for
    // pictures that are accepted.
    d->work = WorkCounter(*d).count(WmfPicture::MaxDrawingWork);
    if (d->work > WmfPicture::MaxDrawingWork)
        return fail(QStringLiteral("drawing the picture takes more work than %1 units")
                        .arg(qint64(WmfPicture::MaxDrawingWork)));
    picture.d_ = std::move(d);
    return {true, {}};
}

WmfReadResult LoadWmfFile(const QString& path, WmfPicture& picture)
{
    picture = WmfPicture();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {false, QStringLiteral("\"%1\" does not exist").arg(shown)};
    if (!info.isFile())
        return {false, QStringLiteral("\"%1\" is not a file").arg(shown)};
    if (info.size() > WmfPicture::MaxFileBytes)
        return {false, QStringLiteral("\"%1\" is larger than %2 bytes").arg(shown).arg(WmfPicture::MaxFileBytes)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("cannot read \"%1\": %2").arg(shown, file.errorString())};
    // Reading one byte past the limit means a file that has grown since its size was checked is
    // refused by ReadWmf instead of being cut short.
    const QByteArray data = file.read(WmfPicture::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("cannot read \"%1\": %2").arg(shown, file.errorString())};
    WmfReadResult result = ReadWmf(data, picture);
    if (!result.ok)
        result.error = QStringLiteral("\"%1\": %2").arg(shown, result.error);
    return result;
}

}  // namespace zorv
