/*
 * Turns a record's function and parameter words into one typed Record. Decode first checks the
 * word count against minimumWords, which also says which functions are skipped outright.
 * decodeKnown then picks a reader per kind for colours, points, boxes, pens, brushes, fonts, arcs
 * and text, checking each variable-length part against the record's size before reading it.
 * Poly-polygon points each take a step from the caller's Steps, so a huge record can be given up
 * at the deadline. TextAlign::fromBits reads the alignment word, and CreatesObject tells the
 * reader which records take an object-table slot.
 */
#include "platform/wmf/WmfRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorv::wmf {

namespace {

// The parameter words a known record needs at least; -1 for records read and skipped.
int minimumWords(std::uint16_t function)
{
    // The minimum covers every fixed word decodeKnown reads without further checks; e.g.
    // CREATEFONTINDIRECT needs 9 words, since fontAt reads words 0 to 6 and the face starts at
    // word 9.
    switch (function) {
    case SAVEDC:
    case CREATEPALETTE:
    case DIBCREATEPATTERNBRUSH:
    case CREATEPATTERNBRUSH:
    case CREATEREGION: return 0;
    case SETBKMODE:
    case SETMAPMODE:
    case SETROP2:
    case SETPOLYFILLMODE:
    case RESTOREDC:
    case SELECTOBJECT:
    case SETTEXTALIGN:
    case DELETEOBJECT:
    case POLYGON:
    case POLYLINE:
    case TEXTOUT:
    case POLYPOLYGON: return 1;
    case SETBKCOLOR:
    case SETTEXTCOLOR:
    case SETWINDOWORG:
    case SETWINDOWEXT:
    case LINETO:
    case MOVETO: return 2;
    case CREATEBRUSHINDIRECT:
    case INTERSECTCLIPRECT:
    case ELLIPSE:
    case RECTANGLE:
    case EXTTEXTOUT: return 4;
    case CREATEPENINDIRECT: return 5;
    case ROUNDRECT: return 6;
    case ARC:
    case PIE:
    case CHORD: return 8;
    case CREATEFONTINDIRECT: return 9;
    // -1 makes Decode return an empty result with no error, so the reader drops the record without
    // failing.
    default: return -1;
    }
}

// Red is the first word's low byte, green its high byte, blue the second word's low byte: words
// 0x3412, 0x0056 give red 0x12, green 0x34, blue 0x56.
QColor colourRef(const Words& p, std::size_t at)
{
    const std::uint16_t low = p[at], high = p[at + 1];
    return QColor(low & 0xFF, (low >> 8) & 0xFF, high & 0xFF);
}

QPointF pointAt(const Words& p, std::size_t at)
{
    // y, x
    return QPointF(p.s16(at + 1), p.s16(at));
}

// normalized swaps the corners where needed, so left 10 and right 0 give x 0 and width 10.
QRectF boxAt(const Words& p, std::size_t at)
{
    // bottom, right, top, left
    return QRectF(QPointF(p.s16(at + 3), p.s16(at + 2)), QPointF(p.s16(at + 1), p.s16(at))).normalized();
}

// count points of x, y pairs from word at, appended to points, a step each; false once the steps
// say the deadline passed.
bool appendPoints(const Words& p, std::size_t at, std::size_t count, std::vector<QPointF>& points, Steps* steps)
{
    for (std::size_t i = 0; i < count; ++i) {
        // steps may be null, and then no step is taken.
        if (steps && !steps->take(StepsOf::Point))
            return false;
        points.emplace_back(p.s16(at + 2 * i), p.s16(at + 2 * i + 1));
    }
    return true;
}

// count points of x, y pairs from word at.
QPolygonF pointsAt(const Words& p, std::size_t at, int count)
{
    // Unlike appendPoints this takes no steps; the caller has already checked that count points
    // fit.
    QPolygonF polygon;
    polygon.reserve(count);
    for (std::size_t i = 0; i < std::size_t(count); ++i)
        polygon << QPointF(p.s16(at + 2 * i), p.s16(at + 2 * i + 1));
    return polygon;
}

// Whether count characters starting at word first lie within the record.
bool textFits(const Words& p, std::size_t first, int count)
{
    // Characters are one byte each, padded to whole words: 5 characters from word 1 need words 1
    // to 3, so size at least 4. A negative count never fits.
    return count >= 0 && first + (std::size_t(count) + 1) / 2 <= p.size();
}

CreatePen penAt(const Words& p)
{
    // Style in the low four bits, cap in bits 8 to 11, join in bits 12 to 15; any unlisted value
    // keeps solid, round, round. Width is word 1 made non-negative, colour words 3 and 4; word 2
    // is not read.
    const std::uint16_t style = p[0];
    CreatePen pen{Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin, std::abs(p.s16(1)), colourRef(p, 3)};
    switch (style & 0x0F) {
    case 1: pen.style = Qt::DashLine; break;
    case 2: pen.style = Qt::DotLine; break;
    case 3: pen.style = Qt::DashDotLine; break;
    case 4: pen.style = Qt::DashDotDotLine; break;
    case 5: pen.style = Qt::NoPen; break;
    default: break;
    }
    switch (style & 0x0F00) {
    case 0x0100: pen.cap = Qt::SquareCap; break;
    case 0x0200: pen.cap = Qt::FlatCap; break;
    default: break;
    }
    switch (style & 0xF000) {
    case 0x1000: pen.join = Qt::BevelJoin; break;
    case 0x2000: pen.join = Qt::MiterJoin; break;
    default: break;
    }
    return pen;
}

CreateBrush brushAt(const Words& p)
{
    // Word 0 is the style and word 3 the hatch index; an index past the six known hatches gives a
    // solid brush, and any style other than 0 or 2 gives no brush.
    const QColor colour = colourRef(p, 1);
    switch (p[0]) {
    case 0: return {Qt::SolidPattern, colour};
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const std::uint16_t hatch = p[3];
        return {hatch < std::size(hatches) ? hatches[hatch] : Qt::SolidPattern, colour};
    }
    default: return {Qt::NoBrush, colour};
    }
}

