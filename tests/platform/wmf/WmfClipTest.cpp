// Geometry cut to a box keeps what the box shows: the winding number of every point inside it
// (so both fill rules fill the same pixels there), the pieces of lines inside it, and curves
// within the tolerance where they pass through it; it gives few points where little is seen, and
// hands on unchanged what lies wholly inside.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <ostream>
#include <tuple>

#include "platform/wmf/WmfClip.h"

namespace zorv::testing {
namespace {

using namespace zorv::wmf;

constexpr double kPi = std::numbers::pi;
constexpr double kFar = 32768.0 * 600;  // a metafile's farthest coordinate at 600 px per unit
const QRectF kBox(0, 0, 60, 44);

double Length(const QPointF& d) { return std::sqrt(QPointF::dotProduct(d, d)); }

double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double l2 = QPointF::dotProduct(d, d);
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / l2, 0.0, 1.0) : 0.0;
    return Length(p - (a + d * t));
}

// The distance from p to the open polyline.
double PolylineDistance(const QPointF& p, const QPolygonF& line)
{
    double best = line.isEmpty() ? INFINITY : Length(p - line[0]);
    for (qsizetype i = 1; i < line.size(); ++i)
        best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    return best;
}

// Whether p lies within distance of an edge of the closed polygon.
bool NearEdge(const QPointF& p, const QPolygonF& polygon, double distance)
{
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[j], b = polygon[i];
        if (p.x() < std::min(a.x(), b.x()) - distance || p.x() > std::max(a.x(), b.x()) + distance
            || p.y() < std::min(a.y(), b.y()) - distance || p.y() > std::max(a.y(), b.y()) + distance)
            continue;
        if (SegmentDistance(p, a, b) < distance)
            return true;
    }
    return false;
}

// The winding number of the closed polygon (implicitly closed) about p.
int Winding(const QPolygonF& polygon, const QPointF& p)
{
    int winding = 0;
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[j], b = polygon[i];
        const double side = (b.x() - a.x()) * (p.y() - a.y()) - (p.x() - a.x()) * (b.y() - a.y());
        if (a.y() <= p.y()) {
            if (b.y() > p.y() && side > 0)
                ++winding;
        } else if (b.y() <= p.y() && side < 0) {
            --winding;
        }
    }
    return winding;
}

// A grid of points strictly inside box, off any round fraction of it.
std::vector<QPointF> Samples(const QRectF& box, int columns = 41, int rows = 31)
{
    std::vector<QPointF> points;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            points.emplace_back(box.left() + box.width() * (i + 0.5137) / columns,
                                box.top() + box.height() * (j + 0.4721) / rows);
    return points;
}

bool WithinBox(const QPolygonF& points, const QRectF& box)
{
    return std::all_of(points.begin(), points.end(), [&](const QPointF& p) {
        return std::isfinite(p.x()) && std::isfinite(p.y()) && p.x() >= box.left() && p.x() <= box.right()
            && p.y() >= box.top() && p.y() <= box.bottom();
    });
}

bool SameBits(const QPolygonF& a, const QPolygonF& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](const QPointF& p, const QPointF& q) {
               return std::bit_cast<std::uint64_t>(p.x()) == std::bit_cast<std::uint64_t>(q.x())
                   && std::bit_cast<std::uint64_t>(p.y()) == std::bit_cast<std::uint64_t>(q.y());
           });
}

// --- Polygons --------------------------------------------------------------------------------

// The regular star {n/k} about centre.
QPolygonF Star(int n, int k, QPointF centre, double radius, double phase = 0.3)
{
    QPolygonF star;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * kPi * double(i) * k / n;
        star << centre + radius * QPointF(std::cos(a), std::sin(a));
    }
    return star;
}

// A star of spikes: points at radius outer and inner in turn.
QPolygonF Spikes(int points, QPointF centre, double outer, double inner)
{
    QPolygonF star;
    for (int i = 0; i < points; ++i) {
        const double a = 0.1 + 2 * kPi * i / points;
        star << centre + (i % 2 ? inner : outer) * QPointF(std::cos(a), std::sin(a));
    }
    return star;
}

// A thin band between two lines of slope slope through (30, y0) and (30, y1), from -kFar to kFar.
QPolygonF Band(double slope, double y0, double y1)
{
    const auto at = [&](double x, double y) { return QPointF(x, y + slope * (x - 30)); };
    return {at(-kFar, y0), at(kFar, y0), at(kFar, y1), at(-kFar, y1)};
}

// Back and forth above the box a thousand times, then round it.
QPolygonF ZigzagOverTheTop()
{
    QPolygonF zigzag;
    for (int i = 0; i < 1000; ++i)
        zigzag << QPointF(i % 2 ? 160 : -100, -50 - 0.1 * i);
    zigzag << QPointF(160, 100) << QPointF(-100, 100);
    return zigzag;
}

// A hundred hairpins down the box's left, below it and back up, then round the box: cut to
// the box, each hairpin runs down its left side and back up.
QPolygonF HairpinsBesideTheBox()
{
    QPolygonF hairpins;
    for (int i = 0; i < 100; ++i) {
        const double shift = 0.01 * i;
        hairpins << QPointF(-5 - shift, -50) << QPointF(-5 - shift, 100 + shift) << QPointF(10, 100 + shift)
                 << QPointF(-6 - shift, 100 + shift) << QPointF(-6 - shift, -50 - shift) << QPointF(10, -50 - shift);
    }
    hairpins << QPointF(100, -50) << QPointF(100, 100) << QPointF(-50, 100) << QPointF(-50, -50);
    return hairpins;
}

struct PolygonCase {
    const char* name;
    QPolygonF points;
    bool unchanged = false;   // wholly inside: handed on as it is
    int maxSize = -1;         // where the result must be small (0: empty)
};
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

const QPointF kCentre(30, 22);

