#pragma once
// The one interpreter of a metafile's records. The walker owns everything the records change (the
// window, the saved states, the object table and the selected objects, the current point, the
// text alignment, the colours and the clip) and decodes each drawing record into a typed
// primitive that it hands, with the state to draw it in, to a back end: the painter back end
// draws it on a QPainter (WmfPainter.h), the counter back end charges what drawing it costs on a
// given device (WmfCounter.h). A record kind the walker draws thus reaches both.
//
// Coordinates: primitives are in the picture's logical units; state.mapping maps them into the
// target's coordinates (the painter's, where the picture's frame fills the target). The clip is
// kept as one rectangle in the target's coordinates (the target and every clip record since,
// intersected); a primitive under an empty clip is not handed on.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "platform/WmfReader.h"

namespace zorv {

// A picture as read: its frame, its units per inch, the size of its object table and its records.
struct WmfPicture::Data {
    QRectF frame;
    double unitsPerInch = 1440;
    int objectSlots = 0;
    std::vector<Record> records;
    double work = 0;  // counted on the page the picture's size gives (see WmfPicture::drawingWork)
};

}  // namespace zorv

namespace zorv::wmf {

struct FontObject {
    QFont font;
    int escapement = 0;       // tenths of a degree, counter-clockwise
    bool cellHeight = false;  // the height given includes the internal leading
    int height = 12;          // in logical units, positive
};

struct DrawState {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    FontObject font;
    QColor textColour{Qt::black};
    QColor backColour{Qt::white};
    bool opaqueBack = true;
    std::uint16_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF windowOrigin;
    QSizeF windowExtent;
    QPointF current;
    QTransform mapping;  // logical units to the target's coordinates
    QRectF clip;         // in the target's coordinates

    bool degenerate() const { return windowExtent.width() == 0 || windowExtent.height() == 0; }
};

enum class ArcKind { Arc, Pie, Chord };

class BackEnd {
public:
    virtual ~BackEnd() = default;
    virtual void line(const DrawState& s, const QPointF& from, const QPointF& to) = 0;
    virtual void polyline(const DrawState& s, const QPolygonF& points) = 0;
    virtual void polygon(const DrawState& s, const QPolygonF& points) = 0;
    // Each polygon closed (its first point repeated at its end), filled as one path.
    virtual void polyPolygon(const DrawState& s, const std::vector<QPolygonF>& polygons) = 0;
    virtual void rectangle(const DrawState& s, const QRectF& box) = 0;
    virtual void ellipse(const DrawState& s, const QRectF& box) = 0;
    virtual void roundedRectangle(const DrawState& s, const QRectF& box, double rx, double ry) = 0;
    // Angles in degrees, counter-clockwise from three o'clock; span positive.
    virtual void arc(const DrawState& s, ArcKind kind, const QRectF& box, double start, double span) = 0;
    // A text's box filled with the background colour.
    virtual void opaqueBox(const DrawState& s, const QRectF& box) = 0;
    // A text with its reference point at at, aligned as s.textAlign says; returns its advance in
    // logical units (the current point moves by it when the alignment says so).
    virtual double text(const DrawState& s, const QPointF& at, const QString& text) = 0;
    // Whether the walk stops here, asked between records: the rest would make no difference (a
    // count past its limit), or there is no time left to draw them.
    virtual bool done() const { return false; }
};

// Walks the records of a picture whose frame fills target, handing each primitive to back;
// returns whether it walked every record (back was not done before the last).
bool Walk(const WmfPicture::Data& picture, const QRectF& target, BackEnd& back);

}  // namespace zorv::wmf
