#include "platform/WmfCounter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/WmfPainter.h"

namespace zorv::wmf {

Device Device::of(const QPainter& painter)
{
    Device d;
    // The engines that fill pixels; the others (a PDF or printed page, a recording) describe the
    // drawing.
    const QPaintEngine* engine = painter.paintEngine();
    switch (engine ? engine->type() : QPaintEngine::Raster) {
    case QPaintEngine::Raster:
    case QPaintEngine::X11:
    case QPaintEngine::Windows:
    case QPaintEngine::CoreGraphics:
    case QPaintEngine::OpenGL:
    case QPaintEngine::OpenGL2:
    case QPaintEngine::Direct3D: d.vector = false; break;
    default: d.vector = true; break;
    }
    d.toDevice = painter.combinedTransform();
    const QPaintDevice* device = painter.device();
    d.visible = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
    if (painter.hasClipping())
        d.visible &= d.toDevice.mapRect(painter.clipBoundingRect());
    return d;
}

Device Device::page(const QRectF& target)
{
    Device d;
    d.vector = true;
    d.anyDevice = true;
    d.visible = target.normalized();
    return d;
}

namespace {

// Weights, in units. A raster unit is a pixel filled; the other weights are what the element
// costs the device beyond its pixels.
struct Weights {
    double record;     // walked
    double primitive;  // handed to the painter
    double point;      // of a path
    double state;      // a pen, brush, mapping or background change set on the painter
    double clip;       // a clip change
    double text;       // a text run: its font looked up and its layout
    double character;  // a character shaped
    double outline;    // a character drawn as an outline (its path)
    double pattern;    // a fill with a hatched brush
    double dash;       // a line in a dashed pen
};

constexpr Weights RasterWeights{100, 40, 160, 20, 400, 8000, 160, 2400, 0, 0};
constexpr Weights VectorWeights{100, 400, 160, 200, 2000, 4000, 400, 20000, 8000, 2200};

// Raster terms, per pixel.
// A one-pixel pen is drawn smoothed pixel by pixel, at about eight times a filled pixel; a wider
// pen's outline is filled smoothed, at about six, and costs besides per pixel of its length.
constexpr double CosmeticPixelWork = 8;
constexpr double PenPixelWork = 6;
constexpr double WidePenLengthWork = 400;
// A pen thinner than a pixel that is not one pixel wide is drawn smoothed at a fraction of its
// width, at about 100 times a pixel of its length.
constexpr double ThinPenLengthWork = 100;
// A wider pen's outline is made and rasterised along the whole line, also where it is clipped
// away: per pixel of its length, per pixel of its width up to 64.
constexpr double PenOutlineWork = 1.5;
// A hatched brush fills a pixel at about eight times a solid one, and each change to one sets up
// its pattern.
constexpr double HatchPixelWork = 8;
constexpr double HatchChangeWork = 120000;
// A curve is flattened along its whole outline, also where it is clipped away.
constexpr double CurvePixelWork = 50;
// A glyph's pixels are blended at about four times a filled pixel.
constexpr double GlyphPixelWork = 4;
// A glyph's outline crosses each pixel row of its height about this many times.
constexpr double GlyphEdges = 32;
// Sorting the edges crossing a row, per edge pair.
constexpr double RowSortWork = 8;

class CounterBackEnd : public BackEnd {
public:
    CounterBackEnd(const Device& device, double limit)
        : device_(device), w_(device.vector ? VectorWeights : RasterWeights), limit_(limit)
    {
    }

    double work() const { return work_; }
    void add(double units) { work_ += units; }
    bool done() const override { return work_ > limit_; }