const PolygonCase kPolygons[] = {
    {"triangle_inside", {{5, 5}, {50, 10}, {20, 40}}, true},
    {"diamond_on_the_border", {{30, 0}, {60, 22}, {30, 44}, {0, 22}}, true},
    {"inside_with_repeats_and_border_runs", {{0, 0}, {0, 20}, {0, 10}, {0, 44}, {60, 44}, {60, 44}, {60, 0}}, true},
    {"hexagon_across", Star(6, 1, {50, 30}, 40)},
    {"spike_into_the_box", {{-10, 10}, {30, 22}, {-10, 34}, {-20, 22}}},
    {"comb_across", {{-10, -10}, {70, -10}, {70, 10}, {50, 10}, {50, 50}, {40, 50}, {40, 10}, {20, 10}, {20, 50},
                     {10, 50}, {10, 10}, {-10, 10}}},
    {"pentagram_across", Star(5, 2, kCentre, 80)},
    {"star_7_3_across", Star(7, 3, {25, 20}, 60)},
    // Every edge passes outside the box: it lies in the pentagram's inner pentagon (winding 2, a
    // hole for odd-even).
    {"pentagram_hole_covers_box", Star(5, 2, kCentre, 130), false, 8},
    {"star_1000_3_around", Star(1000, 3, kCentre, 100), false, 12},
    {"spikes_1000_around", Spikes(1000, kCentre, 1000, 40), false, 4},
    {"spikes_1000_far", Spikes(1000, kCentre, kFar, 40), false, 4},
    {"zigzag_over_the_top", ZigzagOverTheTop(), false, 4},
    {"hairpins_beside_the_box", HairpinsBesideTheBox(), false, 4},
    {"hairpins_from_midway", [] {
         QPolygonF p = HairpinsBesideTheBox();
         std::rotate(p.begin(), p.begin() + 1, p.end());
         return p;
     }(), false, 4},
    {"band_above_box", Band(0, -0.5, -0.25), false, 0},
    {"band_just_around_box", Band(0, -0.5, 44.5), false, 4},
    {"band_past_a_corner", Band(-44.0 / 60, -22.3, -22.1), false, 0},
    {"band_across_slanted", Band(0.7, 20, 22.5), false, 8},
    {"box_in_a_hole", {{-100, -100}, {160, -100}, {160, 144}, {-100, 144}, {-100, -100}, {-10, -10}, {-10, 54}, {70, 54},
                       {70, -10}, {-10, -10}}, false, 0},
    {"around_a_corner_outside", {{-10, -10}, {70, -10}, {70, -1}, {-1, -1}, {-1, 50}, {-10, 50}}, false, 0},
    {"touching_the_border_outside", {{0, 5}, {0, 40}, {-30, 20}}, false, 0},
    // Up and down the left side where the polygon starts and ends: the runs shortened round
    // the start give eight points.
    {"border_runs_across_the_start", {{0, 30}, {0, 5}, {30, -20}, {70, 22}, {30, 60}, {0, 25}, {0, 10}}, false, 8},
    {"corners_on_the_border", {{0, 0}, {30, -20}, {60, 0}, {60, 44}, {0, 44}}},
    {"repeated_and_collinear", {{-20, 10}, {-20, 10}, {10, 10}, {30, 10}, {30, 10}, {80, 10}, {80, 30}, {80, 30}, {-20, 30}}},
    {"huge_triangle_around", {{-1e8, -1e8}, {1e8, -1e8}, {0, 1e8}}, false, 4},
    {"huge_triangle_across", {{-1e8, -1e8}, {1e8, 1e8 + 10}, {1e8, -1e8}}, false, 8},
};

