#include "platform/wmf/WmfClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace zorv::wmf {
namespace {

// A box as its four sides, top the smaller y.
struct Sides {
    double left, top, right, bottom;

    bool contains(const QPointF& p) const
    {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    }
    // Whether the box [x0, x1] × [y0, y1] has a point strictly inside this one.
    bool meetsInterior(double x0, double y0, double x1, double y1) const
    {
        return x1 > left && x0 < right && y1 > top && y0 < bottom;
    }
    QPointF clamp(const QPointF& p) const
    {
        return {std::clamp(p.x(), left, right), std::clamp(p.y(), top, bottom)};
    }
};

// Finite and within limit either way (so that no difference or product of two overflows).
bool InRange(const QPointF& p, double limit = kMaxCoordinate)
{
    return std::abs(p.x()) <= limit && std::abs(p.y()) <= limit;
}

// Equal exactly (QPointF's == allows a relative difference).
bool Same(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

bool AllInRange(const QPolygonF& points)
{
    return std::all_of(points.begin(), points.end(), [](const QPointF& p) { return InRange(p); });
}

// The sides of a box that can show something: finite, of positive width and height.
std::optional<Sides> Usable(const QRectF& box)
{
    const QRectF b = box.normalized();
    if (!InRange(b.topLeft()) || !InRange(b.bottomRight()) || !(b.width() > 0 && b.height() > 0))
        return std::nullopt;
    return Sides{b.left(), b.top(), b.right(), b.bottom()};
}

bool AllInside(const QPolygonF& points, const Sides& box)
{
    return std::all_of(points.begin(), points.end(), [&](const QPointF& p) { return box.contains(p); });
}

// --- Polygons --------------------------------------------------------------------------------

double Coord(const QPointF& p, int axis) { return axis == 0 ? p.x() : p.y(); }

// The point where the segment a–b crosses the line coord(axis) == v (a and b on its two sides).
// Computed from the end with the smaller coordinate whichever way the segment runs, so an edge
// and its reverse are cut at the same point; the point lies on the line exactly and its other
// coordinate within the segment's range.
QPointF Cut(QPointF a, QPointF b, int axis, double v)
{
    if (Coord(a, axis) > Coord(b, axis))
        std::swap(a, b);
    const int other = 1 - axis;
    const double t = (v - Coord(a, axis)) / (Coord(b, axis) - Coord(a, axis));
    const double lo = std::min(Coord(a, other), Coord(b, other));
    const double hi = std::max(Coord(a, other), Coord(b, other));
    const double w = std::clamp(Coord(a, other) + t * (Coord(b, other) - Coord(a, other)), lo, hi);
    return axis == 0 ? QPointF(v, w) : QPointF(w, v);
}

// One Sutherland–Hodgman step: the closed polygon in, cut to the half-plane coord(axis) >= v
// (atLeast) or <= v. The part beyond the line is replaced by a run along the line; the two
// enclose only area beyond it, so winding numbers on the inner side are kept.
bool ClipToHalfPlane(const std::vector<QPointF>& in, std::vector<QPointF>& out, int axis, double v, bool atLeast,
                     Steps* steps)
{
    out.clear();
    if (in.empty())
        return true;
    const auto inside = [&](const QPointF& p) { return atLeast ? Coord(p, axis) >= v : Coord(p, axis) <= v; };
    QPointF prev = in.back();
    bool prevIn = inside(prev);
    for (const QPointF& cur : in) {
        if (steps && !steps->take(StepsOf::Point)) {
            out.clear();
            return false;
        }
        const bool curIn = inside(cur);
        if (curIn != prevIn)
            out.push_back(Cut(prev, cur, axis, v));
        if (curIn)
            out.push_back(cur);
        prev = cur;
        prevIn = curIn;
    }
    return true;
}

// Whether a, b and c all lie on one line of box's border (exactly: the cuts put them there).
bool OnOneBorderLine(const QPointF& a, const QPointF& b, const QPointF& c, const Sides& box)
{
    const auto all = [&](double (QPointF::*coord)() const, double v) {
        return (a.*coord)() == v && (b.*coord)() == v && (c.*coord)() == v;
    };
    return all(&QPointF::x, box.left) || all(&QPointF::x, box.right) || all(&QPointF::y, box.top)
        || all(&QPointF::y, box.bottom);
}

// The closed polygon without repeated points and with each run of consecutive vertices on one
// border line shortened to its two ends. The edges of such a run and the segment from its first
// to its last point lie on that line, so the run goes back and forth along it and encloses
// nothing: no winding number off the line (none strictly inside box) changes. The same holds
// round the end of the polygon.
QPolygonF Simplified(const std::vector<QPointF>& in, const Sides& box, Steps* steps)
{
    std::vector<QPointF> kept;
    kept.reserve(in.size());
    for (const QPointF& p : in) {
        if (steps && !steps->take(StepsOf::Point))
            return {};
        if (!kept.empty() && Same(kept.back(), p))
            continue;
        while (kept.size() >= 2 && OnOneBorderLine(kept[kept.size() - 2], kept.back(), p, box))
            kept.pop_back();
        if (kept.empty() || !Same(kept.back(), p))
            kept.push_back(p);
    }
    // Round the end: the last points against the first ones.
    std::size_t first = 0;
    while (kept.size() - first >= 3) {
        const std::size_t n = kept.size();
        if (Same(kept[n - 1], kept[first]) || OnOneBorderLine(kept[n - 2], kept[n - 1], kept[first], box))
            kept.pop_back();
        else if (OnOneBorderLine(kept[n - 1], kept[first], kept[first + 1], box))
            ++first;
        else
            break;
    }
    if (kept.size() - first < 3)
        return {};
    return QPolygonF(QList<QPointF>(kept.begin() + qsizetype(first), kept.end()));
}

// --- Curves ----------------------------------------------------------------------------------

constexpr int kMaxDepth = 48;  // halvings of one piece (far below a double's resolution)

// Flattens a curve given as pieces (in order): each piece that strays no further than tolerance
// from its chord, or whose hull (holding the piece and its chord) meets nothing strictly inside
// box, is replaced by its chord; any other is halved. Appends each chord's end to out; false
// (out incomplete) once out would pass budget points.
template <class Curve>
bool FlattenPieces(const Curve& curve, std::vector<typename Curve::Piece> stack, const Sides& box,
                   double tolerance, qsizetype budget, QPolygonF& out)
{
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        const typename Curve::Piece piece = stack.back();
        stack.pop_back();
        double x0, y0, x1, y1;
        const double error = curve.error(piece, x0, y0, x1, y1);
        // Written so that an error that is not a number ends the halving.
        if (!(error > tolerance) || !box.meetsInterior(x0, y0, x1, y1) || piece.depth >= kMaxDepth) {
            if (out.size() >= budget)
                return false;
            out << curve.end(piece);
            continue;
        }
        auto [a, b] = curve.split(piece);
        stack.push_back(b);
        stack.push_back(a);
    }
    return true;
}

// The curve from start flattened within tolerance inside box in at most budget points, the
// tolerance widened (fourfold each time) until the points fit.
template <class Curve>
QPolygonF Flatten(const Curve& curve, const std::vector<typename Curve::Piece>& pieces, const QPointF& start,
                  const Sides& box, double tolerance, qsizetype budget)
{
    double tol = tolerance >= kMinCurveTolerance ? tolerance : kMinCurveTolerance;
    for (;;) {
        QPolygonF out;
        out << start;
        if (FlattenPieces(curve, pieces, box, tol, budget, out))
            return out;
        tol *= 4;
    }
}

void Extend(double& x0, double& y0, double& x1, double& y1, const QPointF& p)
{
    x0 = std::min(x0, p.x());
    y0 = std::min(y0, p.y());
    x1 = std::max(x1, p.x());
    y1 = std::max(y1, p.y());
}

// An ellipse on the device: centre + u cos t + v sin t.
struct DeviceEllipse {
    QPointF centre, u, v;