    void line(const DrawState& s, const QPointF& from, const QPointF& to) override
    {
        polyline(s, QPolygonF{from, to});
    }
    void polyline(const DrawState& s, const QPolygonF& points) override
    {
        begin(s);
        path(s, points, false, false);
    }
    void polygon(const DrawState& s, const QPolygonF& points) override
    {
        begin(s);
        path(s, points, true, true);
    }
    void polyPolygon(const DrawState& s, const std::vector<QPolygonF>& polygons) override
    {
        begin(s);
        // Filled as one path: a row crossed by the edges of every polygon sorts them all.
        PathWork all;
        for (const QPolygonF& points : polygons)
            all += pathWork(s, points, true);
        finish(s, all, true);
    }
    void rectangle(const DrawState& s, const QRectF& box) override
    {
        begin(s);
        shape(s, box, true, 5);
    }
    void ellipse(const DrawState& s, const QRectF& box) override
    {
        begin(s);
        shape(s, box, true, 13);
    }
    void roundedRectangle(const DrawState& s, const QRectF& box, double, double) override
    {
        begin(s);
        shape(s, box, true, 17);
    }
    void arc(const DrawState& s, ArcKind kind, const QRectF& box, double, double) override
    {
        begin(s);
        shape(s, box, kind != ArcKind::Arc, 15);
    }
    void opaqueBox(const DrawState& s, const QRectF& box) override
    {
        begin(s);
        add(w_.point * 5);
        if (!device_.vector)
            add(coveredArea(toDevice(s).mapRect(box)));
    }

    double text(const DrawState& s, const QPointF& at, const QString& text) override
    {
        begin(s);
        const QTransform m = toDevice(s);
        const double sx = std::hypot(m.m11(), m.m12());
        const double sy = std::hypot(m.m21(), m.m22());
        const double em = s.font.height * sy;
        const double wide = s.font.height * sx;
        const double characters = double(text.size());
        // Drawn as glyphs or, under an extreme mapping, as outlines.
        const bool glyphs = device_.anyDevice || GlyphsDrawable(m, s.font.height);
        add(w_.text + characters * (w_.character + (glyphs ? 0 : w_.outline)));
        const double advance = characters * s.font.height;
        if (device_.vector)
            return advance;
        // An outline glyph crosses the rows of its height; the box the characters fill is
        // counted (a character is at most about an em wide, a line 1.25 em high), and once more
        // for an opaque ground.
        add(characters * GlyphEdges * std::min(em, place_.height()));
        add(characters * GlyphPixelWork * std::min(em * wide, place_.width() * place_.height()));
        const double length = characters * wide;
        const double high = 1.25 * em;
        const QPointF p = m.map(at);
        QRectF box;
        const bool updatesCurrent = (s.textAlign & 0x0001) != 0;
        if (s.font.escapement != 0 || updatesCurrent || std::abs(m.m12()) > 0 || std::abs(m.m21()) > 0) {
            // Turned about its reference point, or drawn where the last text ended.
            const double reach = updatesCurrent ? 1e9 : length + high;
            box = QRectF(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach);
        } else {
            const int alignX = s.textAlign & 0x0006;
            const int alignY = s.textAlign & 0x0018;
            const double left = alignX == 2 ? -length : alignX == 6 ? -length / 2 : 0;
            const double top = alignY == 8 ? -high : alignY == 24 ? -em : 0;
            box = QRectF(p.x() + left, p.y() + top, length, high);
        }
        add(coveredArea(box) * (s.opaqueBack ? 3 : 2));
        return advance;
    }

private:
    QTransform toDevice(const DrawState& s) const { return s.mapping * device_.toDevice; }

    // What every primitive costs before its shape: the state and clip changes the painter is
    // given for it.
    void begin(const DrawState& s)
    {
        add(w_.primitive);
        if (!applied_ || s.clip != applied_->clip) {
            add(w_.clip);
            place_ = device_.visible & device_.toDevice.mapRect(s.clip);
            add(w_.state);
            if (!device_.vector && patterned(s) && (!applied_ || s.brush != applied_->brush))
                add(HatchChangeWork);
            applied_ = s;
            return;
        }
        DrawState& a = *applied_;
        if (s.mapping != a.mapping || s.pen != a.pen || s.brush != a.brush || s.backColour != a.backColour
            || s.opaqueBack != a.opaqueBack) {
            add(w_.state);
            if (!device_.vector && s.brush != a.brush && patterned(s))
                add(HatchChangeWork);
            a = s;
        }
    }

