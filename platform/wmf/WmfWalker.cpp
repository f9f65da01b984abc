#include "platform/wmf/WmfWalker.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/wmf/WmfClip.h"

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
    d.toDevice = painter.deviceTransform();
    // The engine's own device holds the pixels (a widget's backing store, an image), counted in
    // its own pixels, which a device pixel ratio multiplies; the system clip is the part of it
    // that is the painted widget's.
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    d.visible = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
    if (engine && !engine->systemClip().isEmpty())
        d.visible &= QRectF(engine->systemClip().boundingRect());
    if (painter.hasClipping())
        d.visible &= d.toDevice.mapRect(painter.clipBoundingRect());
    return d;
}

Device Device::page(const QRectF& target)
{
    Device d;
    d.vector = true;
    d.visible = target.normalized();
    return d;
}

ObjectTable::ObjectTable(int size) : objects_(std::size_t(std::clamp(size, 0, MaxObjects)))
{
    free_ = int(objects_.size());
    for (int i = 0; i < free_; ++i)
        freeBits_[std::size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
}

int ObjectTable::add(Object object)
{
    if (free_ == 0)
        return -1;
    for (std::size_t w = 0; w < freeBits_.size(); ++w) {
        if (freeBits_[w] == 0)
            continue;
        const int bit = std::countr_zero(freeBits_[w]);
        freeBits_[w] &= ~(std::uint64_t(1) << bit);
        --free_;
        const int slot = int(w) * 64 + bit;
        objects_[std::size_t(slot)] = std::move(object);
        return slot;
    }
    return -1;
}

const ObjectTable::Object* ObjectTable::at(std::uint16_t slot) const
{
    if (slot >= objects_.size() || (freeBits_[slot / 64] >> (slot % 64)) & 1)
        return nullptr;
    return &objects_[slot];
}

void ObjectTable::remove(std::uint16_t slot)
{
    if (slot >= objects_.size() || (freeBits_[slot / 64] >> (slot % 64)) & 1)
        return;
    objects_[slot] = Other{};
    freeBits_[slot / 64] |= std::uint64_t(1) << (slot % 64);
    ++free_;
}

namespace {

// Device pixels beyond a shape's outline that smoothing may touch.
constexpr double AntialiasMargin = 2;
// A shape meeting the visible part (grown by its reach) that lies within this many device pixels
// of it is handed on as it is: shapes that just overlap the border draw as they always have, and a
// picture about a window's size draws the same under any clip (a repaint of part of the window) as
// in full. What that costs: the rasteriser walks the whole outline, each edge through at most the
// visible part's width and height and 4 x WholeMargin cells (some 40 us beside a window, all
// charged by the counter), and fills only the pixels in the visible part. A shape reaching
// farther out is cut to the visible part (WmfClip.h), at a cost per point.
constexpr double WholeMargin = 2048;

// The largest factor by which t stretches a length.
double largestScale(const QTransform& t)
{
    const double a = t.m11(), b = t.m12(), c = t.m21(), d = t.m22();
    const double s = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    return std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * det * det))) / 2);
}

struct DrawState {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    std::shared_ptr<FontObject> font;
    QColor textColour{Qt::black};
    QColor backColour{Qt::white};
    bool opaqueBack = true;
    TextAlign align;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF windowOrigin;
    QSizeF windowExtent;
    QPointF current;
    QTransform mapping;  // logical units to the target's coordinates
    QRectF clip;         // in the target's coordinates

    bool degenerate() const { return windowExtent.width() == 0 || windowExtent.height() == 0; }
};

// Where a shape's device bounds lie against the visible part grown by its reach.
enum class Place { Inside, Partly, Outside };

