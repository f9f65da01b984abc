#include "platform/wmf/WmfCounter.h"

#include <QFontInfo>
#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zorv::wmf {

namespace {

// Weights, in units: what an element costs the device and the walker, beyond its pixels.
struct Weights {
    double record;       // walked
    double primitive;    // handed on
    double point;        // of a path handed on
    double state;        // a pen, brush, mapping or background change
    double clip;         // a clip change
    double face;         // a face looked up
    double font;         // a font built: its QFont and metrics made (a font engine loaded at a new size)
    double embedding;    // a font drawn for the first time (a page embeds it)
    double seen;         // a text placed without being measured
    double layout;       // a text measured
    double character;    // a character measured
    double largeCharacter;  // a character measured in a font too large for the glyph metrics' cache
    double newCharacter;    // a character measured in its font for the first time: its glyph's metrics loaded
    double run;          // a text run drawn
    double glyph;        // a character drawn as a glyph
    double curve;        // a curve flattened by the walker
    double curvePoint;   // a point of it
    double cut;          // a point of a shape cut by the walker
    double pattern;      // a fill with a hatched brush
    double dash;         // a line in a dashed pen
};

constexpr Weights RasterWeights{
    .record = 40,
    .primitive = 40,
    .point = 160,
    .state = 20,
    .clip = 400,
    .face = 150000,
    .font = 200000,
    .embedding = 0,
    .seen = 150,
    .layout = 2000,
    .character = 150,
    .largeCharacter = 1000,
    .newCharacter = 2500,
    .run = 6000,
    .glyph = 60,
    .curve = 1000,
    .curvePoint = 40,
    .cut = CutPointWork,
    .pattern = 0,
    .dash = 0,
};
constexpr Weights VectorWeights{
    .record = 40,
    .primitive = 400,
    .point = 160,
    .state = 200,
    .clip = 8000,
    .face = 150000,
    .font = 200000,
    .embedding = 2000000,
    .seen = 150,
    .layout = 2000,
    .character = 150,
    .largeCharacter = 1000,
    .newCharacter = 2500,
    .run = 2000,
    .glyph = 300,
    .curve = 1000,
    .curvePoint = 40,
    .cut = CutPointWork,
    .pattern = 8000,
    .dash = 2200,
};

// The points of the paths made of the shapes handed on whole: a rectangle's corners and its
// close; an ellipse's four cubics; a rounded rectangle's four corner cubics and its sides; an
// arc's cubics (at most four) and, for a pie or chord, its closing lines.
constexpr int RectanglePoints = 5;
constexpr int EllipsePoints = 13;
constexpr int RoundedRectanglePoints = 17;
constexpr int ArcPoints = 15;

// Raster terms, per pixel.
// A solid fill of an upright rectangle writes a pixel for a tenth of a unit, that of any other
// outline for about half a unit; a hatched one for a few units, and each change to a hatched brush
// sets up its pattern.
constexpr double RectanglePixelWork = 0.1;
constexpr double FillPixelWork = 0.6;
constexpr double HatchPixelWork = 4;
constexpr double HatchChangeWork = 120000;
// A pen of at most a pixel under a transform that scales both ways alike is drawn line by line,
// smoothed pixel by pixel; any other pen's outline is made and filled smoothed, at a cost per
// pixel of its area and of its length, a sixth of that along level and upright edges.
constexpr double CosmeticPixelWork = 8;
constexpr double PenPixelWork = 0.5;
constexpr double WidePenLengthWork = 400;
constexpr double UprightPenLengthWork = 70;
// A dashed pen drawn line by line steps through its pattern in device pixels: charged every two
// pixels of its length. Any other dashed pen is dashed in logical units, its pattern times the
// pen's logical width however few pixels that is, and each dash is stroked as a piece of its own
// (its outline made, then filled with the rest): about a microsecond a dash, whatever its size.
constexpr double DashWork = 40;
constexpr double StrokedDashWork = 1000;
// Walking an edge through a cell of its outline.
constexpr double CellWork = 4;
// Sorting the edges crossing a row, per edge pair. A text's glyphs stand side by side along its
// rows: the edges of each are sorted among themselves (bench_wmf_cost: the outline text kinds).
constexpr double RowSortWork = 8;
// Glyphs up to this size in device pixels are drawn from a cache, their pixels blended at a few
// units each; larger ones are filled as outlines, each crossing a row of its height about
// GlyphCrossings times.
constexpr double CachedGlyphPixels = 64;
constexpr double GlyphPixelWork = 4;
constexpr double GlyphCrossings = 6;
// Glyph metrics are kept for fonts up to this pixel size; a larger one loads each glyph again.
constexpr int CachedMetricsPixels = 256;
// A font keeps the glyphs it rendered under each of the last GlyphSets transforms it drew under
// (its glyph sets, the one used last first): a glyph drawn under a transform none of them holds
// (a new scale, a new turn) is rendered anew, loaded and hinted and its image made, at a cost
// growing with the area of its em square in device pixels.
constexpr std::size_t GlyphSets = 10;
constexpr double NewGlyphWork = 3000;
constexpr double NewGlyphPixelWork = 9;

// What the rasteriser walks of an outline in device pixels: its points, the cells its edges
// pass through, the rows they cross and its bounds. Upright edges on one line (a cut outline's
// runs along the border) meet in the same cells: each is walked, but a row crossed by many of
// them sorts one cell there.
struct Edges {
    double points = 0;
    double cells = 0;
    double crossings = 0;
    double length = 0;
    double slanted = 0;  // the length of the edges neither level nor upright
    double logical = 0;  // the length in logical units (counted for a dashed pen only)
    QRectF bounds;
    bool upright = true;  // all its edges level or upright: an upright rectangle, when it has four
    std::vector<std::pair<double, double>> columns;  // upright edges: x, rows