    struct Piece {
        double t0, t1;
        QPointF p0, p1;
        int depth;
    };

    QPointF radial(double t) const { return u * std::cos(t) + v * std::sin(t); }
    QPointF at(double t) const { return centre + radial(t); }
    QPointF end(const Piece& p) const { return p.p1; }

    // The arc of a piece (at most half a turn) is the affine image of a circular arc, which lies
    // within its chord moved outwards along the middle radius by at most 1 - cos(half the angle)
    // of it; so the arc lies in the parallelogram of the chord and that move.
    double error(const Piece& p, double& x0, double& y0, double& x1, double& y1) const
    {
        const double quarter = std::sin((p.t1 - p.t0) / 4);
        const QPointF move = radial((p.t0 + p.t1) / 2) * (2 * quarter * quarter);
        x0 = x1 = p.p0.x();
        y0 = y1 = p.p0.y();
        for (const QPointF& q : {p.p1, p.p0 + move, p.p1 + move})
            Extend(x0, y0, x1, y1, q);
        return std::hypot(move.x(), move.y());
    }

    std::pair<Piece, Piece> split(const Piece& p) const
    {
        const double tm = (p.t0 + p.t1) / 2;
        const QPointF pm = at(tm);
        return {{p.t0, tm, p.p0, pm, p.depth + 1}, {tm, p.t1, pm, p.p1, p.depth + 1}};
    }