CreateFont fontAt(const Words& p)
{
    // Height 0 becomes 12; -16 gives 16 with cellHeight false, 16 gives 16 with cellHeight true,
    // and -32768 clamps to 32767. A weight below 1 becomes 0 and one above 1000 becomes 1000.
    const int height = p.s16(0);
    const int weight = p.s16(4);
    CreateFont f{height == 0 ? 12 : std::min(std::abs(height), 32767),
                 height > 0,
                 p.s16(2),
                 weight <= 0 ? 0 : std::min(weight, 1000),
                 (p[5] & 0xFF) != 0,
                 (p[5] >> 8) != 0,
                 (p[6] & 0xFF) != 0,
                 // The face name: up to 32 bytes after the 18 fixed ones, ended by a zero byte.
                 p.latin1UpToZero(9, 32)};
    return f;
}

// The angle of the radial through point on the ellipse of box, in degrees counter-clockwise from
// three o'clock as the ellipse's own parameter.
double radialAngle(const QRectF& box, const QPointF& point)
{
    // Dividing by the radii maps the ellipse to a unit circle, and y is negated since it grows
    // downward: in the box 0,0 to 100,100, point 100,50 is 0 degrees and 50,0 is 90. A degenerate
    // box gives 0.
    const QPointF c = box.center();
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    if (rx == 0 || ry == 0)
        return 0;
    return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

Arc arcAt(const Words& p, ArcKind kind)
{
    // The record's words hold the end point first, then the start point, then the box.
    const QPointF end = pointAt(p, 0);
    const QPointF start = pointAt(p, 2);
    const QRectF box = boxAt(p, 4);
    const double a0 = radialAngle(box, start);
    double span = radialAngle(box, end) - a0;
    // An end at or before the start wraps: start 90 and end 0 give span 270, and equal points give
    // a full 360.
    if (span <= 0)
        span += 360;
    return {kind, box, a0, span};
}

Decoded fail(const QString& why)
{
    return {std::nullopt, why};
}

Decoded decodeKnown(std::uint16_t function, const Words& p, Steps* steps)
{
    switch (function) {
    case SAVEDC: return {SaveState{}, {}};
    case RESTOREDC: return {RestoreState{p.s16(0)}, {}};
    case SETBKMODE: return {SetBackgroundMode{p[0] == 2}, {}};
    case SETPOLYFILLMODE: return {SetFillMode{p[0] == 2 ? Qt::WindingFill : Qt::OddEvenFill}, {}};
    case SETTEXTALIGN: return {SetTextAlign{TextAlign::fromBits(p[0])}, {}};
    case SETBKCOLOR: return {SetBackgroundColour{colourRef(p, 0)}, {}};
    case SETTEXTCOLOR: return {SetTextColour{colourRef(p, 0)}, {}};
    case SETWINDOWORG: return {SetWindowOrigin{pointAt(p, 0)}, {}};
    // The extent's words are height then width, so word 1 is the width.
    case SETWINDOWEXT: return {SetWindowExtent{QSizeF(p.s16(1), p.s16(0))}, {}};
    case MOVETO: return {MoveTo{pointAt(p, 0)}, {}};
    case LINETO: return {LineTo{pointAt(p, 0)}, {}};
    case CREATEPENINDIRECT: return {penAt(p), {}};
    case CREATEBRUSHINDIRECT: return {brushAt(p), {}};
    case CREATEFONTINDIRECT: return {fontAt(p), {}};
    case CREATEPALETTE:
    case DIBCREATEPATTERNBRUSH:
    case CREATEPATTERNBRUSH:
    case CREATEREGION: return {CreateOther{}, {}};
    case SELECTOBJECT: return {SelectObject{p[0]}, {}};
    case DELETEOBJECT: return {DeleteObject{p[0]}, {}};
    case INTERSECTCLIPRECT: return {IntersectClip{boxAt(p, 0)}, {}};
    case POLYGON:
    case POLYLINE: {
        // n points need 1 + 2n words: 3 points need 7. A negative count is refused.
        const int n = p.s16(0);
        if (n < 0 || p.size() < 1 + 2 * std::size_t(n))
            return fail(QStringLiteral("a polygon's points run past its record"));
        QPolygonF points = pointsAt(p, 1, n);
        if (function == POLYGON)
            return {Polygon{std::move(points)}, {}};
        return {Polyline{std::move(points)}, {}};
    }
    case POLYPOLYGON: {
        // The counts follow the polygon number and all points follow the counts: counts 3 and 4
        // need 1 + 2 + 14 = 17 words.
        const int polygons = p.s16(0);
        if (polygons < 0 || p.size() < 1 + std::size_t(polygons))
            return fail(QStringLiteral("a poly-polygon's counts run past its record"));
        std::size_t points = 0;
        for (std::size_t i = 0; i < std::size_t(polygons); ++i) {
            const int n = p.s16(1 + i);
            if (n < 0)
                return fail(QStringLiteral("a poly-polygon has a negative count"));
            points += std::size_t(n);
        }
        if (p.size() < 1 + std::size_t(polygons) + 2 * points)
            return fail(QStringLiteral("a poly-polygon's points run past its record"));
        PolyPolygon all;
        all.points.reserve(points);
        std::size_t at = 1 + std::size_t(polygons);
        for (std::size_t i = 0; i < std::size_t(polygons); ++i) {
            const std::size_t n = std::size_t(p.s16(1 + i));
            // An empty polygon adds neither a size entry nor points, so sizes holds no zero.
            if (n > 0)
                all.sizes.push_back(std::uint32_t(n));
            if (!appendPoints(p, at, n, all.points, steps))
                return {};
            at += 2 * n;
        }
        return {std::move(all), {}};
    }
    case RECTANGLE: return {Rectangle{boxAt(p, 0)}, {}};
    case ELLIPSE: return {Ellipse{boxAt(p, 0)}, {}};
    // Word 1 gives rx and word 0 gives ry, each made non-negative and halved; the box starts at
    // word 2.
    case ROUNDRECT: return {RoundedRectangle{boxAt(p, 2), std::abs(p.s16(1)) / 2.0, std::abs(p.s16(0)) / 2.0}, {}};
    case ARC: return {arcAt(p, ArcKind::Arc), {}};
    case PIE: return {arcAt(p, ArcKind::Pie), {}};
    case CHORD: return {arcAt(p, ArcKind::Chord), {}};
    case TEXTOUT: {
        const int n = p.s16(0);
        // after is the word past the padded text, where y then x of the point sit: 5 characters
        // give after 4, so 6 words are needed.
        const std::size_t after = 1 + (std::size_t(std::max(n, 0)) + 1) / 2;
        if (!textFits(p, 1, n) || p.size() < after + 2)
            return fail(QStringLiteral("a text runs past its record"));
        return {Text{pointAt(p, after), p.latin1(1, std::size_t(n)), std::nullopt}, {}};
    }
    case EXTTEXTOUT: {
        // Words 0 and 1 hold the point, 2 the count, 3 the options. When either bit of 0x0006 is
        // set, words 4 to 7 hold a box and the text starts at word 8; the textFits check then also
        // proves those box words exist.
        const int n = p.s16(2);
        const std::uint16_t options = p[3];
        const bool hasBox = (options & 0x0006) != 0;
        const std::size_t first = hasBox ? 8 : 4;
        if (!textFits(p, first, n))
            return fail(QStringLiteral("a text runs past its record"));
        Text text{pointAt(p, 0), p.latin1(first, std::size_t(n)), std::nullopt};
        // An opaque text box: its rectangle filled with the background colour.
        if (options & 0x0002)
            text.ground = QRectF(QPointF(p.s16(4), p.s16(5)), QPointF(p.s16(6), p.s16(7))).normalized();
        return {std::move(text), {}};
    }
    // The map mode and the raster operation get their one word checked but decode to Ignored.
    case SETMAPMODE:
    case SETROP2:
    default: return {Ignored{}, {}};
    }
}

}  // namespace