    void add(const QPolygonF& device, bool closed)
    {
        if (device.isEmpty())
            return;
        points += double(device.size());
        const qsizetype segments = closed ? device.size() : device.size() - 1;
        for (qsizetype i = 0; i < segments; ++i) {
            const QPointF a = device[i];
            const QPointF b = device[(i + 1) % device.size()];
            const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
            length += std::hypot(dx, dy);
            if (dy == 0 || dx == 0) {
                ++sides;
            } else {
                upright = false;
                slanted += std::hypot(dx, dy);
            }
            if (dy < 0.5) {
                // A level edge adds no cells to its row.
                cells += 1;
                crossings += 1;
            } else if (dx == 0) {
                columns.emplace_back(a.x(), dy + 1);
            } else {
                cells += dx + dy + 1;
                crossings += dy + 1;
            }
        }
        bounds = bounds.isNull() ? device.boundingRect() : bounds | device.boundingRect();
    }

    void finish()
    {
        std::sort(columns.begin(), columns.end());
        const double rows = bounds.height() + 1;
        for (std::size_t i = 0; i < columns.size();) {
            double line = 0;
            const double x = columns[i].first;
            for (; i < columns.size() && columns[i].first == x; ++i)
                line += columns[i].second;
            cells += line;
            crossings += std::min(line, rows);
        }
        columns.clear();
    }

    // The rasteriser fills an upright rectangle as one.
    bool rectangle() const { return upright && sides <= 5; }

    int sides = 0;
};

double largestScale(const QTransform& m)
{
    return std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
}

// Whether t scales both ways alike (turned or mirrored, not stretched or sheared).
bool scalesAlike(const QTransform& t)
{
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    return std::abs(t.m11() * t.m21() + t.m12() * t.m22()) <= 1e-12 * sx * sy && qFuzzyCompare(sx, sy);
}

bool patterned(const QBrush& b)
{
    return b.style() != Qt::NoBrush && b.style() != Qt::SolidPattern;
}

class CounterBackEnd : public BackEnd {
public:
    CounterBackEnd(const Device& device, double limit, Steps& steps)
        : device_(device), w_(device.vector ? VectorWeights : RasterWeights), limit_(limit), steps_(steps)
    {
    }

    double work() const { return work_; }
    void add(double units) { work_ += units; }
    bool done() const override { return work_ > limit_; }

    void style(const Style& s, unsigned changes) override
    {
        for (const unsigned change : {PenChange, BrushChange, MappingChange, BackgroundChange})
            if (changes & change)
                add(w_.state);
        if (changes & ClipChange)
            add(w_.clip);
        if (changes & BrushChange && !device_.vector && patterned(s.brush))
            add(HatchChangeWork);
        style_ = s;
        toDevice_ = s.mapping * device_.toDevice;
        visible_ = device_.visible & device_.toDevice.mapRect(s.clip);
    }