    // The arc from t0 through span (radians, at most a turn either way).
    QPolygonF arc(double t0, double span, const Sides& box, double tolerance, qsizetype budget) const
    {
        const QPointF start = at(t0);
        if (span == 0)
            return QPolygonF{start};
        const int count = std::max(1, int(std::ceil(std::abs(span) / (std::numbers::pi / 2))));
        std::vector<Piece> pieces;
        QPointF from = start;
        for (int i = 1; i <= count; ++i) {
            const double a = t0 + span * (i - 1) / count;
            const double b = i == count ? t0 + span : t0 + span * i / count;
            const QPointF to = at(b);
            pieces.push_back({a, b, from, to, 0});
            from = to;
        }
        return Flatten(*this, pieces, start, box, tolerance, budget);
    }
};

// A cubic Bézier piece: it lies in the hull of its control points, whose distance from the chord
// bounds the curve's.
struct Cubic {
    struct Piece {
        QPointF p[4];
        int depth;
    };

    QPointF end(const Piece& c) const { return c.p[3]; }

    static double distanceToSegment(const QPointF& q, const QPointF& a, const QPointF& b)
    {
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        double t = length2 > 0 ? QPointF::dotProduct(q - a, d) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const QPointF off = q - (a + d * t);
        return std::hypot(off.x(), off.y());
    }

    double error(const Piece& c, double& x0, double& y0, double& x1, double& y1) const
    {
        x0 = x1 = c.p[0].x();
        y0 = y1 = c.p[0].y();
        for (int i = 1; i < 4; ++i)
            Extend(x0, y0, x1, y1, c.p[i]);
        return std::max(distanceToSegment(c.p[1], c.p[0], c.p[3]), distanceToSegment(c.p[2], c.p[0], c.p[3]));
    }