class Walker final : private TextWalk {
public:
    Walker(const PictureData& data, FontCache& fonts, const QRectF& target, const Device& device, BackEnd& back,
           Steps& steps)
        : data_(data), fonts_(fonts), target_(target), device_(device), back_(back), steps_(steps),
          objects_(data.objectSlots)
    {
        state_.windowOrigin = data.frame.topLeft();
        state_.windowExtent = data.frame.size();
        state_.clip = target.normalized();
        state_.font = std::make_shared<FontObject>();
        given_.clip = state_.clip;
        updateMapping();
        updateVisible();
    }

    WalkEnd walk()
    {
        const std::size_t n = data_.records.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The back end first: a count past its limit is done, however late. What one record
            // does is announced first and stops once the back end is done (announce); every loop
            // of a record takes its steps, and stops once they find the deadline passed.
            if (i > 0 && back_.done())
                return WalkEnd::Done;
            if (!steps_.read())
                return WalkEnd::Late;
            std::visit([this](const auto& r) { play(r); }, data_.records[i]);
            if (steps_.late())
                return WalkEnd::Late;
            if (stopped_)
                return WalkEnd::Done;
        }
        return WalkEnd::Whole;
    }

private:
    // --- Work announced ------------------------------------------------------------------------

    // Announces work the record is about to do; false once the back end is then done: nothing
    // more of the record is done or handed on, and the walk stops after it.
    bool announce(Prepared what, double amount)
    {
        back_.prepared(what, amount);
        stopped_ = back_.done();
        return !stopped_;
    }

    // Announces a text about to be measured or laid out, as announce does.
    bool announceMeasured(const QFont& font, qsizetype characters)
    {
        back_.laidOut(font, characters, true);
        stopped_ = back_.done();
        return !stopped_;
    }

    // The points mapped to the device, a step each, and their bounds; empty once the deadline
    // passed.
    QPolygonF mapped(const QPolygonF& logical, QRectF* bounds = nullptr)
    {
        return mapped(std::span<const QPointF>(logical.constData(), std::size_t(logical.size())), bounds);
    }
    QPolygonF mapped(std::span<const QPointF> logical, QRectF* bounds = nullptr)
    {
        QPolygonF device;
        device.reserve(qsizetype(logical.size()));
        double left = 0, top = 0, right = 0, bottom = 0;
        for (const QPointF& p : logical) {
            if (!steps_.take(StepsOf::Point))
                return {};
            const QPointF d = toDevice_.map(p);
            if (device.isEmpty()) {
                left = right = d.x();
                top = bottom = d.y();
            } else {
                left = std::min(left, d.x());
                right = std::max(right, d.x());
                top = std::min(top, d.y());
                bottom = std::max(bottom, d.y());
            }
            device.push_back(d);
        }
        if (bounds)
            *bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
        return device;
    }

    // --- State -------------------------------------------------------------------------------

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
        toDevice_ = t * device_.toDevice;
        fromDevice_ = toDevice_.inverted(&invertible_);
    }

    void updateVisible()
    {
        visible_ = device_.visible & device_.toDevice.mapRect(state_.clip);
        whole_ = Grown(visible_, WholeMargin);
    }

    // Whether a primitive drawn now can show: the window maps onto something and the clip and
    // the device's visible part meet.
    bool drawable() const { return !state_.degenerate() && invertible_ && !visible_.isEmpty(); }

    // How far outside its outline a shape drawn with the pen may touch pixels, in device pixels:
    // half the pen's width, a square cap's corner, or a miter's tip, which Qt's stroker lets run
    // past the outline's corner (half a width out) by up to the miter limit times the width.
    double reach() const
    {
        const QPen& pen = state_.pen;
        if (pen.style() == Qt::NoPen)
            return AntialiasMargin;
        const double width = pen.widthF() == 0 || pen.isCosmetic() ? std::max(1.0, pen.widthF())
                                                                   : pen.widthF() * largestScale(toDevice_);
        double r = width / 2;
        if (pen.joinStyle() == Qt::MiterJoin)
            r = std::max(r, width * (0.5 + pen.miterLimit()));
        if (pen.capStyle() == Qt::SquareCap)
            r = std::max(r, width / 2 * std::numbers::sqrt2);
        return r + AntialiasMargin;
    }

    // A shape whose device bounds miss the visible part grown by its reach shows nothing: it is
    // outside, however near.
    Place place(const QRectF& bounds, double reach) const
    {
        if (!Meets(bounds, Grown(visible_, reach)))
            return Place::Outside;
        return Inside(bounds, whole_) ? Place::Inside : Place::Partly;
    }

    // Hands the back end the style when something of it changed since the last primitive.
    void handOn()
    {
        Style now{state_.pen, state_.brush, state_.backColour, state_.opaqueBack, state_.mapping, state_.clip};
        unsigned changes = 0;
        if (now.clip != given_.clip) {
            changes = EveryChange;
        } else if (!started_) {
            changes = EveryChange & ~ClipChange;
        } else {
            if (now.pen != given_.pen)
                changes |= PenChange;
            if (now.brush != given_.brush)
                changes |= BrushChange;
            if (now.mapping != given_.mapping)
                changes |= MappingChange;
            if (now.background != given_.background || now.opaque != given_.opaque)
                changes |= BackgroundChange;
        }
        started_ = true;
        if (changes == 0)
            return;
        back_.style(now, changes);
        given_ = std::move(now);
    }

    // --- Geometry cut to the visible part -----------------------------------------------------

    // Pieces in device pixels mapped back to logical units in place, a step a point; false once the
    // deadline passed.
    bool toLogical(Pieces& pieces)
    {
        for (QPointF& p : pieces.points) {
            if (!steps_.take(StepsOf::Point))
                return false;
            p = fromDevice_.map(p);
        }
        return true;
    }

    // Device points back in logical units, a step each; empty once the deadline passed.
    QPolygonF toLogical(const QPolygonF& device)
    {
        QPolygonF logical;
        logical.reserve(device.size());
        for (const QPointF& p : device) {
            if (!steps_.take(StepsOf::Point))
                return {};
            logical.push_back(fromDevice_.map(p));
        }
        return logical;
    }

    bool filled() const { return state_.brush.style() != Qt::NoBrush; }
    bool stroked() const { return state_.pen.style() != Qt::NoPen; }

    // Closed outlines in device pixels, stored flat (their points one after another, each one's
    // count in sizes), cut: their fill and their outlines' pieces.
    void cutOutlines(const QPolygonF& device, std::span<const std::uint32_t> sizes, double reach, bool fill)
    {
        if (!announce(Prepared::Cut, double(device.size())))
            return;
        const QRectF box = Grown(visible_, reach);
        CutShape shape;
        shape.rule = state_.fillRule;
        qsizetype at = 0;
        for (const std::uint32_t size : sizes) {
            if (!steps_.take(StepsOf::Point))
                return;
            const QPolygonF outline = device.mid(at, qsizetype(size));
            at += qsizetype(size);
            if (fill && filled()) {
                const QPolygonF part = ClipPolygon(outline, box, &steps_);
                if (!part.isEmpty())
                    shape.fill.push_back(toLogical(part));
            }
            if (stroked()
                && !ClipClosedPolylineInto(std::span<const QPointF>(outline.constData(), std::size_t(outline.size())),
                                           box, shape.strokes, &steps_))
                return;
            if (steps_.late())
                return;
        }
        if (!toLogical(shape.strokes))
            return;
        handOnCut(std::move(shape));
    }

    void handOnCut(CutShape shape)
    {
        if (steps_.late() || (shape.fill.empty() && shape.strokes.empty()))
            return;
        handOn();
        back_.cut(shape);
    }

    // Closed outlines in device pixels, stored flat, their bounds given (filled as one): drawn
    // whole as they are when inside, else cut.
    template <typename Whole>
    void closed(const QPolygonF& device, std::span<const std::uint32_t> sizes, const QRectF& bounds, Whole whole)
    {
        const double r = reach();
        switch (place(bounds, r)) {
        case Place::Inside:
            handOn();
            whole();
            return;
        case Place::Partly: cutOutlines(device, sizes, r, true); return;
        case Place::Outside: return;
        }
    }
    // One closed outline in device pixels.
    template <typename Whole>
    void closed(const QPolygonF& device, Whole whole)
    {
        const std::uint32_t size = std::uint32_t(device.size());
        closed(device, std::span(&size, 1), device.boundingRect(), whole);
    }

    // An open line in logical units: drawn whole as it is when inside, else each of its pieces
    // inside.
    template <typename Whole, typename Piece>
    void open(const QPolygonF& logical, Whole whole, Piece piece)
    {
        QRectF bounds;
        const QPolygonF device = mapped(logical, &bounds);
        if (steps_.late())
            return;
        const double r = reach();
        switch (place(bounds, r)) {
        case Place::Inside:
            handOn();
            whole();
            return;
        case Place::Partly: {
            if (!announce(Prepared::Cut, double(device.size())))
                return;
            Pieces pieces;
            if (!ClipPolylineInto(std::span<const QPointF>(device.constData(), std::size_t(device.size())),
                                  Grown(visible_, r), pieces, &steps_)
                || !toLogical(pieces))
                return;
            // Each piece handed on as a line of its own, until the back end is done.
            std::size_t at = 0;
            for (const std::uint32_t size : pieces.sizes) {
                if (back_.done()) {
                    stopped_ = true;
                    return;
                }
                const std::span<const QPointF> part = pieces.piece(at, size);
                at += size;
                handOn();
                piece(QPolygonF(QList<QPointF>(part.begin(), part.end())));
            }
            return;
        }
        case Place::Outside: return;
        }
    }

    // A curved shape of the box: drawn as it is when inside, else its flattened outline cut.
    template <typename Draw, typename Outline>
    void curved(const QRectF& box, bool fill, Draw draw, Outline outline)
    {
        const double r = reach();
        switch (place(toDevice_.mapRect(box), r)) {
        case Place::Inside:
            handOn();
            draw();
            return;
        case Place::Partly: {
            // Flattened into at most kMaxCurvePoints, then announced.
            const QPolygonF points = outline(Grown(visible_, r));
            if (!announce(Prepared::Curve, double(points.size())))
                return;
            if (fill) {
                const std::uint32_t size = std::uint32_t(points.size());
                cutOutlines(points, std::span(&size, 1), r, true);
            } else {
                if (!announce(Prepared::Cut, double(points.size())))
                    return;
                CutShape shape;
                if (ClipPolylineInto(std::span<const QPointF>(points.constData(), std::size_t(points.size())),
                                     Grown(visible_, r), shape.strokes, &steps_)
                    && toLogical(shape.strokes))
                    handOnCut(std::move(shape));
            }
            return;
        }
        case Place::Outside: return;
        }
    }

    // --- Records -------------------------------------------------------------------------------

    void play(const SaveState&)
    {
        if (stack_.size() < std::size_t(MaxSavedStates))
            stack_.push_back(state_);
    }
    void play(const RestoreState& r)
    {
        int pops = r.which < 0 ? -r.which : int(stack_.size()) - r.which + 1;
        if (pops <= 0 || pops > int(stack_.size()))
            return;
        while (pops-- > 0) {
            state_ = std::move(stack_.back());
            stack_.pop_back();
        }
        updateMapping();
        updateVisible();
    }
    void play(const SetBackgroundMode& r) { state_.opaqueBack = r.opaque; }
    void play(const SetFillMode& r) { state_.fillRule = r.rule; }
    void play(const SetTextAlign& r) { state_.align = r.align; }
    void play(const SetBackgroundColour& r) { state_.backColour = r.colour; }
    void play(const SetTextColour& r) { state_.textColour = r.colour; }
    void play(const SetWindowOrigin& r)
    {
        state_.windowOrigin = r.origin;
        updateMapping();
    }
    void play(const SetWindowExtent& r)
    {
        state_.windowExtent = r.extent;
        updateMapping();
    }
    void play(const MoveTo& r) { state_.current = r.point; }
    void play(const LineTo& r)
    {
        const QPointF from = state_.current;
        state_.current = r.point;
        if (drawable())
            open(QPolygonF{from, r.point}, [&] { back_.line(from, r.point); },
                 [&](const QPolygonF& piece) { back_.line(piece.front(), piece.back()); });
    }
    void play(const CreatePen& r)
    {
        if (objects_.freeSlots() == 0)
            return;
        QPen pen(r.colour);
        pen.setWidthF(r.width);
        pen.setCosmetic(r.width == 0);
        pen.setStyle(r.style);
        pen.setCapStyle(r.cap);
        pen.setJoinStyle(r.join);
        objects_.add(std::move(pen));
    }
    void play(const CreateBrush& r)
    {
        if (objects_.freeSlots() == 0)
            return;
        objects_.add(r.style == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(r.colour, r.style));
    }
    void play(const CreateFont& r)
    {
        if (objects_.freeSlots() == 0)
            return;
        auto font = std::make_shared<FontObject>();
        font->made = &r;
        objects_.add(std::move(font));
    }
    void play(const CreateOther&) { objects_.add(ObjectTable::Other{}); }
    void play(const SelectObject& r)
    {
        const ObjectTable::Object* o = objects_.at(r.slot);
        if (!o)
            return;
        if (const auto* pen = std::get_if<QPen>(o))
            state_.pen = *pen;
        else if (const auto* brush = std::get_if<QBrush>(o))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<std::shared_ptr<FontObject>>(o))
            state_.font = *font;
    }
    void play(const DeleteObject& r) { objects_.remove(r.slot); }
    void play(const IntersectClip& r)
    {
        if (state_.degenerate())
            return;
        state_.clip = state_.clip & state_.mapping.mapRect(r.box);
        updateVisible();
    }
    void play(const Polyline& r)
    {
        if (drawable() && !r.points.isEmpty() && announce(Prepared::Points, double(r.points.size())))
            open(r.points, [&] { back_.polyline(r.points); }, [&](const QPolygonF& piece) { back_.polyline(piece); });
    }
    void play(const Polygon& r)
    {
        if (!drawable() || r.points.isEmpty() || !announce(Prepared::Points, double(r.points.size())))
            return;
        QRectF bounds;
        const QPolygonF device = mapped(r.points, &bounds);
        const std::uint32_t size = std::uint32_t(device.size());
        if (!steps_.late())
            closed(device, std::span(&size, 1), bounds, [&] { back_.polygon(r.points, state_.fillRule); });
    }
    void play(const PolyPolygon& r)
    {
        if (!drawable() || r.sizes.empty() || !announce(Prepared::Points, double(r.points.size())))
            return;
        QRectF bounds;
        const QPolygonF device = mapped(r.points, &bounds);
        if (!steps_.late())
            closed(device, r.sizes, bounds, [&] { back_.polyPolygon(r, state_.fillRule); });
    }
    void play(const Rectangle& r)
    {
        if (drawable())
            closed(toDevice_.map(Corners(r.box)), [&] { back_.rectangle(r.box); });
    }
    void play(const Ellipse& r)
    {
        if (!drawable())
            return;
        curved(r.box, true, [&] { back_.ellipse(r.box); },
               [&](const QRectF& box) { return EllipseOutline(toDevice_, r.box, box); });
    }
    void play(const RoundedRectangle& r)
    {
        if (!drawable())
            return;
        curved(r.box, true, [&] { back_.roundedRectangle(r.box, r.rx, r.ry); },
               [&](const QRectF& box) { return RoundedRectOutline(toDevice_, r.box, r.rx, r.ry, box); });
    }
    void play(const Arc& r)
    {
        if (!drawable())
            return;
        curved(r.box, r.kind != ArcKind::Arc, [&] { back_.arc(r); },
               [&](const QRectF& box) {
                   switch (r.kind) {
                   case ArcKind::Pie: return PieOutline(toDevice_, r.box, r.start, r.span, box);
                   case ArcKind::Chord: return ChordOutline(toDevice_, r.box, r.start, r.span, box);
                   case ArcKind::Arc: break;
                   }
                   return ArcLine(toDevice_, r.box, r.start, r.span, box);
               });
    }
    void play(const Text& r)
    {
        if (r.ground && drawable())
            ground(*r.ground);
        if (!stopped_ && !steps_.late() && !state_.degenerate())
            PlayText(r, textPlace(), *this);
    }
    void play(const Ignored&) {}

    // A box filled with the background colour.
    void ground(const QRectF& box)
    {
        const QPolygonF device = toDevice_.map(Corners(box));
        switch (place(device.boundingRect(), AntialiasMargin)) {
        case Place::Inside:
            handOn();
            back_.ground(box);
            return;
        case Place::Partly: {
            if (!announce(Prepared::Cut, 4))
                return;
            const QPolygonF part = ClipPolygon(device, Grown(visible_, AntialiasMargin));
            if (part.isEmpty())
                return;
            const QPolygonF logical = toLogical(part);
            if (steps_.late())
                return;
            handOn();
            back_.ground(std::vector<QPolygonF>{logical});
            return;
        }
        case Place::Outside: return;
        }
    }

    // --- Texts ---------------------------------------------------------------------------------

    const FontCache::Built& built(FontObject& f)
    {
        if (!f.built)
            f.built = &fonts_.font(f.made, back_);
        return *f.built;
    }

    // Where a text drawn now is placed (the text step, WmfText.h).
    TextPlace textPlace() const
    {
        TextPlace place;
        place.toDevice = toDevice_;
        place.visible = visible_;
        place.whole = whole_;
        place.vector = device_.vector;
        place.shows = drawable();
        place.current = state_.current;
        place.align = state_.align;
        place.angle = state_.font->made ? state_.font->made->escapement / 10.0 : 0;
        place.colour = state_.textColour;
        place.opaque = state_.opaqueBack;
        return place;
    }

    // What the text step reaches of the walk.
    const TextFont& font() override { return built(*state_.font); }
    std::vector<char16_t> unmeasured(const TextFont& font, const QString& text) override
    {
        return fonts_.unmeasured(font, text);
    }
    void measured(const TextFont& font, const std::vector<char16_t>& characters) override
    {
        fonts_.measured(font, characters);
    }
    void seen(const QFont& font, qsizetype characters) override { back_.laidOut(font, characters, false); }
    bool measuring(const QFont& font, qsizetype characters) override { return announceMeasured(font, characters); }
    bool loadingMetrics(std::size_t characters) override { return announce(Prepared::Metrics, double(characters)); }
    bool cutting(qsizetype points) override { return announce(Prepared::Cut, double(points)); }
    bool makingOutlines(qsizetype placed, qsizetype loaded) override
    {
        return announce(Prepared::Outline, double(placed)) && announce(Prepared::OutlineLoad, double(loaded));
    }
    bool cuttingOutlines(qsizetype amount) override { return announce(Prepared::OutlineCut, double(amount)); }
    void moveCurrent(double dx) override { state_.current.setX(state_.current.x() + dx); }
    void hand(const TextRun& run) override
    {
        handOn();
        back_.text(run);
    }
    Steps& steps() override { return steps_; }

    const PictureData& data_;
    FontCache& fonts_;
    const QRectF target_;
    const Device& device_;
    BackEnd& back_;
    Steps& steps_;
    DrawState state_;
    std::vector<DrawState> stack_;
    ObjectTable objects_;
    QTransform toDevice_;    // logical units to device pixels
    QTransform fromDevice_;  // and back
    bool invertible_ = false;
    QRectF visible_;  // the visible part of the device under the clip, in its pixels
    QRectF whole_;    // where a shape is handed on as it is
    Style given_;     // what the back end was last given
    bool started_ = false;
    bool stopped_ = false;  // the back end became done at an announcement: the walk stops
};

}  // namespace