class ClipPolygonCases : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(ClipPolygonCases, KeepsWindingInsideBox)
{
    const PolygonCase& c = GetParam();
    const QPolygonF clipped = ClipPolygon(c.points, kBox);
    EXPECT_TRUE(WithinBox(clipped, kBox)) << clipped.size() << " points";
    if (c.unchanged) {
        EXPECT_TRUE(SameBits(clipped, c.points));
    }
    if (c.maxSize == 0) {
        EXPECT_TRUE(clipped.isEmpty()) << clipped.size() << " points";
    } else if (c.maxSize > 0) {
        EXPECT_LE(clipped.size(), c.maxSize);
    }
    int checked = 0;
    const std::vector<QPointF> samples = Samples(kBox);
    for (const QPointF& p : samples) {
        if (NearEdge(p, c.points, 1e-6))
            continue;  // on an edge: either answer
        ++checked;
        ASSERT_EQ(Winding(clipped, p), Winding(c.points, p)) << "at " << p.x() << ", " << p.y();
    }
    EXPECT_GT(checked, int(samples.size()) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, ClipPolygonCases, ::testing::ValuesIn(kPolygons),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases near enough to fill the original quickly.
std::vector<PolygonCase> ModeratePolygons()
{
    std::vector<PolygonCase> moderate;
    std::copy_if(std::begin(kPolygons), std::end(kPolygons), std::back_inserter(moderate), [](const PolygonCase& c) {
        const QRectF bounds = c.points.boundingRect();
        return std::max({-bounds.left(), -bounds.top(), bounds.right(), bounds.bottom()}) <= 2000;
    });
    return moderate;
}

class ClipPolygonFills : public ::testing::TestWithParam<PolygonCase> {};

// QPainter, without antialiasing, fills the same pixels of the box from the clipped polygon as
// from the original, under both fill rules (pixels whose centre lies on an edge aside: both
// polygons reach the rasterizer rounded to its grid).
TEST_P(ClipPolygonFills, TheSamePixels)
{
    const PolygonCase& c = GetParam();
    const QPolygonF clipped = ClipPolygon(c.points, kBox);
    const QSize size = kBox.size().toSize();
    // The winding number of each pixel's centre, or nothing where the centre is on an edge.
    std::vector<std::optional<int>> windings;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            windings.push_back(NearEdge(centre, c.points, 0.05) ? std::nullopt : std::optional(Winding(c.points, centre)));
        }
    for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
        const auto fill = [&](const QPolygonF& polygon) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(polygon, rule);
            return image;
        };
        const QImage original = fill(c.points), cut = fill(clipped);
        int compared = 0, differing = 0, misfilled = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const std::optional<int> winding = windings[std::size_t(y * size.width() + x)];
                if (!winding)
                    continue;
                ++compared;
                const bool filled = rule == Qt::OddEvenFill ? *winding % 2 != 0 : *winding != 0;
                misfilled += (original.pixel(x, y) != 0xFFFFFFFFu) != filled;  // the test's own yardstick
                differing += original.pixel(x, y) != cut.pixel(x, y);
            }
        const char* ruleName = rule == Qt::OddEvenFill ? "odd-even" : "winding";
        EXPECT_EQ(differing, 0) << ruleName;
        EXPECT_EQ(misfilled, 0) << ruleName;
        EXPECT_GT(compared, size.width() * size.height() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, ClipPolygonFills, ::testing::ValuesIn(ModeratePolygons()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfClipGeometry, PolygonOfNothingOrNonFiniteOrEmptyBoxGivesNothing)
{
    const QPolygonF across = Star(5, 2, kCentre, 80);
    EXPECT_TRUE(ClipPolygon(across, QRectF(10, 10, 0, 20)).isEmpty());
    EXPECT_TRUE(ClipPolygon(across, QRectF(10, 10, NAN, 20)).isEmpty());
    QPolygonF broken = across;
    broken[2] = QPointF(NAN, 3);
    EXPECT_TRUE(ClipPolygon(broken, kBox).isEmpty());
    broken[2] = QPointF(INFINITY, 3);
    EXPECT_TRUE(ClipPolygon(broken, kBox).isEmpty());
    EXPECT_TRUE(ClipPolygon(QPolygonF{{-10, 5}, {70, 5}}, kBox).isEmpty());
    // Out to the farthest coordinate taken: the box, and nothing that is not a number.
    const QPolygonF farthest{{-kMaxCoordinate, -kMaxCoordinate}, {kMaxCoordinate, -kMaxCoordinate}, {0, kMaxCoordinate}};
    const QPolygonF cut = ClipPolygon(farthest, kBox);
    EXPECT_EQ(cut.size(), 4);
    EXPECT_TRUE(WithinBox(cut, kBox));
    EXPECT_TRUE(ClipPolygon(QPolygonF{{-2 * kMaxCoordinate, 0}, {2 * kMaxCoordinate, 0}, {0, 1e9}}, kBox).isEmpty());
    // A box given with its corners swapped is the same box.
    EXPECT_TRUE(SameBits(ClipPolygon(across, QRectF(60, 44, -60, -44)), ClipPolygon(across, kBox)));
}

TEST(WmfClipGeometry, InsideMeansWithinTheBoxBorderIncluded)
{
    EXPECT_TRUE(Inside(QRectF(0, 0, 60, 44), kBox));
    EXPECT_TRUE(Inside(QRectF(10, 40, 5, -30), kBox));  // normalized
    EXPECT_FALSE(Inside(QRectF(0, 0, 60.001, 44), kBox));
    EXPECT_FALSE(Inside(QRectF(-1, 10, 5, 5), kBox));
    EXPECT_FALSE(Inside(QRectF(10, 10, NAN, 5), kBox));
    EXPECT_FALSE(Inside(QRectF(10, 10, 5, 5), QRectF(0, 0, 60, 0)));
}

// --- Polylines -------------------------------------------------------------------------------

struct PolylineCase {
    const char* name;
    QPolygonF points;
    bool closed;
    std::vector<int> pieceSizes;  // the pieces expected, in order, by their number of points
};
void PrintTo(const PolylineCase& c, std::ostream* os) { *os << c.name; }

const PolylineCase kPolylines[] = {
    {"inside_with_repeats_and_border", {{5, 5}, {55, 5}, {55, 5}, {30, 40}, {0, 44}}, false, {5}},
    {"out_and_back", {{10, 10}, {20, 20}, {30, 10}, {80, 10}, {80, 30}, {40, 30}, {30, 35}}, false, {4, 3}},
    {"straight_through", {{-10, 22}, {70, 22}}, false, {2}},
    {"outside", {{-10, -10}, {70, -10}, {70, -5}}, false, {}},
    {"touching_a_corner", {{-10, 10}, {10, -10}}, false, {}},
    {"along_the_border", {{-10, 0}, {70, 0}}, false, {2}},
    {"far_through", {{-kFar, 10}, {kFar, 20}}, false, {2}},
    {"leaving_at_a_border_point", {{10, 10}, {60, 20}, {80, 20}, {80, 30}, {60, 30}, {50, 40}}, false, {2, 2}},
    {"one_point", {{10, 10}}, false, {}},
    {"huge_zigzag", {{-1e8, 5}, {1e8, 10}, {-1e8, 15}, {1e8, 20}}, false, {2, 2, 2}},
    {"ring_inside", {{10, 10}, {50, 10}, {30, 40}}, true, {4}},
    {"ring_inside_already_closed", {{10, 10}, {50, 10}, {30, 40}, {10, 10}}, true, {4}},
    {"ring_out_through_its_first_point", {{30, 22}, {80, 10}, {80, 30}}, true, {3}},
    {"ring_across_twice", {{30, 22}, {80, 10}, {80, 30}, {40, 30}, {-20, 40}, {-20, 5}}, true, {3, 3}},
};

class ClipPolylineCases : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(ClipPolylineCases, GivesThePiecesInsideBox)
{
    const PolylineCase& c = GetParam();
    const std::vector<QPolygonF> pieces = c.closed ? ClipClosedPolyline(c.points, kBox) : ClipPolyline(c.points, kBox);
    QPolygonF line = c.points;
    if (c.closed)
        line << c.points.first();
    std::vector<int> sizes;
    for (const QPolygonF& piece : pieces)
        sizes.push_back(int(piece.size()));
    EXPECT_EQ(sizes, c.pieceSizes);
    const double scale = 1e-12 * std::max(1.0, line.boundingRect().width());
    double cutLength = 0;
    for (const QPolygonF& piece : pieces) {
        EXPECT_TRUE(WithinBox(piece, kBox));
        for (qsizetype i = 0; i < piece.size(); ++i) {
            EXPECT_LE(PolylineDistance(piece[i], line), scale + 1e-9);  // on the original
            if (i > 0)
                cutLength += Length(piece[i] - piece[i - 1]);
        }
    }
    // Every point of the original inside box is on a piece, and the pieces are no longer than
    // the original is inside box.
    double insideLength = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        constexpr int kSteps = 4000;
        const QPointF a = line[i - 1], d = line[i] - line[i - 1];
        // Sampled where the segment is within a pixel of box's slabs (all of it near box).
        double from = 0, to = 1;
        for (const auto& [start, delta, lo, hi] : {std::tuple{a.x(), d.x(), kBox.left(), kBox.right()},
                                                   std::tuple{a.y(), d.y(), kBox.top(), kBox.bottom()}}) {
            if (delta == 0)
                continue;
            const double t0 = (lo - 1 - start) / delta, t1 = (hi + 1 - start) / delta;
            from = std::max(from, std::min(t0, t1));
            to = std::min(to, std::max(t0, t1));
        }
        for (int s = 0; s < kSteps && from < to; ++s) {
            const QPointF p = a + d * (from + (to - from) * (s + 0.5) / kSteps);
            if (!kBox.contains(p))
                continue;
            insideLength += Length(d) * (to - from) / kSteps;
            double nearest = INFINITY;
            for (const QPolygonF& piece : pieces)
                nearest = std::min(nearest, PolylineDistance(p, piece));
            ASSERT_LE(nearest, scale + 1e-9) << "segment " << i << " step " << s;
        }
    }
    EXPECT_NEAR(cutLength, insideLength, 1e-2 * std::max(1.0, insideLength));
    // Wholly inside: the one piece is the polyline itself (an outline closed at its first point).
    if (std::all_of(c.points.begin(), c.points.end(), [](const QPointF& p) { return kBox.contains(p); })
        && c.points.size() >= 2) {
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(SameBits(pieces[0], c.closed && c.points.last() == c.points.first() ? c.points : line));
    }
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, ClipPolylineCases, ::testing::ValuesIn(kPolylines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfClipGeometry, PolylineWithNonFinitePointsOrEmptyBoxGivesNothing)
{
    EXPECT_TRUE(ClipPolyline({{10, 10}, {20, 20}, {NAN, 0}, {30, 30}}, kBox).empty());
    EXPECT_TRUE(ClipClosedPolyline({{10, 10}, {20, 20}, {INFINITY, 0}}, kBox).empty());
    EXPECT_TRUE(ClipPolyline({{10, 10}, {20, 20}}, QRectF(0, 0, 0, 44)).empty());
}

// --- Curves ----------------------------------------------------------------------------------

// The distance from (x, y) (x, y >= 0) to the ellipse of semi-axes e0 >= e1 > 0 about the origin,
// by bisection on the normal's parameter.
double EllipseDistanceQuadrant(double e0, double e1, double x, double y)
{
    if (y > 0) {
        if (x > 0) {
            const double z0 = x / e0, z1 = y / e1, g = z0 * z0 + z1 * z1 - 1;
            if (g == 0)
                return 0;
            const double r0 = (e0 / e1) * (e0 / e1), n0 = r0 * z0;
            double s0 = z1 - 1, s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1, s = 0;
            for (int i = 0; i < 2000; ++i) {
                s = (s0 + s1) / 2;
                if (s == s0 || s == s1)
                    break;
                const double a = n0 / (s + r0), b = z1 / (s + 1), h = a * a + b * b - 1;
                if (h > 0)
                    s0 = s;
                else if (h < 0)
                    s1 = s;
                else
                    break;
            }
            return std::hypot(r0 * x / (s + r0) - x, y / (s + 1) - y);
        }
        return std::abs(y - e1);
    }
    const double numer = e0 * x, denom = e0 * e0 - e1 * e1;
    if (numer < denom) {
        const double xe = numer / denom;
        return std::hypot(e0 * xe - x, e1 * std::sqrt(1 - xe * xe));
    }
    return std::abs(x - e0);
}

// A logical-to-device mapping: scale (sx, sy), then a rotation, then a shift.
struct Mapping {
    double sx, sy, degrees;
    QPointF shift{300, 200};

    double cosA() const { return std::cos(degrees * kPi / 180); }
    double sinA() const { return std::sin(degrees * kPi / 180); }
    QTransform transform() const
    {
        return QTransform(cosA() * sx, sinA() * sx, -sinA() * sy, cosA() * sy, shift.x(), shift.y());
    }
    // The distance on the device from p to the image of the ellipse of semi-axes a, b about
    // centre (logical, axis-aligned): exact up to kExactTo px, and past it at least kExactTo.
    static constexpr double kExactTo = 4;
    double distanceToEllipse(const QPointF& p, const QPointF& centre, double a, double b) const
    {
        const QPointF d = p - transform().map(centre);
        double x = std::abs(cosA() * d.x() + sinA() * d.y()), y = std::abs(-sinA() * d.x() + cosA() * d.y());
        double e0 = std::abs(a * sx), e1 = std::abs(b * sy);
        if (e0 < e1) {
            std::swap(e0, e1);
            std::swap(x, y);
        }
        // The ellipse lies between the circles of its semi-axes.
        const double fromCentre = Length(d), atLeast = std::max(fromCentre - e0, e1 - fromCentre);
        if (atLeast > kExactTo)
            return atLeast;
        return EllipseDistanceQuadrant(e0, e1, x, y);
    }
};

const QRectF kEllipse(-95, -53, 200, 120);  // centre (5, 7), semi-axes 100 and 60

QPointF EllipsePoint(const QRectF& box, double degrees)
{
    const double t = degrees * kPi / 180;
    return box.center() + QPointF(box.width() / 2 * std::cos(t), -box.height() / 2 * std::sin(t));
}

QRectF BoxAround(const QPointF& centre) { return {centre.x() - 300, centre.y() - 219.5, 600, 439}; }

struct ArcCase {
    const char* name;
    Mapping mapping;
    double start, span;  // degrees
    double focus;        // the box is centred on the ellipse's point at this angle
    double tolerance = kCurveTolerance;
};
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

const ArcCase kArcs[] = {
    {"whole_at_1", {1, 1, 0}, 0, 360, 30},
    {"quarter_at_1_coarse", {1, 1, 0}, 0, 90, 30, 1.0},
    {"quarter_at_1e3", {1e3, 1e3, 0}, 0, 90, 30},
    {"backwards_mirrored_at_1e3", {-1e3, 1e3, 0}, 120, -150, 30},
    {"more_than_a_turn_rotated_at_1e6", {1e6, -1.5e6, 30}, 10, 400, 30},
    {"backwards_three_quarters_at_1e6", {1e6, 1e6, 0}, 0, -270, 200},
    {"less_than_a_turn_back_at_1e6", {-1e6, -1e6, 75}, 45, -500, 100},
    {"fine_at_1e3", {1e3, 0.5e3, -20}, 0, 180, 90, kMinCurveTolerance},
};

class FlattenArcCases : public ::testing::TestWithParam<ArcCase> {};

TEST_P(FlattenArcCases, WithinToleranceInsideBoxAndFewPoints)
{
    const ArcCase& c = GetParam();
    const QTransform toDevice = c.mapping.transform();
    const QRectF box = BoxAround(toDevice.map(EllipsePoint(kEllipse, c.focus)));
    const QPolygonF arc = FlattenArc(toDevice, kEllipse, c.start, c.span, box, c.tolerance);
    ASSERT_GE(arc.size(), 2);
    const double span = std::clamp(c.span, -360.0, 360.0);
    const double radius = std::max(std::abs(c.mapping.sx) * 100, std::abs(c.mapping.sy) * 60);
    const double exact = 1e-12 * radius + 1e-9;
    EXPECT_LE(Length(arc.first() - toDevice.map(EllipsePoint(kEllipse, c.start))), exact);
    EXPECT_LE(Length(arc.last() - toDevice.map(EllipsePoint(kEllipse, c.start + span))), exact);
    const auto distance = [&](const QPointF& p) { return c.mapping.distanceToEllipse(p, kEllipse.center(), 100, 60); };
    for (const QPointF& p : arc)
        ASSERT_LE(distance(p), exact);
    // Where a chord passes through box it strays no further than the tolerance.
    for (const QPolygonF& piece : ClipPolyline(arc, box))
        for (qsizetype i = 1; i < piece.size(); ++i) {
            const int steps = 1 + int(Length(piece[i] - piece[i - 1]) / 0.5);
            for (int s = 0; s <= steps; ++s)
                ASSERT_LE(distance(piece[i - 1] + (piece[i] - piece[i - 1]) * (double(s) / steps)), c.tolerance + exact)
                    << "piece point " << i;
        }
    // And every point of the true arc inside box is that near the points given. The arc meets
    // box only within an angle of the focus that its smaller semi-axis bounds.
    const double smaller = std::min(std::abs(c.mapping.sx) * 100, std::abs(c.mapping.sy) * 60);
    const double reach = 2 * std::asin(std::min(1.0, Length(box.bottomRight() - box.topLeft()) / (2 * smaller)));
    const double step = 0.25 / radius;
    const double from = std::min(c.start, c.start + span) * kPi / 180, to = std::max(c.start, c.start + span) * kPi / 180;
    double insideLength = 0;
    for (int turn = -2; turn <= 2; ++turn) {
        const double centre = c.focus * kPi / 180 + 2 * kPi * turn;
        const double lo = std::max(from, centre - reach), hi = std::min(to, centre + reach);
        QPointF previous;
        bool previousInside = false;
        for (double t = lo; t <= hi; t += step) {
            const QPointF p = toDevice.map(EllipsePoint(kEllipse, t * 180 / kPi));
            const bool inside = box.contains(p);
            if (inside) {
                ASSERT_LE(PolylineDistance(p, arc), c.tolerance + exact) << "at " << t;
            }
            if (inside && previousInside)
                insideLength += Length(p - previous);
            previous = p;
            previousInside = inside;
        }
    }
    EXPECT_GT(insideLength, 100);
    // A chord that strays by the tolerance spans sqrt(8 r tol), 8 px or more for the curvature
    // radii r here (36 px and up) and tolerances, and halving gives at least half the span that
    // would do; outside box a few chords per halving down to that size.
    EXPECT_LE(arc.size(), insideLength / 4 + 32) << "inside box: " << insideLength << " px";
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, FlattenArcCases, ::testing::ValuesIn(kArcs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfClipGeometry, ArcOfNoSpanOrNonFiniteAnglesOrEmptyBox)
{
    const QTransform toDevice = Mapping{2, 2, 0}.transform();
    const QRectF box(0, 0, 600, 439);
    const QPolygonF point = FlattenArc(toDevice, kEllipse, 45, 0, box);
    ASSERT_EQ(point.size(), 1);
    EXPECT_LE(Length(point[0] - toDevice.map(EllipsePoint(kEllipse, 45))), 1e-9);
    EXPECT_TRUE(FlattenArc(toDevice, kEllipse, NAN, 90, box).isEmpty());
    EXPECT_TRUE(FlattenArc(toDevice, kEllipse, 0, INFINITY, box).isEmpty());
    EXPECT_TRUE(FlattenArc(toDevice, kEllipse, 0, 90, QRectF()).isEmpty());
    EXPECT_TRUE(FlattenArc(QTransform(NAN, 0, 0, 1, 0, 0), kEllipse, 0, 90, box).isEmpty());
    EXPECT_TRUE(SameBits(ArcLine(toDevice, kEllipse, 30, 200, box), FlattenArc(toDevice, kEllipse, 30, 200, box)));
}

// --- Closed outlines -------------------------------------------------------------------------

enum class Shape { Ellipse, Pie, Chord, RoundedRect };

struct OutlineCase {
    const char* name;
    Shape shape;
    Mapping mapping;
    QPointF focus;  // logical: the box is centred on it
    double start = 0, span = 0;    // the arc of a pie or a chord
    double rx = 0, ry = 0;         // the corners of a rounded rectangle
    QRectF logicalBox = kEllipse;
};
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

QPolygonF Outline(const OutlineCase& c, const QRectF& box, double tolerance = kCurveTolerance)
{
    const QTransform t = c.mapping.transform();
    switch (c.shape) {
    case Shape::Ellipse:
        return EllipseOutline(t, c.logicalBox, box, tolerance);
    case Shape::Pie:
        return PieOutline(t, c.logicalBox, c.start, c.span, box, tolerance);
    case Shape::Chord:
        return ChordOutline(t, c.logicalBox, c.start, c.span, box, tolerance);
    case Shape::RoundedRect:
        return RoundedRectOutline(t, c.logicalBox, c.rx, c.ry, box, tolerance);
    }
    return {};
}

// The shape as QPainter would draw it, in logical units.
QPainterPath QtPath(const OutlineCase& c)
{
    QPainterPath path;
    switch (c.shape) {
    case Shape::Ellipse:
        path.addEllipse(c.logicalBox);
        break;
    case Shape::Pie:
        path.moveTo(c.logicalBox.center());
        path.arcTo(c.logicalBox, c.start, c.span);
        path.closeSubpath();
        break;
    case Shape::Chord:
        path.arcMoveTo(c.logicalBox, c.start);
        path.arcTo(c.logicalBox, c.start, c.span);
        path.closeSubpath();
        break;
    case Shape::RoundedRect:
        path.addRoundedRect(c.logicalBox, c.rx, c.ry, Qt::AbsoluteSize);
        break;
    }
    return path;
}

// Whether the logical point q lies inside the true shape, and (on the device) how near its
// border the device point p is.
struct Truth {
    bool inside;
    double border;
};

// (q - centre) as the ellipse's own parameter, and whether it lies inside the ellipse.
Truth EllipseTruth(const OutlineCase& c, const QRectF& e, const QPointF& p, const QPointF& q, double* angle = nullptr)
{
    const double a = e.width() / 2, b = e.height() / 2;
    const double u = (q.x() - e.center().x()) / a, v = -(q.y() - e.center().y()) / b;
    if (angle)
        *angle = std::atan2(v, u);
    return {u * u + v * v < 1, c.mapping.distanceToEllipse(p, e.center(), std::abs(a), std::abs(b))};
}

Truth ShapeTruth(const OutlineCase& c, const QPointF& p)
{
    const QTransform t = c.mapping.transform();
    const QPointF q = t.inverted().map(p);
    const double span = std::clamp(c.span, -360.0, 360.0);
    const QPointF from = t.map(EllipsePoint(c.logicalBox, c.start)), to = t.map(EllipsePoint(c.logicalBox, c.start + span));
    switch (c.shape) {
    case Shape::Ellipse:
        return EllipseTruth(c, c.logicalBox, p, q);
    case Shape::Pie: {
        double angle;
        Truth truth = EllipseTruth(c, c.logicalBox, p, q, &angle);
        const double turn = 2 * kPi, start = c.start * kPi / 180;
        const double along = span >= 0 ? std::fmod(std::fmod(angle - start, turn) + turn, turn)
                                        : std::fmod(std::fmod(start - angle, turn) + turn, turn);
        truth.inside = truth.inside && along < std::abs(span) * kPi / 180;
        const QPointF centre = t.map(c.logicalBox.center());
        truth.border = std::min({truth.border, SegmentDistance(p, centre, from), SegmentDistance(p, centre, to)});
        return truth;
    }
    case Shape::Chord: {
        Truth truth = EllipseTruth(c, c.logicalBox, p, q);
        const QPointF middle = t.map(EllipsePoint(c.logicalBox, c.start + span / 2));
        const auto side = [&](const QPointF& r) {
            return (to.x() - from.x()) * (r.y() - from.y()) - (r.x() - from.x()) * (to.y() - from.y());
        };
        truth.inside = truth.inside && (side(p) > 0) == (side(middle) > 0);
        truth.border = std::min(truth.border, SegmentDistance(p, from, to));
        return truth;
    }
    case Shape::RoundedRect: {
        const QRectF r = c.logicalBox.normalized();
        const double rx = std::min(c.rx, r.width() / 2), ry = std::min(c.ry, r.height() / 2);
        const QRectF inner = r.adjusted(rx, ry, -rx, -ry);
        bool inside = r.contains(q);
        const QPointF nearest(std::clamp(q.x(), inner.left(), inner.right()), std::clamp(q.y(), inner.top(), inner.bottom()));
        if (inside && q.x() != nearest.x() && q.y() != nearest.y()) {
            const double u = (q.x() - nearest.x()) / rx, v = (q.y() - nearest.y()) / ry;
            inside = u * u + v * v < 1;
        }
        double border = INFINITY;
        for (const QPointF& corner : {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()})
            border = std::min(border, c.mapping.distanceToEllipse(p, corner, rx, ry));
        const QPointF sides[][2] = {{{inner.left(), r.top()}, {inner.right(), r.top()}},
                                    {{r.right(), inner.top()}, {r.right(), inner.bottom()}},
                                    {{inner.left(), r.bottom()}, {inner.right(), r.bottom()}},
                                    {{r.left(), inner.top()}, {r.left(), inner.bottom()}}};
        for (const auto& s : sides)
            border = std::min(border, SegmentDistance(p, t.map(s[0]), t.map(s[1])));
        return {inside, border};
    }
    }
    return {};
}

const OutlineCase kOutlines[] = {
    {"ellipse_whole_at_1", Shape::Ellipse, {1, 1, 0}, {5, 7}},
    {"ellipse_mirrored_at_1e3", Shape::Ellipse, {-1e3, 1e3, 0}, EllipsePoint(kEllipse, 30)},
    {"ellipse_rotated_at_1e6", Shape::Ellipse, {1e6, -2e6, 40}, EllipsePoint(kEllipse, 250)},
    {"ellipse_of_swapped_box_at_1e6", Shape::Ellipse, {1e6, 1e6, 0}, EllipsePoint(kEllipse, 100), 0, 0, 0, 0,
     QRectF(105, 67, -200, -120)},
    {"pie_at_1", Shape::Pie, {1, 1, 0}, {5, 7}, 30, 120},
    {"pie_backwards_mirrored_at_1", Shape::Pie, {1, -1, 0}, {5, 7}, 200, -250},
    {"pie_centre_at_1e3", Shape::Pie, {1e3, 1e3, 10}, {5, 7}, 30, 120},
    {"pie_edge_at_1e6", Shape::Pie, {1e6, 1e6, 0}, EllipsePoint(kEllipse, 90), 30, 120},
    {"chord_at_1", Shape::Chord, {1, 1, 0}, {5, 7}, 30, 250},
    {"chord_of_swapped_box_at_1", Shape::Chord, {1, 1, 0}, {5, 7}, 30, 160, 0, 0, QRectF(105, 67, -200, -120)},
    {"chord_line_at_1e3", Shape::Chord, {1e3, -1e3, 0}, (EllipsePoint(kEllipse, 10) + EllipsePoint(kEllipse, 100)) / 2,
     10, 90},
    {"chord_arc_at_1e6", Shape::Chord, {1e6, 1e6, -30}, EllipsePoint(kEllipse, 300), 200, 200},
    {"rounded_at_1", Shape::RoundedRect, {1, 1, 0}, {5, 7}, 0, 0, 30, 20},
    {"rounded_clamped_at_1", Shape::RoundedRect, {1, -1, 0}, {5, 7}, 0, 0, 500, 20, QRectF(105, 67, -200, -120)},
    {"rounded_square_corners_at_1", Shape::RoundedRect, {1, 1, 0}, {5, 7}, 0, 0, 0, 20},
    {"rounded_corner_at_1e3", Shape::RoundedRect, {1e3, 1e3, 0}, {-95 + 30 * (1 - std::numbers::sqrt2 / 2), -53 + 20 * (1 - std::numbers::sqrt2 / 2)}, 0,
     0, 30, 20},
    {"rounded_side_at_1e6", Shape::RoundedRect, {1e6, 1e6, 15}, {0, 67}, 0, 0, 30, 20},
};

class OutlineCases : public ::testing::TestWithParam<OutlineCase> {};

// Away from the border of the true shape by more than the tolerance, every point of box has
// winding number ±1 inside it and 0 outside, in the outline and in the outline cut to box.
TEST_P(OutlineCases, KeepsTheShapeInsideBox)
{
    const OutlineCase& c = GetParam();
    const QTransform t = c.mapping.transform();
    const QRectF box = BoxAround(t.map(c.focus));
    const QPolygonF outline = Outline(c, box);
    ASSERT_GE(outline.size(), 4);
    EXPECT_EQ(outline.first(), outline.last());
    EXPECT_LE(outline.size(), 400);
    const QPolygonF cut = ClipPolygon(outline, box);
    EXPECT_TRUE(WithinBox(cut, box));
    EXPECT_LE(cut.size(), outline.size() + 8);
    const QPainterPath qt = t.map(QtPath(c));
    const bool moderate = std::abs(c.mapping.sx) == 1;
    int inside = 0, outside = 0;
    for (const QPointF& p : Samples(box, 81, 61)) {
        const Truth truth = ShapeTruth(c, p);
        if (truth.border <= 2 * kCurveTolerance)
            continue;
        (truth.inside ? inside : outside) += 1;
        const int expected = truth.inside ? 1 : 0;
        ASSERT_EQ(std::abs(Winding(outline, p)), expected) << "at " << p.x() << ", " << p.y();
        ASSERT_EQ(Winding(cut, p), Winding(outline, p)) << "at " << p.x() << ", " << p.y();
        if (moderate) {  // the shape is the one QPainter draws (its curves are within 0.03 % of true)
            ASSERT_EQ(qt.contains(p), truth.inside) << "at " << p.x() << ", " << p.y();
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, OutlineCases, ::testing::ValuesIn(kOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

// However fine the tolerance and large the curve inside box, no curve takes more than the cap,
// and its outline still encloses what it should.
TEST(WmfClipGeometry, CurvesAreCappedWhateverTheMagnification)
{
    const QTransform toDevice = Mapping{1e4, 1e4, 0}.transform();
    const QPointF centre = toDevice.map(kEllipse.center());
    const QRectF box = toDevice.mapRect(kEllipse).adjusted(-10, -10, 10, 10);
    const OutlineCase shapes[] = {
        {"ellipse", Shape::Ellipse, {1e4, 1e4, 0}, {}},
        {"pie", Shape::Pie, {1e4, 1e4, 0}, {}, 0, 359},
        {"chord", Shape::Chord, {1e4, 1e4, 0}, {}, 0, 359},
        {"rounded", Shape::RoundedRect, {1e4, 1e4, 0}, {}, 0, 0, 100, 60},
    };
    for (const OutlineCase& c : shapes) {
        const QPolygonF fine = Outline(c, box, 0);
        EXPECT_LE(fine.size(), kMaxCurvePoints) << c.name;
        EXPECT_GT(fine.size(), kMaxCurvePoints / 8) << c.name;  // as fine as the cap lets it be
        EXPECT_EQ(std::abs(Winding(fine, centre + QPointF(1e5, 1e5))), 1) << c.name;
        EXPECT_EQ(Winding(fine, box.topLeft() + QPointF(1, 1)), 0) << c.name;
    }
    EXPECT_LE(FlattenArc(toDevice, kEllipse, 0, 360, box, 0).size(), kMaxCurvePoints);
}

// --- Paths -----------------------------------------------------------------------------------

struct PathCase {
    const char* name;
    std::function<QPainterPath()> make;
    QRectF box;
    int maxElements;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

QPainterPath WithRule(QPainterPath path, Qt::FillRule rule)
{
    path.setFillRule(rule);
    return path;
}

// Polygons filled as one path: two far bands crossing over the box and a pentagram round it.
QPainterPath PolyPolygon(Qt::FillRule rule)
{
    QPainterPath p;
    p.addPolygon(QPolygonF{{-kFar, -10}, {kFar, -10}, {kFar, 30}, {-kFar, 30}});
    p.addPolygon(QPolygonF{{20, -kFar}, {40, -kFar}, {40, kFar}, {20, kFar}});
    p.addPolygon(Star(5, 2, kCentre, 130));
    return WithRule(p, rule);
}

const PathCase kPaths[] = {
    {"huge_ellipse_edge",
     [] {
         QPainterPath p;
         p.addEllipse(QRectF(-2e7 + 300, -1.2e7 + 219 - 1.2e7, 4e7, 2.4e7));  // its bottom crosses the box
         return p;
     },
     QRectF(0, 0, 600, 439), 200},
    {"huge_ellipse_rotated_midway_along_a_curve",
     [] {
         QPainterPath p;
         p.addEllipse(QRectF(-2e7, -1.2e7, 4e7, 2.4e7));
         const QTransform turn = QTransform().rotate(33);
         // The ellipse's point at 45 degrees, where its first cubic is halfway.
         return turn.map(p).translated(-turn.map(QPointF(2e7, -1.2e7) * (std::numbers::sqrt2 / 2)));
     },
     QRectF(-300, -219, 600, 439), 200},
    // Its ends far out on one line above the box, its middle bulging down through the box.
    {"far_cubic_bulging_through",
     [] {
         QPainterPath p;
         p.moveTo(-kFar, -10);
         p.cubicTo(-kFar / 3, 40, kFar / 3, 40, kFar, -10);
         p.lineTo(kFar, -1000);
         p.lineTo(-kFar, -1000);
         p.closeSubpath();
         return p;
     },
     kBox, 60},
    {"poly_polygon_winding", [] { return PolyPolygon(Qt::WindingFill); }, kBox, 60},
    {"poly_polygon_odd_even", [] { return PolyPolygon(Qt::OddEvenFill); }, kBox, 60},
    {"rounded_and_circles_moderate",
     [] {
         QPainterPath p;
         p.addRoundedRect(QRectF(-30, -20, 70, 50), 15, 10);
         p.addEllipse(QPointF(50, 40), 25, 25);
         p.addEllipse(QPointF(50, 40), 10, 10);
         return WithRule(p, Qt::OddEvenFill);
     },
     kBox, 400},
};

class ClipPathCases : public ::testing::TestWithParam<PathCase> {};

// Away from its outline, every point of box is inside the cut path exactly where it is inside
// the original (as QPainterPath::contains decides on its curves), and the cut path is small.
TEST_P(ClipPathCases, FillsTheSameInsideBox)
{
    const PathCase& c = GetParam();
    const QPainterPath path = c.make();
    const QPainterPath cut = ClipPath(path, c.box);
    EXPECT_EQ(cut.fillRule(), path.fillRule());
    EXPECT_LE(cut.elementCount(), c.maxElements);
    for (const QPolygonF& part : cut.toSubpathPolygons())
        EXPECT_TRUE(WithinBox(part, c.box));
    // A point whose eight neighbours 2 tolerances away agree with it lies farther than the
    // tolerance from a smooth border.
    const double reach = 2 * kCurveTolerance;
    int checked = 0;
    for (const QPointF& p : Samples(c.box)) {
        const bool in = path.contains(p);
        bool near = false;
        for (int k = 0; k < 8 && !near; ++k)
            near = path.contains(p + reach * QPointF(std::cos(k * kPi / 4), std::sin(k * kPi / 4))) != in;
        if (near)
            continue;
        ++checked;
        ASSERT_EQ(cut.contains(p), in) << "at " << p.x() << ", " << p.y();
    }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(WmfClipGeometry, ClipPathCases, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfClipGeometry, PathWhollyInsideIsUnchanged)
{
    QPainterPath path;
    path.addEllipse(QRectF(5, 5, 40, 30));
    path.addRect(QRectF(10, 10, 5, 5));
    path.setFillRule(Qt::WindingFill);
    const QPainterPath cut = ClipPath(path, kBox);
    EXPECT_EQ(cut, path);
    EXPECT_EQ(cut.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(ClipPath(path, QRectF(100, 100, 10, 10)).isEmpty());
}

}  // namespace
}  // namespace zorv::testing