    std::pair<Piece, Piece> split(const Piece& c) const
    {
        const QPointF ab = (c.p[0] + c.p[1]) / 2, bc = (c.p[1] + c.p[2]) / 2, cd = (c.p[2] + c.p[3]) / 2;
        const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, mid = (abc + bcd) / 2;
        return {{{c.p[0], ab, abc, mid}, c.depth + 1}, {{mid, bcd, cd, c.p[3]}, c.depth + 1}};
    }
};

bool FiniteTransform(const QTransform& t)
{
    for (const double m : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(m))
            return false;
    return true;
}

// The ellipse inscribed in logicalBox (its width and height signed as given) on the device.
std::optional<DeviceEllipse> EllipseOn(const QTransform& toDevice, const QRectF& logicalBox)
{
    if (!FiniteTransform(toDevice) || !InRange(logicalBox.topLeft()) || !InRange(logicalBox.bottomRight()))
        return std::nullopt;
    const double a = logicalBox.width() / 2, b = -logicalBox.height() / 2;
    DeviceEllipse e{toDevice.map(logicalBox.center()), {toDevice.m11() * a, toDevice.m12() * a},
                    {toDevice.m21() * b, toDevice.m22() * b}};
    // Every point of it within range.
    if (!InRange(e.centre, kMaxCoordinate / 4) || !InRange(e.u, kMaxCoordinate / 4) || !InRange(e.v, kMaxCoordinate / 4))
        return std::nullopt;
    return e;
}

double Radians(double degrees) { return degrees * (std::numbers::pi / 180); }

// The start and span of an arc in radians (the span clamped to a turn either way), or nothing
// where either is not finite.
std::optional<std::pair<double, double>> ArcAngles(double startDegrees, double spanDegrees)
{
    if (!std::isfinite(startDegrees) || !std::isfinite(spanDegrees))
        return std::nullopt;
    return std::pair{Radians(std::fmod(startDegrees, 360.0)), Radians(std::clamp(spanDegrees, -360.0, 360.0))};
}

// The arc of FlattenArc in at most budget points.
QPolygonF ArcWithin(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees, double spanDegrees,
                    const QRectF& box, double tolerance, qsizetype budget)
{
    const auto sides = Usable(box);
    const auto ellipse = EllipseOn(toDevice, logicalBox);
    const auto angles = ArcAngles(startDegrees, spanDegrees);
    if (!sides || !ellipse || !angles)
        return {};
    return ellipse->arc(angles->first, angles->second, *sides, tolerance, budget);
}

QPolygonF Closed(QPolygonF points)
{
    if (!points.isEmpty() && !Same(points.last(), points.first()))
        points << points.first();
    return points;
}

}  // namespace

bool Inside(const QRectF& bounds, const QRectF& box)
{
    const auto sides = Usable(box);
    const QRectF b = bounds.normalized();
    return sides && InRange(b.topLeft()) && InRange(b.bottomRight()) && sides->contains(b.topLeft())
        && sides->contains(b.bottomRight());
}