QString FontCache::boundedFace(const QString& face, BackEnd& back)
{
    // Every new face name costs a font lookup; a picture gets a few distinct faces, the rest
    // are drawn in the standard face.
    if (std::find(faces_.begin(), faces_.end(), face) != faces_.end())
        return face;
    if (faces_.size() < MaxFaces) {
        faces_.push_back(face);
        back.prepared(Prepared::Face, 1);
        return face;
    }
    return QStringLiteral("Arial");
}

const FontCache::Built& FontCache::font(const CreateFont* made, BackEnd& back)
{
    // Keyed by the face it is drawn in: the fonts of faces past the first few are those of the
    // standard face.
    Key key = made ? Key{boundedFace(made->face.isEmpty() ? QStringLiteral("Arial") : made->face, back), made->weight,
                         made->italic, made->underline, made->strikeOut, made->height, made->cellHeight}
                   : Key{QString(), 0, false, false, false, 0, false};  // no record's: its height is positive
    if (const auto it = built_.find(key); it != built_.end())
        return it->second;
    QFont font;
    int height = 12;
    bool cellHeight = false;
    if (made) {
        font = QFont(std::get<0>(key));
        font.setWeight(made->weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(made->weight, 1, 1000)));
        font.setItalic(made->italic);
        font.setUnderline(made->underline);
        font.setStrikeOut(made->strikeOut);
        height = made->height;
        cellHeight = made->cellHeight;
    }
    int pixels = height;
    if (cellHeight) {
        // The height given is the character cell; the em is that less the internal leading.
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        if (m.height() > 0)
            pixels = int(std::lround(height * 1000.0 / m.height()));
    }
    pixels = std::clamp(pixels, 1, 32767);
    font.setPixelSize(std::min(pixels, MaxFontPixels));
    back.prepared(Prepared::Font, 1);
    const double scale = double(pixels) / font.pixelSize();
    return built_.emplace(std::move(key), Built{font, QFontMetricsF(font), scale}).first->second;
}