    void line(const QPointF& from, const QPointF& to) override { polyline(QPolygonF{from, to}); }
    void polyline(const QPolygonF& points) override { path({points}, false); }
    void polygon(const QPolygonF& points, Qt::FillRule) override { path({points}, true); }
    // Filled as one path: a row crossed by the edges of every polygon sorts them all.
    void polyPolygon(const PolyPolygon& polygons, Qt::FillRule) override
    {
        add(w_.primitive + w_.point * double(polygons.points.size()));
        if (done())
            return;
        Edges e;
        std::size_t at = 0;
        for (const std::uint32_t size : polygons.sizes) {
            if (!addEdges(e, std::span(polygons.points).subspan(at, size), true))
                return;
            at += size;
        }
        e.finish();
        fill(e);
        stroke(e);
    }
    void rectangle(const QRectF& box) override { whole(box, RectanglePoints, true); }
    void ellipse(const QRectF& box) override { whole(box, EllipsePoints, true); }
    void roundedRectangle(const QRectF& box, double, double) override
    {
        whole(box, RoundedRectanglePoints, true);
    }
    void arc(const Arc& a) override { whole(a.box, ArcPoints, a.kind != ArcKind::Arc); }
    void cut(const CutShape& cut) override
    {
        add(w_.primitive);
        if (!cut.fill.empty()) {
            const Edges e = edges(cut.fill, true);
            add(w_.point * e.points);
            fill(e);
        }
        std::size_t at = 0;
        for (const std::uint32_t size : cut.strokes.sizes) {
            if (done() || steps_.late())
                return;
            Edges e;
            if (!addEdges(e, cut.strokes.piece(at, size), false))
                return;
            at += size;
            e.finish();
            add(w_.primitive + w_.point * e.points);
            stroke(e);
        }
    }
    void ground(const QRectF& box) override
    {
        add(w_.primitive + w_.point * RectanglePoints);
        if (!device_.vector)
            add(RectanglePixelWork * coveredArea(toDevice_.mapRect(box)));
    }
    void ground(const std::vector<QPolygonF>& cut) override
    {
        add(w_.primitive);
        const Edges e = edges(cut, true);
        add(w_.point * e.points);
        if (!device_.vector)
            add((e.rectangle() ? RectanglePixelWork : FillPixelWork) * coveredArea(e.bounds)
                + fillWork(e.cells, e.crossings, rowsOf(e.bounds)));
    }

    void text(const TextRun& run) override
    {
        const double characters = double(run.text.size());
        // An outline's characters were charged when the walker announced them.
        add(w_.primitive + w_.run + (run.glyphs ? characters * w_.glyph : 0));
        if (device_.vector) {
            // A page embeds each font it draws text in (the one a font's face, weight and slant
            // come to).
            if (run.glyphs
                && fontsSeen_.emplace(run.font->family(), run.font->weight(), run.font->italic()).second) {
                const QFontInfo info(*run.font);
                if (embedded_.emplace(info.family(), info.weight(), info.italic()).second)
                    add(w_.embedding);
            }
            if (!run.glyphs)
                add(w_.point * run.outline.elementCount());
            return;
        }
        const QTransform m = run.transform() * toDevice_;
        const QRectF box = m.mapRect(run.box);
        if (run.ground)
            add(RectanglePixelWork * coveredArea(box));
        for (const QPolygonF& part : run.groundCut)
            add(FillPixelWork * coveredArea(m.map(part).boundingRect()));
        if (!run.glyphs) {
            // The outlines as the rasteriser walks them, their curves flattened.
            Edges e;
            for (const QPolygonF& part : run.outline.toSubpathPolygons(m))
                if (!addEdges(e, part, true, false))
                    return;
            e.finish();
            add(w_.point * e.points + FillPixelWork * coveredArea(e.bounds)
                + fillWork(e.cells, e.crossings, rowsOf(e.bounds), double(run.outlineGlyphs)));
            return;
        }
        const double em = run.font->pixelSize() * std::sqrt(std::abs(m.determinant()));
        if (em <= CachedGlyphPixels) {
            add(GlyphPixelWork * coveredArea(box)
                + (NewGlyphWork + NewGlyphPixelWork * em * em) * double(newGlyphs(run, m)));
            return;
        }
        // Larger glyphs are filled as one outline: those in the visible part cross its rows.
        const QRectF shown = box & visible_;
        if (!shown.isValid())
            return;
        const double each = box.width() / std::max(characters, 1.0);
        const double glyphs = std::min(characters, shown.width() / std::max(each, 1.0) + 1);
        const double rows = shown.height() + 1;
        add(FillPixelWork * shown.width() * shown.height()
            + fillWork(glyphs * 4 * std::min(em, rows), glyphs * GlyphCrossings * rows, rows));
    }