namespace {

// The text alignment word's bits.
enum AlignBits : std::uint16_t {
    UpdateCurrentBit = 0x0001,  // TA_UPDATECP
    HorizontalBits = 0x0006,    // of which TA_RIGHT and TA_CENTER; neither is TA_LEFT
    RightBits = 0x0002,
    CentreBits = 0x0006,
    VerticalBits = 0x0018,  // of which TA_BOTTOM and TA_BASELINE; neither is TA_TOP
    BottomBits = 0x0008,
    BaselineBits = 0x0018,
};

}  // namespace

// Each field is read through its own mask, so other bits in the word change nothing.
TextAlign TextAlign::fromBits(std::uint16_t bits)
{
    TextAlign a;
    a.updateCurrent = (bits & UpdateCurrentBit) != 0;
    switch (bits & HorizontalBits) {
    case RightBits: a.horizontal = Right; break;
    case CentreBits: a.horizontal = Centre; break;
    // Any horizontal value other than right or centre, including none, is Left.
    default: a.horizontal = Left; break;
    }
    switch (bits & VerticalBits) {
    case BottomBits: a.vertical = Bottom; break;
    case BaselineBits: a.vertical = Baseline; break;
    default: a.vertical = Top; break;
    }
    return a;
}

bool CreatesObject(const Record& record)
{
    // All four creating kinds take a slot, CreateOther included, so skipped object kinds keep
    // later slot numbers where the file put them.
    return std::holds_alternative<CreatePen>(record) || std::holds_alternative<CreateBrush>(record)
           || std::holds_alternative<CreateFont>(record) || std::holds_alternative<CreateOther>(record);
}

Decoded Decode(std::uint16_t function, const Words& words, Steps* steps)
{
    const int minimum = minimumWords(function);
    if (minimum < 0)
        return {};
    // The reader fails the whole file on this error; the function is shown as four hex digits,
    // e.g. 0x0418.
    if (words.size() < std::size_t(minimum))
        return fail(QStringLiteral("a record 0x%1 is too short").arg(function, 4, 16, QLatin1Char('0')));
    return decodeKnown(function, words, steps);
}

}  // namespace zorv::wmf
