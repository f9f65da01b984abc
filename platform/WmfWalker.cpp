/*
 * Decodes a picture's records in order, turning each one into a change of the drawing state or a
 * primitive handed to a BackEnd. Walker keeps one DrawState that the state records change, a stack
 * of saved copies for SAVEDC and RESTOREDC, and an object table. Create records fill slots in that
 * table, and SELECTOBJECT copies a slot's pen, brush or font into the state. Window origin and
 * extent records rebuild the mapping from logical units into the target. Walk runs one Walker, and
 * the back end's done() can end the walk between records.
 */
#include "platform/WmfWalker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

#include "platform/WmfRecords.h"

namespace zorv::wmf {

namespace {

// The low word holds red in its low byte and green in its high byte; the high word's low byte is
// blue and its high byte is ignored. Example: low 0x34FF, high 0x0012 gives red 255, green 52,
// blue 18.
QColor colourRef(std::uint16_t low, std::uint16_t high)
{
    return QColor(low & 0xFF, (low >> 8) & 0xFF, high & 0xFF);
}

// Characters are packed two per word, low byte first, starting at word first; each byte is taken
// as a Latin-1 code. Example: count 3 reads the low, high and low bytes of words first and
// first+1. Word indexes are not checked against p's size.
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

// Word 0 is the style, word 1 the width (its sign dropped), and words 3 and 4 the colour. A width
// of 0 gives a cosmetic pen. Example: style 0x2101 gives a dash line, square cap and miter join.
QPen makePen(const std::vector<std::uint16_t>& p)
{
    const std::uint16_t style = p[0];
    const int width = std::abs(s16(p[1]));
    QPen pen(colourRef(p[3], p[4]));
    pen.setWidthF(width);
    pen.setCosmetic(width == 0);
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

// Style 0 is solid. Style 2 is hatched, with word 3 indexing the six patterns below; an index past
// them falls back to solid. Any other style gives no brush.
QBrush makeBrush(const std::vector<std::uint16_t>& p)
{
    const QColor colour = colourRef(p[1], p[2]);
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

// A positive height means a cell height. Zero becomes 12, and the magnitude is capped so that
// -32768 gives 32767. A weight of zero or less is Normal; any other weight is clamped to 1..1000.
FontObject makeFont(const std::vector<std::uint16_t>& p)
{
    FontObject f;
    const int height = s16(p[0]);
    f.cellHeight = height > 0;
    f.height = height == 0 ? 12 : std::min(std::abs(height), 32767);
    f.escapement = s16(p[2]);
    const int weight = s16(p[4]);
    const std::uint16_t italicUnderline = p[5];
    const std::uint16_t strikeCharset = p[6];
    // The face name: up to 32 bytes after the 18 fixed ones, ended by a zero byte.
    QString face;
    // The face starts at word 9, two bytes per word, and stops at the first zero byte, at 32
    // characters or at the end of the words.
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
    f.font = QFont(face.isEmpty() ? QStringLiteral("Arial") : face);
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
    // Dividing by the radii gives the ellipse's parameter rather than the geometric angle, and y
    // is negated so that angles run counter-clockwise on a y-down page. Example: rect
    // (0,0,200,100) and point (200,0) give atan2(1,1) = 45°, not 26.6°. A zero radius yields 0.
    const QPointF c = rect.center();
    const double rx = rect.width() / 2.0;
    const double ry = rect.height() / 2.0;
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
    // Normalizing means swapped sides still give a positive width and height.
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

// Separate wrapper types let the variant tell a pen from a brush. The monostate fills a slot for
// objects that are created but not drawn, so later slot indices match the picture's.
struct PenObject {
    QPen pen;
};
struct BrushObject {
    QBrush brush;
};
using Object = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

class Walker {
public:
    // The object table starts with objectSlots free slots. The window starts as the frame, so the
    // frame fills the target, and the clip starts as the target; updateMapping must follow.
    Walker(const WmfPicture::Data& data, const QRectF& target, BackEnd& back)
        : data_(data), target_(target), back_(back), objects_(std::size_t(data.objectSlots))
    {
        state_.windowOrigin = data.frame.topLeft();
        state_.windowExtent = data.frame.size();
        state_.clip = target.normalized();
        updateMapping();
    }

    bool walk()
    {
        const std::size_t n = data_.records.size();
        for (std::size_t i = 0; i < n; ++i) {
            // done() is not asked before the first record. A true answer ends the walk, and walk
            // then returns false.
            if (i > 0 && back_.done())
                return false;
            walkRecord(data_.records[i]);
        }
        return true;
    }

private:
    // Maps the window origin onto the target's top-left and the extent onto its size. Example:
    // origin (0,0), extent (1000,500), target (10,20,200,100) give a scale of 0.2, so (1000,500)
    // lands at (210,120). A negative extent flips that axis. A degenerate window gets a zero
    // scale.
    void updateMapping()
    {
        const QSizeF ext = state_.windowExtent;
        QTransform t;
        if (state_.degenerate()) {
            t.scale(0, 0);
        } else {
            t.translate(target_.left(), target_.top());
            t.scale(target_.width() / ext.width(), target_.height() / ext.height());
            t.translate(-state_.windowOrigin.x(), -state_.windowOrigin.y());
        }
        state_.mapping = t;
    }

    // Whether a primitive drawn now can show: the window maps onto something and the clip is
    // not empty.
    bool drawable() const { return !state_.degenerate() && !state_.clip.isEmpty(); }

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
        const QString face = font.font.family();
        if (std::find(faces_.begin(), faces_.end(), face) != faces_.end())
            return font;
        if (faces_.size() < MaxFaces) {
            faces_.push_back(face);
            return font;
        }
        // The replacement face is not added to faces_.
        font.font.setFamily(QStringLiteral("Arial"));
        return font;
    }

    void select(std::uint16_t index)
    {
        // A free slot or an out-of-range index is ignored, as is a placeholder slot. The selected
        // object is copied into the state, so deleting its slot later leaves the state unchanged.
        if (index >= objects_.size() || !objects_[index])
            return;
        const Object& o = *objects_[index];
        if (const auto* pen = std::get_if<PenObject>(&o))
            state_.pen = pen->pen;
        else if (const auto* brush = std::get_if<BrushObject>(&o))
            state_.brush = brush->brush;
        else if (const auto* font = std::get_if<FontObject>(&o))
            state_.font = *font;
    }

    void text(double x, double y, const QString& text)
    {
        if (text.isEmpty() || state_.degenerate())
            return;
        // With bit 0 set, the text starts at the current point, x and y are ignored, and the text
        // is still measured under an empty clip so the current point can advance. The advance is
        // subtracted when bits 1-2 equal 0x0002.
        const bool updateCurrent = (state_.textAlign & 0x0001) != 0;
        const QPointF at = updateCurrent ? state_.current : QPointF(x, y);
        if (state_.clip.isEmpty() && !updateCurrent)
            return;
        const double width = back_.text(state_, at, text);
        if (updateCurrent)
            state_.current.setX(state_.current.x() + ((state_.textAlign & 0x0006) == 0x0002 ? -width : width));
    }

    void arc(const WmfPicture::Record& r)
    {
        const std::vector<std::uint16_t>& p = r.params;
        // The words are end y, end x, start y, start x, then the box. The span runs
        // counter-clockwise and is made positive: start 90° and end 0° give -90 + 360 = 270, and
        // equal angles give a full 360.
        const QPointF end(s16(p[1]), s16(p[0]));
        const QPointF start(s16(p[3]), s16(p[2]));
        const QRectF box = boxFrom(p, 4);
        const double a0 = radialAngle(box, start);
        double span = radialAngle(box, end) - a0;
        if (span <= 0)
            span += 360;
        const ArcKind kind = r.function == ARC ? ArcKind::Arc : r.function == PIE ? ArcKind::Pie : ArcKind::Chord;
        back_.arc(state_, kind, box, a0, span);
    }

    void walkRecord(const WmfPicture::Record& r)
    {
        const std::vector<std::uint16_t>& p = r.params;
        switch (r.function) {
        case SAVEDC:
            // Saves past MaxSavedStates are dropped.
            if (stack_.size() < std::size_t(WmfPicture::MaxSavedStates))
                stack_.push_back(state_);
            break;
        case RESTOREDC: {
            const int n = s16(p[0]);
            // Negative: that many states back; positive: the state of that number.
            int pops = n < 0 ? -n : int(stack_.size()) - n + 1;
            if (pops <= 0 || pops > int(stack_.size()))
                break;
            while (pops-- > 0) {
                state_ = stack_.back();
                stack_.pop_back();
            }
            break;
        }
        // Only mode 2 is opaque.
        case SETBKMODE: state_.opaqueBack = p[0] == 2; break;
        case SETPOLYFILLMODE: state_.fillRule = p[0] == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case SETTEXTALIGN: state_.textAlign = p[0]; break;
        case SETBKCOLOR: state_.backColour = colourRef(p[0], p[1]); break;
        case SETTEXTCOLOR: state_.textColour = colourRef(p[0], p[1]); break;
        case SETWINDOWORG:
            // Point records hold y before x.
            state_.windowOrigin = QPointF(s16(p[1]), s16(p[0]));
            updateMapping();
            break;
        case SETWINDOWEXT:
            state_.windowExtent = QSizeF(s16(p[1]), s16(p[0]));
            updateMapping();
            break;
        case MOVETO: state_.current = QPointF(s16(p[1]), s16(p[0])); break;
        case LINETO: {
            const QPointF to(s16(p[1]), s16(p[0]));
            if (drawable())
                back_.line(state_, state_.current, to);
            // The current point moves even when nothing is drawn.
            state_.current = to;
            break;
        }
        case CREATEPENINDIRECT: addObject(PenObject{makePen(p)}); break;
        case CREATEBRUSHINDIRECT: addObject(BrushObject{makeBrush(p)}); break;
        case CREATEFONTINDIRECT: addObject(boundedFace(makeFont(p))); break;
        case CREATEPALETTE:
        case DIBCREATEPATTERNBRUSH:
        case CREATEPATTERNBRUSH:
        // These objects still take a slot so that later indices stay aligned.
        case CREATEREGION: addObject(std::monostate{}); break;
        case SELECTOBJECT: select(p[0]); break;
        case DELETEOBJECT:
            if (p[0] < objects_.size())
                objects_[p[0]].reset();
            break;
        case INTERSECTCLIPRECT:
            if (!state_.degenerate())
                state_.clip = state_.clip & state_.mapping.mapRect(boxFrom(p, 0));
            break;
        case POLYGON:
        case POLYLINE: {
            if (!drawable())
                break;
            // Word 0 is the point count, and the points start at word 1.
            const QPolygonF points = pointsFrom(p, 1, s16(p[0]));
            if (r.function == POLYGON)
                back_.polygon(state_, points);
            else
                back_.polyline(state_, points);
            break;
        }
        case POLYPOLYGON: {
            if (!drawable())
                break;
            const int polygons = s16(p[0]);
            // Word 0 is the polygon count, followed by one point count per polygon and then all
            // the points. Example: counts 3 and 4 sit at words 1 and 2, the first polygon at word
            // 3 and the second at word 9.
            std::size_t at = 1 + std::size_t(polygons);
            std::vector<QPolygonF> all;
            all.reserve(std::size_t(polygons));
            for (int i = 0; i < polygons; ++i) {
                const int n = s16(p[1 + i]);
                QPolygonF points = pointsFrom(p, at, n);
                if (!points.isEmpty()) {
                    // Each non-empty polygon is closed by repeating its first point, as
                    // BackEnd::polyPolygon expects.
                    points << points.first();
                    all.push_back(std::move(points));
                }
                at += 2 * std::size_t(n);
            }
            back_.polyPolygon(state_, all);
            break;
        }
        case RECTANGLE:
            if (drawable())
                back_.rectangle(state_, boxFrom(p, 0));
            break;
        case ELLIPSE:
            if (drawable())
                back_.ellipse(state_, boxFrom(p, 0));
            break;
        case ROUNDRECT:
            if (drawable())
                back_.roundedRectangle(state_, boxFrom(p, 2), std::abs(s16(p[1])) / 2.0, std::abs(s16(p[0])) / 2.0);
            break;
        case ARC:
        case PIE:
        case CHORD:
            if (drawable())
                arc(r);
            break;
        case TEXTOUT: {
            const int n = s16(p[0]);
            // The string fills (n+1)/2 words, followed by y and then x. Example: n = 5 uses words
            // 1-3, so y is at word 4 and x at word 5.
            const std::size_t after = 1 + (std::size_t(n) + 1) / 2;
            text(s16(p[after + 1]), s16(p[after]), latin1Text(p, 1, n));
            break;
        }
        case EXTTEXTOUT: {
            const int n = s16(p[2]);
            // Option bit 0x0002 or 0x0004 puts a four-word rectangle before the text, so the text
            // starts at word 8 instead of 4. Only 0x0002 fills the rectangle, which is read left,
            // top, right, bottom, unlike boxFrom.
            const bool hasRect = (p[3] & 0x0006) != 0;
            if (hasRect && (p[3] & 0x0002) && drawable()) {
                // An opaque text box: its rectangle filled with the background colour.
                const QRectF box(QPointF(s16(p[4]), s16(p[5])), QPointF(s16(p[6]), s16(p[7])));
                back_.opaqueBox(state_, box.normalized());
            }
            text(s16(p[1]), s16(p[0]), latin1Text(p, hasRect ? 8 : 4, n));
            break;
        }
        default: break;
        }
    }

    // Held by reference, so the data must outlive the walker, which Walk's temporary does.
    const WmfPicture::Data& data_;
    const QRectF target_;
    BackEnd& back_;
    DrawState state_;
    // Each entry is a whole DrawState, including its mapping and clip.
    std::vector<DrawState> stack_;
    std::vector<std::optional<Object>> objects_;  // an empty slot is free
    static constexpr std::size_t MaxFaces = 16;
    std::vector<QString> faces_;
};

}  // namespace

bool Walk(const WmfPicture::Data& picture, const QRectF& target, BackEnd& back)
{
    // Returns walk()'s result, which is false when the back end ended it early.
    return Walker(picture, target, back).walk();
}

}  // namespace zorv::wmf