bool ClipPolylineInto(std::span<const QPointF> points, const QRectF& box, Pieces& out, Steps* steps)
{
    const auto sides = Usable(box);
    if (!sides || points.size() < 2
        || !std::all_of(points.begin(), points.end(), [](const QPointF& p) { return InRange(p); }))
        return true;
    const Sides& s = *sides;
    if (std::all_of(points.begin(), points.end(), [&](const QPointF& p) { return s.contains(p); })) {
        out.points.insert(out.points.end(), points.begin(), points.end());
        out.sizes.push_back(std::uint32_t(points.size()));
        return true;
    }
    // The piece being made: the points from its first on.
    std::size_t first = out.points.size();
    const auto open = [&] { return out.points.size() > first; };
    const auto finish = [&] {
        const std::size_t size = out.points.size() - first;
        if (size >= 2)
            out.sizes.push_back(std::uint32_t(size));
        else
            out.points.resize(first);
        first = out.points.size();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (steps && !steps->take(StepsOf::Point)) {
            out.points.resize(first);
            return false;
        }
        const QPointF p = points[i - 1], q = points[i];
        const bool pIn = s.contains(p), qIn = s.contains(q);
        if (pIn && qIn) {
            if (!open())
                out.points.push_back(p);
            out.points.push_back(q);
            continue;
        }
        // Liang–Barsky: the parameter range [t0, t1] of p + t (q - p) inside box.
        const QPointF d = q - p;
        double t0 = 0, t1 = 1;
        const auto bound = [&](double denominator, double numerator) {
            if (denominator == 0)
                return numerator >= 0;
            const double t = numerator / denominator;
            if (denominator < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return true;
        };
        const bool crosses = bound(-d.x(), p.x() - s.left) && bound(d.x(), s.right - p.x())
            && bound(-d.y(), p.y() - s.top) && bound(d.y(), s.bottom - p.y()) && t0 < t1;
        if (!crosses) {
            finish();
            continue;
        }
        const QPointF to = qIn ? q : s.clamp(p + d * t1);
        if (pIn) {
            if (!open())
                out.points.push_back(p);
            out.points.push_back(to);
        } else {
            finish();
            out.points.push_back(s.clamp(p + d * t0));
            out.points.push_back(to);
        }
        if (!qIn)
            finish();
    }
    finish();
    return true;
}

namespace {

std::vector<QPolygonF> Polygons(const Pieces& pieces)
{
    std::vector<QPolygonF> out;
    std::size_t at = 0;
    for (const std::uint32_t size : pieces.sizes) {
        const std::span<const QPointF> piece = pieces.piece(at, size);
        out.emplace_back(QList<QPointF>(piece.begin(), piece.end()));
        at += size;
    }
    return out;
}

}  // namespace

std::vector<QPolygonF> ClipPolyline(const QPolygonF& points, const QRectF& box, Steps* steps)
{
    const auto sides = Usable(box);
    if (sides && points.size() >= 2 && AllInRange(points) && AllInside(points, *sides))
        return {points};  // bit for bit
    Pieces pieces;
    if (!ClipPolylineInto(std::span<const QPointF>(points.constData(), std::size_t(points.size())), box, pieces, steps))
        return {};
    return Polygons(pieces);
}

bool ClipClosedPolylineInto(std::span<const QPointF> points, const QRectF& box, Pieces& out, Steps* steps)
{
    const auto sides = Usable(box);
    if (!sides || points.size() < 2
        || !std::all_of(points.begin(), points.end(), [](const QPointF& p) { return InRange(p); }))
        return true;
    const auto outside = std::find_if(points.begin(), points.end(), [&](const QPointF& p) { return !sides->contains(p); });
    std::vector<QPointF> ring;
    ring.reserve(points.size() + 1);
    if (outside == points.end()) {
        ring.assign(points.begin(), points.end());
        if (!Same(ring.back(), ring.front()))
            ring.push_back(ring.front());
    } else {
        // Round from the first point outside box and back to it.
        ring.insert(ring.end(), outside, points.end());
        ring.insert(ring.end(), points.begin(), outside);
        ring.push_back(*outside);
    }
    return ClipPolylineInto(ring, box, out, steps);
}

std::vector<QPolygonF> ClipClosedPolyline(const QPolygonF& points, const QRectF& box, Steps* steps)
{
    Pieces pieces;
    if (!ClipClosedPolylineInto(std::span<const QPointF>(points.constData(), std::size_t(points.size())), box, pieces,
                                steps))
        return {};
    return Polygons(pieces);
}

QPolygonF ClipPolygon(const QPolygonF& points, const QRectF& box, Steps* steps)
{
    const auto sides = Usable(box);
    if (!sides || !AllInRange(points))
        return {};
    if (AllInside(points, *sides))
        return points;
    if (points.size() < 3)
        return {};
    const QRectF bounds = points.boundingRect();
    if (!sides->meetsInterior(bounds.left(), bounds.top(), bounds.right(), bounds.bottom()))
        return {};
    std::vector<QPointF> a(points.begin(), points.end()), b;
    if (!ClipToHalfPlane(a, b, 0, sides->left, true, steps) || !ClipToHalfPlane(b, a, 0, sides->right, false, steps)
        || !ClipToHalfPlane(a, b, 1, sides->top, true, steps) || !ClipToHalfPlane(b, a, 1, sides->bottom, false, steps))
        return {};
    return Simplified(a, *sides, steps);
}

QPainterPath ClipPath(const QPainterPath& path, const QRectF& box, double tolerance, Steps* steps)
{
    QPainterPath clipped;
    clipped.setFillRule(path.fillRule());
    const auto sides = Usable(box);
    if (!sides || path.isEmpty())
        return clipped;
    if (Inside(path.controlPointRect(), box))
        return path;
    QPolygonF subpath;
    const auto finish = [&] {
        const QPolygonF part = ClipPolygon(subpath, box, steps);
        if (!part.isEmpty()) {
            clipped.addPolygon(part);
            clipped.closeSubpath();
        }
        subpath.clear();
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        if (steps && !steps->take(StepsOf::Point))
            return {};
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finish();
            subpath << QPointF(e);
            break;
        case QPainterPath::LineToElement:
            subpath << QPointF(e);
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= count || subpath.isEmpty())
                break;
            const Cubic::Piece cubic{{subpath.last(), QPointF(e), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2))}, 0};
            i += 2;
            if (!std::all_of(std::begin(cubic.p), std::end(cubic.p), [](const QPointF& p) { return InRange(p); })) {
                subpath << cubic.p[3];  // the subpath will show nothing
                break;
            }
            const QPolygonF flat = Flatten(Cubic{}, {cubic}, cubic.p[0], *sides, tolerance, kMaxCurvePoints);
            subpath.append(flat.mid(1));
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;  // only after a CurveToElement, which takes it
        }
    }
    finish();
    return clipped;
}