    bool patterned(const DrawState& s) const
    {
        const Qt::BrushStyle b = s.brush.style();
        return b != Qt::NoBrush && b != Qt::SolidPattern;
    }

    double scale(const DrawState& s) const
    {
        const QTransform m = toDevice(s);
        return std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
    }
    double penPixels(const DrawState& s) const { return std::max(1.0, s.pen.widthF() * scale(s)); }
    bool stroked(const DrawState& s) const { return s.pen.style() != Qt::NoPen; }
    bool cosmetic(const DrawState& s) const { return s.pen.widthF() == 0; }
    bool dashed(const DrawState& s) const { return s.pen.style() != Qt::SolidLine && s.pen.style() != Qt::NoPen; }
    bool filled(const DrawState& s) const { return s.brush.style() != Qt::NoBrush; }

    double coveredArea(const QRectF& box) const
    {
        const QRectF r = box.normalized() & place_;
        return r.isValid() ? r.width() * r.height() : 0;
    }

    // The length of the segment inside the place grown by margin (clipped as the painter does).
    double clippedLength(QPointF a, QPointF b, double margin) const
    {
        const QRectF box = place_.adjusted(-margin, -margin, margin, margin);
        double t0 = 0, t1 = 1;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
        for (int i = 0; i < 4; ++i) {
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
        return (std::abs(b.x() - a.x()) + std::abs(b.y() - a.y())) * inside / length + 1;
    }

    // The pixel rows a segment's edge crosses inside the place.
    double rowsCrossed(QPointF a, QPointF b) const
    {
        const double inside = clippedLength(a, b, 0);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (inside <= 0 || length <= 0)
            return 0;
        return std::abs(b.y() - a.y()) * inside / length + 1;
    }

    // Filling an outline of so many cells whose edges cross so many rows, over so many rows: a
    // rasteriser visits each cell, and keeps the edges crossing each row in order, so a row
    // crossed n times costs about n squared.
    static double fillWork(double cells, double crossings, double rows)
    {
        return cells + RowSortWork * crossings * crossings / std::max(rows, 1.0);
    }
    double fillPixelWork(const DrawState& s) const { return patterned(s) ? HatchPixelWork : 1; }

    QRectF rowsBox(const QRectF& box) const { return box.normalized() & place_; }

    struct PathWork {
        double points = 0;
        double cells = 0;
        double crossings = 0;
        double length = 0;  // inside the place
        double full = 0;    // the whole of it
        QRectF box;
        PathWork& operator+=(const PathWork& o)
        {
            points += o.points;
            cells += o.cells;
            crossings += o.crossings;
            length += o.length;
            full += o.full;
            box = box.isNull() ? o.box : o.box.isNull() ? box : box | o.box;
            return *this;
        }
    };

    PathWork pathWork(const DrawState& s, const QPolygonF& logical, bool closed)
    {
        PathWork w;
        if (logical.isEmpty())
            return w;
        w.points = double(logical.size());
        if (device_.vector)
            return w;
        const QPolygonF points = toDevice(s).map(logical);
        const double pen = penPixels(s);
        const qsizetype segments = closed ? points.size() : points.size() - 1;
        for (qsizetype i = 0; i < segments; ++i) {
            const QPointF a = points[i];
            const QPointF b = points[(i + 1) % points.size()];
            w.cells += cellsCrossed(a, b);
            w.crossings += rowsCrossed(a, b);
            if (stroked(s)) {
                w.length += clippedLength(a, b, pen / 2);
                w.full += std::hypot(b.x() - a.x(), b.y() - a.y());
            }
        }
        w.box = points.boundingRect();
        return w;
    }

    void finish(const DrawState& s, const PathWork& w, bool fill)
    {
        add(w_.point * w.points);
        if (fill && patterned(s))
            add(w_.pattern);
        if (dashed(s))
            add(w_.dash);
        if (device_.vector || w.points == 0)
            return;
        const double pen = penPixels(s);
        if (fill && filled(s)) {
            const QRectF r = rowsBox(w.box);
            add(coveredArea(w.box) * fillPixelWork(s) + fillWork(w.cells, w.crossings, r.isValid() ? r.height() + 1 : 1));
        }
        if (stroked(s)) {
            const QRectF r = rowsBox(w.box.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2));
            const double joins = w.points * std::min(pen, place_.height());
            stroke(s, w.length, w.full, pen, 2 * w.cells + joins, 2 * w.crossings + joins, r.isValid() ? r.height() + 1 : 1);
        }
    }