    void laidOut(const QFont& font, qsizetype characters, bool measured) override
    {
        if (!measured) {
            add(w_.seen);
            return;
        }
        const bool large = font.pixelSize() > CachedMetricsPixels;
        add(w_.layout + double(characters) * (large ? w_.largeCharacter : w_.character));
    }

    void prepared(Prepared what, double amount) override
    {
        switch (what) {
        case Prepared::Face: add(w_.face * amount); break;
        case Prepared::Font: add(w_.font * amount); break;
        case Prepared::Points: add(MappedPointWork * amount); break;
        case Prepared::Curve: add(w_.curve + w_.curvePoint * amount); break;
        case Prepared::Cut: add(w_.cut * amount); break;
        case Prepared::Outline: add(OutlineCharacterWork * amount); break;
        case Prepared::OutlineLoad: add(OutlineLoadWork * amount); break;
        case Prepared::OutlineCut: add(OutlineCutWork * amount); break;
        case Prepared::Metrics: add(w_.newCharacter * amount); break;
        }
    }

private:
    // The glyphs of the run its font renders anew under m (the run's units to device pixels), the
    // glyph set of m made the one used last. Glyph sets are told apart by their transforms as a
    // font engine holds them (in 16.16 fixed point, translation left out).
    std::size_t newGlyphs(const TextRun& run, const QTransform& m)
    {
        const auto fixed = [](double v) { return std::int64_t(v * 65536); };
        const std::array<std::int64_t, 4> matrix{fixed(m.m11()), fixed(m.m12()), fixed(m.m21()), fixed(m.m22())};
        std::list<GlyphSet>& sets = glyphSets_[run.font];
        const auto it = std::find_if(sets.begin(), sets.end(), [&](const GlyphSet& g) { return g.matrix == matrix; });
        if (it != sets.end()) {
            sets.splice(sets.begin(), sets, it);
        } else {
            if (sets.size() == GlyphSets)
                sets.pop_back();
            sets.push_front({matrix, {}});
        }
        return AddNewCharacters(run.text, sets.front().glyphs);
    }

    // Adds the edges of the points (in logical units, or already in device pixels) as the
    // rasteriser walks them, a step a point; false once the deadline passed.
    bool addEdges(Edges& e, std::span<const QPointF> points, bool closed, bool logical = true)
    {
        QPolygonF device;
        device.reserve(qsizetype(points.size()));
        for (const QPointF& p : points) {
            if (!steps_.take(StepsOf::Point))
                return false;
            device.push_back(logical ? toDevice_.map(p) : p);
        }
        e.add(device, closed);
        if (logical && dashed())
            e.logical += lengthOf(points, closed);
        return true;
    }
    bool addEdges(Edges& e, const QPolygonF& points, bool closed, bool logical = true)
    {
        return addEdges(e, std::span<const QPointF>(points.constData(), std::size_t(points.size())), closed, logical);
    }

    // The polygons in device pixels, as the rasteriser walks them (what was walked of them, once
    // the deadline passed).
    Edges edges(const std::vector<QPolygonF>& logical, bool closed)
    {
        Edges e;
        for (const QPolygonF& points : logical)
            if (!addEdges(e, points, closed))
                break;
        e.finish();
        return e;
    }

    static double lengthOf(std::span<const QPointF> points, bool closed)
    {
        double length = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            length += QLineF(points[i - 1], points[i]).length();
        if (closed && points.size() > 2)
            length += QLineF(points.back(), points.front()).length();
        return length;
    }

    // The dashes Qt's dasher makes along a logical length: its pattern (up to 32 lengths, a dash
    // and a gap each pair) in units of the pen's logical width.
    double dashesAlong(double logical) const
    {
        const QList<qreal> pattern = style_.pen.dashPattern();
        const qsizetype lengths = std::min<qsizetype>(pattern.size(), 32) & ~qsizetype(1);
        double period = 0;
        for (qsizetype i = 0; i < lengths; ++i)
            period += std::max(pattern[i], 0.0);
        period *= style_.pen.widthF();
        return period > 0 ? logical / period * double(lengths / 2) : 0;
    }

    bool stroked() const { return style_.pen.style() != Qt::NoPen; }
    bool cosmetic() const { return style_.pen.widthF() == 0; }
    bool dashed() const { return stroked() && style_.pen.style() != Qt::SolidLine; }
    bool filled() const { return style_.brush.style() != Qt::NoBrush; }
    double penPixels() const { return std::max(1.0, style_.pen.widthF() * largestScale(toDevice_)); }

