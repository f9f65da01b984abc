#pragma once
// Geometry cut down to the part of a device that can show it, before it reaches QPainter.
//
// The raster engine walks a shape along its whole length on the device, however little of it is
// visible: a polygon whose long edges lie just outside the image at a large magnification takes
// minutes to fill, and a curve flattened by Qt at that size is both slow and coarse where it is
// seen. These functions hand on only what the visible part needs.
//
// Every coordinate is a device pixel. `box` is the visible part of the device grown by whatever
// margin the caller needs (a pen's reach); it is taken normalized, and an empty box shows nothing.
// A shape or box with a coordinate that is not finite or lies beyond ±kMaxCoordinate (far past any
// device, and far from overflowing any sum or product) shows nothing.
//
// What each function guarantees:
// - ClipPolyline: the pieces of an open polyline inside box (its closed area), in order, each of
//   at least two points; consecutive segments inside box stay one piece, so their joins are kept.
//   Where the polyline lies wholly inside box it comes back as one piece equal to it, bit for bit.
//   ClipClosedPolyline does the same for a closed outline, breaking it only where it leaves box.
// - ClipPolygon: a closed polygon (its first point need not be repeated) cut to box so that every
//   point strictly inside box has the winding number it had in the original; odd-even and
//   winding fills therefore fill the same pixels inside box. The result lies within box, and its
//   size is about the number of the original's vertices inside box plus the number of its
//   crossings of the border and of its turns around box: a polygon winding once around box
//   (however many points it has outside) comes back as box's four corners. Empty where nothing is
//   inside; a polygon wholly inside box comes back unchanged, bit for bit.
// - ClipPath: a filled path cut subpath by subpath as ClipPolygon does, its curves flattened
//   within tolerance inside box as the curves below are (each cubic in at most kMaxCurvePoints);
//   its fill rule kept; unchanged where it lies wholly inside box.
//   (Qt's own flattening splits a cubic into at most 512 chords whatever its size, so at a large
//   magnification its chords stray far from the curve where it is seen; here a curve is split by
//   how far it strays inside box, and only there.)
// - The curves (FlattenArc and the outlines built on it) are flattened in device space: within
//   tolerance of the true curve wherever a piece of it meets box; coarse elsewhere, a piece of the
//   curve being replaced by its chord only where the piece and its chord lie wholly outside box,
//   which changes nothing inside box (winding numbers there are kept). Their points number about
//   the curve's length inside box over a few pixels plus a constant, and never more than
//   kMaxCurvePoints whatever the magnification (the tolerance is widened inside box first). Their
//   points may lie outside box: fill an outline through ClipPolygon and stroke it through
//   ClipClosedPolyline (an open arc through ClipPolyline).
//
// The ellipse of a logical box is the one inscribed in it; its point at angle a (degrees,
// counter-clockwise from three o'clock as the ellipse's own parameter, as QPainterPath::arcTo
// has it) is centre + (width/2 cos a, -height/2 sin a), the box's width and height signed as
// given. toDevice must be affine (a scale, rotation, shear and translation; scales may be
// negative).

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/wmf/WmfSteps.h"

namespace zorv::wmf {

// Open lines stored flat: their points one after another, each one's count in sizes.
struct Pieces {
    std::vector<QPointF> points;
    std::vector<std::uint32_t> sizes;

    bool empty() const { return sizes.empty(); }
    // Piece i's points, where at is the count of the pieces before it (walking them in order).
    std::span<const QPointF> piece(std::size_t at, std::uint32_t size) const
    {
        return std::span<const QPointF>(points).subspan(at, size);
    }
};

constexpr double kMaxCoordinate = 1e30;   // device pixels
constexpr int kMaxCurvePoints = 4096;      // the most points any one curve function returns
constexpr double kCurveTolerance = 0.25;   // device pixels: a chord strays no further inside box
constexpr double kMinCurveTolerance = 1.0 / 64;  // the raster engine's step: a finer tolerance is taken as this

// The rectangle grown by the given amount on every side.
inline QRectF Grown(const QRectF& r, double by)
{
    return r.adjusted(-by, -by, by, by);
}

// Whether two rectangles (normalized) meet, borders included.
inline bool Meets(const QRectF& bounds, const QRectF& box)
{
    return bounds.left() <= box.right() && bounds.right() >= box.left() && bounds.top() <= box.bottom()
           && bounds.bottom() >= box.top();
}

// The rectangle's corners, clockwise from its top left.
inline QPolygonF Corners(const QRectF& r)
{
    return QPolygonF{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// Whether bounds (normalized, finite) lies within box, border included: a shape with these
// bounds can be handed on unchanged.
bool Inside(const QRectF& bounds, const QRectF& box);

// The cuts take a step a point of what they walk (StepsOf::Point) when given steps, and give
// nothing once those say the deadline passed (the caller stops: see Steps::late).
std::vector<QPolygonF> ClipPolyline(const QPolygonF& points, const QRectF& box, Steps* steps = nullptr);
// The same pieces added to out; false once the steps say the deadline passed (out then holds
// what was cut so far).
bool ClipPolylineInto(std::span<const QPointF> points, const QRectF& box, Pieces& out, Steps* steps = nullptr);
// The outline points[0] … points[n-1] back to points[0]. Wholly inside box: one piece, the points
// with the first repeated at the end (unless it already is). Otherwise the pieces start at the
// first point outside box and go round, so a piece through points[0] is not broken there.
std::vector<QPolygonF> ClipClosedPolyline(const QPolygonF& points, const QRectF& box, Steps* steps = nullptr);
bool ClipClosedPolylineInto(std::span<const QPointF> points, const QRectF& box, Pieces& out, Steps* steps = nullptr);
QPolygonF ClipPolygon(const QPolygonF& points, const QRectF& box, Steps* steps = nullptr);
QPainterPath ClipPath(const QPainterPath& path, const QRectF& box, double tolerance = kCurveTolerance,
                      Steps* steps = nullptr);

// The points along the ellipse of logicalBox from startDegrees through spanDegrees (clamped to
// ±360), mapped by toDevice: the first at the start angle, the last at its end. A zero span gives
// the one point at the start.
QPolygonF FlattenArc(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees,
                     double spanDegrees, const QRectF& box, double tolerance = kCurveTolerance);

// Closed outlines, their first point repeated at their end, as QPainter draws the shapes:
// the ellipse from three o'clock counter-clockwise; the pie from the centre to the arc's start,
// along the arc and back; the chord along the arc and back to its start; the rounded rectangle
// (logicalBox normalized, rx and ry the corners' radii in logical units as
// QPainter::drawRoundedRect takes them with Qt::AbsoluteSize, each clamped to half the box; a
// rectangle where either is not positive) from the top-left corner's left end clockwise.
QPolygonF EllipseOutline(const QTransform& toDevice, const QRectF& logicalBox, const QRectF& box,
                         double tolerance = kCurveTolerance);
QPolygonF PieOutline(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees,
                     double spanDegrees, const QRectF& box, double tolerance = kCurveTolerance);
QPolygonF ChordOutline(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees,
                       double spanDegrees, const QRectF& box, double tolerance = kCurveTolerance);
QPolygonF RoundedRectOutline(const QTransform& toDevice, const QRectF& logicalBox, double rx,
                             double ry, const QRectF& box, double tolerance = kCurveTolerance);
// The open arc, as FlattenArc gives it (to be stroked through ClipPolyline).
QPolygonF ArcLine(const QTransform& toDevice, const QRectF& logicalBox, double startDegrees,
                  double spanDegrees, const QRectF& box, double tolerance = kCurveTolerance);

}  // namespace zorv::wmf