    void path(const DrawState& s, const QPolygonF& points, bool closed, bool fill)
    {
        finish(s, pathWork(s, points, closed), fill);
    }

    // A pen's line of the given length inside the place: its area, and unless it is one pixel
    // wide (drawn line by line) the filling of its outline; a dashed pen makes a path of each dash.
    void stroke(const DrawState& s, double length, double full, double w, double outlineCells, double crossings,
                double rows)
    {
        add(length * w * (cosmetic(s) ? CosmeticPixelWork : PenPixelWork));
        if (!cosmetic(s))
            add(fillWork(outlineCells, crossings, rows) + PenOutlineWork * full * std::min(w, 64.0));
        if (!cosmetic(s) && w > 1)
            add(WidePenLengthWork * length);
        else if (!cosmetic(s) && s.pen.widthF() * scale(s) < 1)
            add(ThinPenLengthWork * length);
        if (dashed(s))
            add(w_.point * 4 * length / (2 * w));
    }

    // A rectangle (points 5) or a curved shape (more), with box in logical units.
    void shape(const DrawState& s, const QRectF& logical, bool fill, int points)
    {
        add(w_.point * points);
        if (fill && patterned(s))
            add(w_.pattern);
        if (dashed(s))
            add(w_.dash);
        if (device_.vector)
            return;
        const QRectF box = toDevice(s).mapRect(logical);
        const double outline = 2 * (box.width() + box.height());
        if (points > 5)
            add(CurvePixelWork * outline);
        const QRectF inside = rowsBox(box);
        const double rows = inside.isValid() ? inside.height() + 1 : 1;
        // The cells of the outline: a rectangle's level sides add none.
        const double cells = 2 * rows + (points == 5 ? 2 : 2 * std::min(box.width(), place_.width()));
        if (fill && filled(s))
            add(coveredArea(box) * fillPixelWork(s) + fillWork(cells, 2 * rows, rows));
        if (stroked(s)) {
            const double w = penPixels(s);
            const double around = std::min(outline, 4 * (place_.width() + place_.height()));
            const QRectF r = rowsBox(box.adjusted(-w / 2, -w / 2, w / 2, w / 2));
            const double joins = points * std::min(w, place_.height());
            stroke(s, around, outline, w, 2 * cells + joins, 4 * rows + joins, r.isValid() ? r.height() + 1 : 1);
        }
    }

    const Device device_;
    const Weights w_;
    const double limit_;
    double work_ = 0;
    QRectF place_;
    std::optional<DrawState> applied_;
};

}  // namespace

double Count(const WmfPicture::Data& picture, const QRectF& target, const Device& device, double limit)
{
    CounterBackEnd back(device, limit);
    back.add((device.vector ? VectorWeights : RasterWeights).record * double(picture.records.size()));
    if (!back.done())
        Walk(picture, target, back);
    return back.work();
}

}  // namespace zorv::wmf