std::vector<char16_t> FontCache::unmeasured(const Built& font, const QString& text) const
{
    const auto it = measured_.find(&font);
    return NewCharacters(text, it != measured_.end() ? it->second : std::vector<char16_t>{});
}

void FontCache::measured(const Built& font, const std::vector<char16_t>& characters)
{
    AddCharacters(characters, measured_[&font]);
}

std::vector<char16_t> NewCharacters(const QString& text, const std::vector<char16_t>& have)
{
    std::vector<char16_t> distinct;
    distinct.reserve(std::size_t(text.size()));
    for (const QChar c : text)
        distinct.push_back(c.unicode());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<char16_t> fresh;
    std::set_difference(distinct.begin(), distinct.end(), have.begin(), have.end(), std::back_inserter(fresh));
    return fresh;
}

void AddCharacters(const std::vector<char16_t>& characters, std::vector<char16_t>& have)
{
    std::vector<char16_t> fresh;
    std::set_difference(characters.begin(), characters.end(), have.begin(), have.end(), std::back_inserter(fresh));
    const auto middle = have.insert(have.end(), fresh.begin(), fresh.end());
    std::inplace_merge(have.begin(), middle, have.end());
}

std::size_t AddNewCharacters(const QString& text, std::vector<char16_t>& have)
{
    const std::vector<char16_t> fresh = NewCharacters(text, have);
    AddCharacters(fresh, have);
    return fresh.size();
}

WalkEnd Walk(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
             BackEnd& back, Steps& steps)
{
    return Walker(picture, fonts, target, device, back, steps).walk();
}

WalkEnd Walk(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
             BackEnd& back, const Deadline& deadline)
{
    Steps steps(deadline);
    return Walk(picture, fonts, target, device, back, steps);
}

}  // namespace zorv::wmf
