/*
 * Draws, on a QPainter, each primitive that the metafile walker hands over, and Play runs a whole
 * picture through Walk with this back end. PainterBackEnd saves the caller's painter state when it
 * is built, then pushes a second state that holds only the clip. apply() runs before every
 * primitive: it replaces that clip state when the walker's clip changes, and otherwise sends the
 * painter only the mapping, pen, brush or background that differ from what it has. The destructor
 * pops both states. done() lets the walker stop once the deadline has passed, and it reads the
 * clock only after something has been drawn.
 */
#include "platform/WmfPainter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zorv::wmf {

namespace {

class PainterBackEnd : public BackEnd {
public:
    // base_ is taken before anything changes. Each of the walker's mappings is composed onto it,
    // so the picture's coordinates end up inside the caller's world transform.
    PainterBackEnd(QPainter& painter, const QRectF& target, WmfPicture::DrawingClock::time_point deadline)
        : p_(painter), base_(painter.worldTransform()), deadline_(deadline)
    {
        // This outer save holds the caller's whole state. clipTo pushes the second state on top of
        // it.
        p_.save();
        clipTo(target.normalized());
    }

    // There are exactly two states to pop: the clip state, which clipTo pushes again after every
    // clip change, and the outer state saved in the constructor.
    ~PainterBackEnd() override
    {
        p_.restore();
        p_.restore();
    }

    void line(const DrawState& s, const QPointF& from, const QPointF& to) override
    {
        apply(s);
        p_.drawLine(from, to);
    }
    void polyline(const DrawState& s, const QPolygonF& points) override
    {
        apply(s);
        p_.drawPolyline(points);
    }
    void polygon(const DrawState& s, const QPolygonF& points) override
    {
        apply(s);
        p_.drawPolygon(points, s.fillRule);
    }
    void polyPolygon(const DrawState& s, const std::vector<QPolygonF>& polygons) override
    {
        apply(s);
        QPainterPath path;
        path.setFillRule(s.fillRule);
        for (const QPolygonF& points : polygons)
            path.addPolygon(points);
        p_.drawPath(path);
    }
    void rectangle(const DrawState& s, const QRectF& box) override
    {
        apply(s);
        p_.drawRect(box);
    }
    void ellipse(const DrawState& s, const QRectF& box) override
    {
        apply(s);
        p_.drawEllipse(box);
    }
    void roundedRectangle(const DrawState& s, const QRectF& box, double rx, double ry) override
    {
        apply(s);
        p_.drawRoundedRect(box, rx, ry);
    }
    // An Arc is only stroked and stays open. A Pie starts at the centre, so closing the subpath
    // draws both radii. A Chord starts on the arc, so closing joins the arc's two ends with a
    // straight line.
    void arc(const DrawState& s, ArcKind kind, const QRectF& box, double start, double span) override
    {
        apply(s);
        QPainterPath path;
        if (kind == ArcKind::Arc) {
            path.arcMoveTo(box, start);
            path.arcTo(box, start, span);
            p_.strokePath(path, p_.pen());
            return;
        }
        if (kind == ArcKind::Pie) {
            path.moveTo(box.center());
            path.arcTo(box, start, span);
        } else {
            path.arcMoveTo(box, start);
            path.arcTo(box, start, span);
        }
        path.closeSubpath();
        p_.drawPath(path);
    }
    void opaqueBox(const DrawState& s, const QRectF& box) override
    {
        apply(s);
        p_.fillRect(box, s.backColour);
    }