    double coveredArea(const QRectF& box) const
    {
        const QRectF r = box.normalized() & visible_;
        return r.isValid() ? r.width() * r.height() : 0;
    }
    // The rows of a shape's box, all of them: its crossings are spread over its own rows, those
    // outside the visible part as well (a shape just beside it crosses none of the visible rows).
    static double rowsOf(const QRectF& box) { return box.normalized().height() + 1; }

    // Filling an outline: a rasteriser visits each cell its edges pass through, and keeps the
    // edges crossing each row in order, so a row crossed n times costs about n squared; the
    // crossings are taken as spread evenly over the shape's own rows.
    static double fillWork(double cells, double crossings, double rows, double sideBySide = 1)
    {
        return CellWork * cells + RowSortWork * crossings * crossings / std::max(rows, 1.0) / std::max(sideBySide, 1.0);
    }

    void fill(const Edges& e)
    {
        if (!filled())
            return;
        if (patterned(style_.brush))
            add(w_.pattern);
        if (device_.vector)
            return;
        const double pixel = patterned(style_.brush) ? HatchPixelWork : e.rectangle() ? RectanglePixelWork : FillPixelWork;
        add(coveredArea(e.bounds) * pixel + fillWork(e.cells, e.crossings, rowsOf(e.bounds)));
    }

    // The pen's line along the edges: its pixels, and unless it is one pixel wide (drawn line by
    // line) its outline (both sides of each edge, a cap or join of its width at each point)
    // filled; a dashed pen draws each dash, as many as the pattern makes in its own units.
    void stroke(const Edges& e)
    {
        if (!stroked() || e.points == 0)
            return;
        if (dashed())
            add(w_.dash);
        if (device_.vector)
            return;
        const double w = penPixels();
        const QRectF reach = e.bounds.adjusted(-w / 2, -w / 2, w / 2, w / 2);
        const bool lineByLine = cosmetic() || (w <= 1 && scalesAlike(toDevice_));
        add(std::min(e.length * w, coveredArea(reach)) * (lineByLine ? CosmeticPixelWork : PenPixelWork));
        if (!lineByLine) {
            const double joins = e.points * w;
            add(fillWork(2 * e.cells + joins, 2 * e.crossings + e.points * std::min(w, visible_.height()),
                         rowsOf(reach))
                + WidePenLengthWork * e.slanted + UprightPenLengthWork * (e.length - e.slanted));
        }
        if (dashed())
            add(lineByLine ? DashWork * e.length / (2 * w) : StrokedDashWork * dashesAlong(e.logical));
    }

    // A path of the polygons handed on (closed ones filled): its points charged before they are
    // walked, so that a count past its limit walks none of them.
    void path(const std::vector<QPolygonF>& polygons, bool closed)
    {
        double points = 0;
        for (const QPolygonF& p : polygons)
            points += double(p.size());
        add(w_.primitive + w_.point * points);
        if (done())
            return;
        const Edges e = edges(polygons, closed);
        if (closed)
            fill(e);
        stroke(e);
    }

    void shape(const Edges& e, bool fillIt)
    {
        add(w_.primitive + w_.point * e.points);
        if (fillIt)
            fill(e);
        stroke(e);
    }

    // A shape handed on whole, its box in logical units: Qt makes a path of so many points and
    // flattens its curves along the outline.
    void whole(const QRectF& logical, int points, bool fillIt)
    {
        Edges e = edges({QPolygonF(logical)}, true);
        e.points = points;
        e.upright = e.upright && points == RectanglePoints;
        shape(e, fillIt);
    }

    const Device device_;
    const Weights w_;
    const double limit_;
    Steps& steps_;
    double work_ = 0;
    Style style_;
    QTransform toDevice_;
    QRectF visible_;
    using FontKey = std::tuple<QString, int, bool>;  // family, weight, italic
    std::set<FontKey> fontsSeen_;  // as asked for
    std::set<FontKey> embedded_;   // as found
    struct GlyphSet {
        std::array<std::int64_t, 4> matrix;
        std::vector<char16_t> glyphs;  // rendered under it
    };
    std::map<const QFont*, std::list<GlyphSet>> glyphSets_;  // each font's, the one used last first
};

}  // namespace

Counted Count(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
              double limit, const Deadline& deadline)
{
    Steps steps(deadline);
    CounterBackEnd back(device, limit, steps);
    back.add((device.vector ? VectorWeights : RasterWeights).record * double(picture.records.size()));
    if (back.done())
        return {back.work(), false};
    const bool late = Walk(picture, fonts, target, device, back, steps) == WalkEnd::Late;
    return {back.work(), late};
}

}  // namespace zorv::wmf
