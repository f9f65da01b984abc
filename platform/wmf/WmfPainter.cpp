#include "platform/wmf/WmfPainter.h"

#include <QPainterPath>

namespace zorv::wmf {

namespace {

// Adds the points to the path as QPainterPath::addPolygon does (a move to the first, a line to
// each of the others), a step a point; false once the deadline passed.
bool addPoints(QPainterPath& path, std::span<const QPointF> points, Steps& steps)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!steps.take(StepsOf::Point))
            return false;
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
    return true;
}

// The polygons as one path; empty once the deadline passed.
QPainterPath pathOf(const std::vector<QPolygonF>& polygons, Steps& steps, Qt::FillRule rule = Qt::OddEvenFill)
{
    QPainterPath path;
    path.setFillRule(rule);
    for (const QPolygonF& points : polygons)
        if (!addPoints(path, std::span<const QPointF>(points.constData(), std::size_t(points.size())), steps))
            return {};
    return path;
}

// The polygons stored flat, each closed (drawn back to its first point), as one path; empty once
// the deadline passed.
QPainterPath pathOf(const PolyPolygon& polygons, Qt::FillRule rule, Steps& steps)
{
    QPainterPath path;
    path.setFillRule(rule);
    path.reserve(int(std::min<std::size_t>(polygons.points.size() + polygons.sizes.size(), 1 << 24)));
    std::size_t at = 0;
    for (const std::uint32_t size : polygons.sizes) {
        const std::span<const QPointF> polygon = std::span(polygons.points).subspan(at, size);
        at += size;
        if (!addPoints(path, polygon, steps))
            return {};
        path.lineTo(polygon.front());
    }
    return path;
}

class PainterBackEnd : public BackEnd {
public:
    PainterBackEnd(QPainter& painter, const QRectF& target, Steps& steps)
        : p_(painter), base_(painter.worldTransform()), steps_(steps)
    {
        p_.save();
        clipTo(target.normalized());
    }

    ~PainterBackEnd() override
    {
        p_.restore();
        p_.restore();
    }

    void style(const Style& s, unsigned changes) override
    {
        if (changes & ClipChange) {
            p_.restore();
            clipTo(s.clip);
        }
        if (changes & MappingChange)
            p_.setWorldTransform(s.mapping * base_);
        if (changes & PenChange)
            p_.setPen(s.pen);
        if (changes & BrushChange)
            p_.setBrush(s.brush);
        if (changes & BackgroundChange) {
            p_.setBackground(s.background);
            p_.setBackgroundMode(s.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        }
        background_ = s.background;
    }

    void line(const QPointF& from, const QPointF& to) override
    {
        p_.drawLine(from, to);
    }
    void polyline(const QPolygonF& points) override
    {
        p_.drawPolyline(points);
    }
    void polygon(const QPolygonF& points, Qt::FillRule rule) override
    {
        p_.drawPolygon(points, rule);
    }
    void polyPolygon(const PolyPolygon& polygons, Qt::FillRule rule) override
    {
        const QPainterPath path = pathOf(polygons, rule, steps_);
        if (!steps_.late())
            p_.drawPath(path);
    }
    void rectangle(const QRectF& box) override
    {
        p_.drawRect(box);
    }
    void ellipse(const QRectF& box) override
    {
        p_.drawEllipse(box);
    }
    void roundedRectangle(const QRectF& box, double rx, double ry) override
    {
        p_.drawRoundedRect(box, rx, ry);
    }
    void arc(const Arc& a) override
    {
        QPainterPath path;
        if (a.kind == ArcKind::Arc) {
            path.arcMoveTo(a.box, a.start);
            path.arcTo(a.box, a.start, a.span);
            p_.strokePath(path, p_.pen());
            return;
        }
        if (a.kind == ArcKind::Pie) {
            path.moveTo(a.box.center());
            path.arcTo(a.box, a.start, a.span);
        } else {
            path.arcMoveTo(a.box, a.start);
            path.arcTo(a.box, a.start, a.span);
        }
        path.closeSubpath();
        p_.drawPath(path);
    }
    void cut(const CutShape& shape) override
    {
        if (!shape.fill.empty()) {
            const QPainterPath fill = pathOf(shape.fill, steps_, shape.rule);
            if (steps_.late())
                return;
            p_.fillPath(fill, p_.brush());
        }
        std::size_t at = 0;
        for (const std::uint32_t size : shape.strokes.sizes) {
            QPainterPath path;
            if (!addPoints(path, shape.strokes.piece(at, size), steps_))
                return;
            at += size;
            p_.strokePath(path, p_.pen());
        }
    }
    void ground(const QRectF& box) override
    {
        p_.fillRect(box, background_);
    }
    void ground(const std::vector<QPolygonF>& cut) override
    {
        const QPainterPath path = pathOf(cut, steps_);
        if (!steps_.late())
            p_.fillPath(path, background_);
    }

    void text(const TextRun& run) override
    {
        p_.save();
        p_.translate(run.at.x(), run.at.y());
        if (run.angle != 0)
            p_.rotate(-run.angle);
        if (run.scale != 1)
            p_.scale(run.scale, run.scale);
        p_.setFont(*run.font);
        if (run.ground)
            p_.fillRect(run.box, background_);
        if (!run.groundCut.empty())
            p_.fillPath(pathOf(run.groundCut, steps_), background_);
        if (run.glyphs) {
            // Its ground is filled above, cut to the visible part: a device that describes the
            // drawing would fill the whole box again in the opaque mode.
            p_.setBackgroundMode(Qt::TransparentMode);
            p_.setPen(run.colour);
            p_.drawText(run.origin, run.text);
        } else {
            // Under a strongly stretched or extreme mapping the text is drawn as outlines: the
            // glyph cache is not made for such glyphs.
            p_.fillPath(run.outline, run.colour);
        }
        p_.restore();
    }

private:
    // The clip in a painter state of its own over the caller's: replacing it restores that state
    // (the caller's clip) and intersects the new rectangle once.
    void clipTo(const QRectF& clip)
    {
        p_.save();
        p_.setClipRect(clip, Qt::IntersectClip);
    }

    QPainter& p_;
    const QTransform base_;
    Steps& steps_;
    QColor background_;
};

}  // namespace

bool Play(QPainter& painter, const PictureData& picture, FontCache& fonts, const QRectF& target,
          const Deadline& deadline)
{
    const Device device = Device::of(painter);
    Steps steps(deadline);
    PainterBackEnd back(painter, target, steps);
    return Walk(picture, fonts, target, device, back, steps) == WalkEnd::Whole;
}

}  // namespace zorv::wmf