    // Returns the text's advance width at the pixel size chosen below, measured along the text
    // before any rotation.
    double text(const DrawState& s, const QPointF& at, const QString& text) override
    {
        apply(s);
        const FontObject& f = s.font;
        QFont font = f.font;
        int pixels = f.height;
        // For example, a cell height of 20 with a probe line height of 1150 at 1000 pixels gives
        // lround(20 * 1000 / 1150) = 17 pixels.
        if (f.cellHeight) {
            // The height given is the character cell; the em is that less the internal leading.
            QFont probe = font;
            probe.setPixelSize(1000);
            const QFontMetricsF m(probe);
            if (m.height() > 0)
                pixels = int(std::lround(f.height * 1000.0 / m.height()));
        }
        // The clamp keeps the pixel size between 1 and 32767, whatever the height or the probe
        // gave.
        font.setPixelSize(std::clamp(pixels, 1, 32767));
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        double dx = 0;
        switch (s.textAlign & 0x0006) {
        case 0x0002: dx = -width; break;      // right
        case 0x0006: dx = -width / 2; break;  // centre
        default: break;
        }
        double dy = 0;
        switch (s.textAlign & 0x0018) {
        case 0x0008: dy = -metrics.descent(); break;  // bottom
        case 0x0018: dy = 0; break;                   // baseline
        default: dy = metrics.ascent(); break;        // top
        }
        // The translation, rotation, font and text pen are made inside their own state. restore()
        // returns the painter to exactly what applied_ records, so the cache stays true.
        p_.save();
        p_.translate(at.x(), at.y());
        // An escapement of 900 tenths becomes rotate(-90): the sign turns the counter-clockwise
        // angle into Qt's clockwise degrees on a y-down device.
        if (f.escapement != 0)
            p_.rotate(-f.escapement / 10.0);
        p_.setFont(font);
        if (s.opaqueBack)
            p_.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), s.backColour);
        if (GlyphsDrawable(p_.worldTransform(), font.pixelSize())) {
            p_.setPen(s.textColour);
            p_.drawText(QPointF(dx, dy), text);
        } else {
            // Under a strongly stretched or extreme mapping the text is drawn as outlines: the
            // glyph cache is not made for such glyphs.
            QPainterPath outline;
            outline.addText(QPointF(dx, dy), font, text);
            p_.fillPath(outline, s.textColour);
        }
        p_.restore();
        return width;
    }

    // Past the deadline: the clock is read only after something was drawn since it was last read.
    bool done() const override
    {
        // When nothing has been drawn since the last check, the answer is false without reading
        // the clock.
        if (!drew_)
            return false;
        drew_ = false;
        return WmfPicture::DrawingClock::now() > deadline_;
    }

private:
    // The clip in a painter state of its own over the caller's: replacing it restores that state
    // (the caller's clip) and intersects the new rectangle once.
    void clipTo(const QRectF& clip)
    {
        p_.save();
        p_.setClipRect(clip, Qt::IntersectClip);
        clip_ = clip;
        applied_.reset();
    }

    void apply(const DrawState& s)
    {
        drew_ = true;
        // The restore pops only the clip state and brings back the caller's clip, so the new
        // rectangle is intersected with that clip once instead of with every earlier clip.
        if (s.clip != clip_) {
            p_.restore();
            clipTo(s.clip);
        }
        // After a clip change the restore has also brought back the outer state's transform, pen
        // and brush, so the whole state must be sent again.
        if (!applied_) {
            p_.setWorldTransform(s.mapping * base_);
            p_.setPen(s.pen);
            p_.setBrush(s.brush);
            p_.setBackground(s.backColour);
            p_.setBackgroundMode(s.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
            applied_ = s;
            return;
        }
        // From here on only the fields that differ from those last sent reach the painter.
        DrawState& a = *applied_;
        if (s.mapping != a.mapping) {
            p_.setWorldTransform(s.mapping * base_);
            a.mapping = s.mapping;
        }
        if (s.pen != a.pen) {
            p_.setPen(s.pen);
            a.pen = s.pen;
        }
        if (s.brush != a.brush) {
            p_.setBrush(s.brush);
            a.brush = s.brush;
        }
        if (s.backColour != a.backColour) {
            p_.setBackground(s.backColour);
            a.backColour = s.backColour;
        }
        if (s.opaqueBack != a.opaqueBack) {
            p_.setBackgroundMode(s.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
            a.opaqueBack = s.opaqueBack;
        }
    }

    QPainter& p_;
    const QTransform base_;
    const WmfPicture::DrawingClock::time_point deadline_;
    mutable bool drew_ = false;
    QRectF clip_;
    std::optional<DrawState> applied_;  // what the painter has now; none after the clip changed
};

}  // namespace

// sx and sy are the lengths of the transform's two row vectors. A NaN fails the !(x > 0) tests.
// For example, scale(3, 1) gives a ratio of 3, and 12 pixels under scale 50 would show 600 pixels;
// both are drawn as outlines.
bool GlyphsDrawable(const QTransform& t, int pixelSize)
{
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    if (!(sx > 0) || !(sy > 0) || sx / sy > 2 || sy / sx > 2)
        return false;
    const double shown = pixelSize * std::max(sx, sy);
    return shown >= 1 && shown <= 512;
}

bool Play(QPainter& painter, const WmfPicture::Data& picture, const QRectF& target,
          WmfPicture::DrawingClock::time_point deadline)
{
    // back's destructor runs after Walk returns, and that is what restores the painter's state.
    PainterBackEnd back(painter, target, deadline);
    return Walk(picture, target, back);
}

}  // namespace zorv::wmf