QPolygonF FlattenArc(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees, double spanDegrees,
                     const QRectF& box, double tolerance)
{
    return ArcWithin(toDevice, logicalBox, startDegrees, spanDegrees, box, tolerance, kMaxCurvePoints);
}

QPolygonF ArcLine(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees, double spanDegrees,
                  const QRectF& box, double tolerance)
{
    return FlattenArc(toDevice, logicalBox, startDegrees, spanDegrees, box, tolerance);
}

QPolygonF EllipseOutline(const QTransform& toDevice, const QRectF& logicalBox, const QRectF& box, double tolerance)
{
    QPolygonF ring = ArcWithin(toDevice, logicalBox, 0, 360, box, tolerance, kMaxCurvePoints);
    if (!ring.isEmpty())
        ring.last() = ring.first();  // the end of the turn, exactly
    return ring;
}

QPolygonF PieOutline(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees, double spanDegrees,
                     const QRectF& box, double tolerance)
{
    const QPolygonF arc = ArcWithin(toDevice, logicalBox, startDegrees, spanDegrees, box, tolerance, kMaxCurvePoints - 2);
    if (arc.isEmpty())
        return {};
    const QPointF centre = toDevice.map(logicalBox.center());
    QPolygonF ring;
    ring.reserve(arc.size() + 2);
    ring << centre << arc << centre;
    return ring;
}

QPolygonF ChordOutline(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees, double spanDegrees,
                       const QRectF& box, double tolerance)
{
    QPolygonF ring = ArcWithin(toDevice, logicalBox, startDegrees, spanDegrees, box, tolerance, kMaxCurvePoints - 1);
    if (!ring.isEmpty())
        ring << ring.first();
    return ring;
}

QPolygonF RoundedRectOutline(const QTransform& toDevice, const QRectF& logicalBox, double rx, double ry,
                             const QRectF& box, double tolerance)
{
    const QRectF r = logicalBox.normalized();
    if (!Usable(box) || !FiniteTransform(toDevice) || !InRange(r.topLeft()) || !InRange(r.bottomRight()))
        return {};
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double radiusX = rx > 0 ? std::min(rx, w / 2) : 0;  // NaN: none
    const double radiusY = ry > 0 ? std::min(ry, h / 2) : 0;
    QPolygonF ring;
    if (!(radiusX > 0 && radiusY > 0)) {
        ring << toDevice.map(QPointF(x, y)) << toDevice.map(QPointF(x + w, y)) << toDevice.map(QPointF(x + w, y + h))
             << toDevice.map(QPointF(x, y + h));
        return AllInRange(ring) ? Closed(ring) : QPolygonF();
    }
    const double dx = 2 * radiusX, dy = 2 * radiusY;
    const struct {
        QRectF corner;
        double start;
    } corners[] = {{{x, y, dx, dy}, 180}, {{x + w - dx, y, dx, dy}, 90}, {{x + w - dx, y + h - dy, dx, dy}, 0},
                   {{x, y + h - dy, dx, dy}, 270}};
    for (const auto& c : corners) {
        const QPolygonF arc = ArcWithin(toDevice, c.corner, c.start, -90, box, tolerance, (kMaxCurvePoints - 1) / 4);
        if (arc.isEmpty())
            return {};
        for (const QPointF& p : arc)
            if (ring.isEmpty() || !Same(ring.last(), p))
                ring << p;
    }
    return Closed(ring);
}

}  // namespace zorv::wmf
