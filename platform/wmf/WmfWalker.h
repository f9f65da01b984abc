#pragma once
// The one interpreter of a metafile's records. The walker owns everything the records change (the
// window, the saved states, the object table and the selected objects, the current point, the
// text alignment, the colours and the clip) and plays each decoded record (WmfRecords.h): for a
// drawing record it decides once what the back end must do and hands it a typed primitive, with
// the style to draw it in and what of that style changed since the primitive before. The painter
// back end draws what it is handed on a QPainter (WmfPainter.h), the counter back end charges
// what drawing it costs on the device (WmfCounter.h); neither decides anything itself, so the
// count is the count of what is drawn.
//
// Coordinates: primitives are in the picture's logical units; style.mapping maps them into the
// target's coordinates (the painter's, where the picture's frame fills the target), and the
// device's transform maps those into its pixels. The clip is kept as one rectangle in the
// target's coordinates (the target and every clip record since, intersected). What is handed on
// meets the device's visible part (the device, its painter's clip and the picture's clip
// rectangle) grown by the pen's reach (half its width, a square cap's corner, a miter's tip): a
// primitive within a margin of the visible part (2,048 device pixels) is handed on as it is; one
// reaching farther out is cut to the grown visible part in device pixels (WmfClip.h) and handed on
// as the cut polygons and lines, mapped back into logical units; one that does not meet it, however
// near, is not handed on. Under an empty clip
// nothing is handed on, but a text drawn at the current point still moves it past the text.
//
// One record's work: what grows with a record is announced to the back end before it is done
// (prepared): the points of a polyline, polygon or poly-polygon before they are mapped, the points
// of every shape before it is cut, a curve's points once flattened (at most kMaxCurvePoints), a
// text before it is measured and laid out, the glyphs of a text before their outlines are made
// and before they are cut. The walker asks the back end whether it is done right after each
// announcement: if it is, nothing more of the record is done or handed on, and the walk ends
// there. The outlines of a text reaching farther out than the margin above are made only of the
// glyphs placed where they, grown by the line height, can reach the visible part (the text step,
// WmfText.h). So what a record
// does is what it announced: the counter charges each announcement, and the points of a path
// before it walks them (what it walks of a cut shape or of a text's outlines is bounded by the cut
// or the outlines announced), so a count's limit bounds the work of each record it walks; a paint
// follows a count on the same device (WmfPicture), which bounds it the same way.
//
// Time: a walk asks its back end whether it is done, then reads its deadline's clock, before every
// record, whatever the records before drew, and stops once either says so; a record's work being
// bounded as above, so is the walk's time past its deadline. The fonts of the texts are the
// picture's (FontCache), built by the first walk that needs them and taken again by every later
// one.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/wmf/WmfClip.h"
#include "platform/wmf/WmfRecords.h"
#include "platform/wmf/WmfSteps.h"
#include "platform/wmf/WmfText.h"

class QPainter;

namespace zorv::wmf {

// The device a picture is drawn on, as its painter stands.
struct Device {
    bool vector = false;  // it describes the drawing (a PDF or printed page, a recording)
    QTransform toDevice;  // the target's coordinates (the painter's) to the device's pixels
    QRectF visible;       // the part of the device that can be drawn on, in its pixels

    // The device a painter draws on, as it stands (its transform and clip, in device pixels: a
    // device pixel ratio included).
    static Device of(const QPainter& painter);
    // A page of a vector device that shows the whole target as it is: what every device is asked
    // for the picture, at least.
    static Device page(const QRectF& target);

    bool operator==(const Device&) const = default;
};

// What a primitive is drawn with, as the painter is to have it.
struct Style {
    QPen pen;
    QBrush brush;
    QColor background;
    bool opaque = true;  // the background mode: hatches and dashes show it
    QTransform mapping;  // logical units to the target's coordinates
    QRectF clip;         // in the target's coordinates

    bool operator==(const Style&) const = default;
};

// What of the style changed since the primitive before. The back end begins with the target as
// its clip and nothing else set: the first style changes everything but the clip; a clip change
// changes everything (the style is given whole).
enum Change : unsigned {
    PenChange = 1,
    BrushChange = 2,
    MappingChange = 4,
    BackgroundChange = 8,
    ClipChange = 16,
    EveryChange = 31,
};

// A shape cut to the visible part, in logical units: its fill (filled with the brush, no pen)
// and its outline's pieces, stored flat (each drawn with the pen as an open line, nothing filled).
struct CutShape {
    std::vector<QPolygonF> fill;
    Qt::FillRule rule = Qt::OddEvenFill;
    Pieces strokes;
};

// Work the walker does itself for the primitives it hands on, announced before it is done (a
// curve once it is flattened).
enum class Prepared {
    Face,        // a face looked up for the first time in the walk
    Font,        // a font built when a text first used it: its QFont and metrics made
    Points,      // a polyline's, polygon's or poly-polygon's points mapped to the device (amount: the points)
    Curve,       // a curve flattened (amount: its points)
    Cut,         // a shape cut to the visible part (amount: its points before the cut)
    Outline,     // a text's outlines made (amount: its characters, or once it is laid out, the glyphs made)
    OutlineLoad,  // the distinct ones of them loaded from the font (amount: how many)
    OutlineCut,  // those outlines cut to the visible part (amount: the glyphs)
    Metrics,     // characters measured in their font for the first time (amount: how many)
};

class BackEnd {
public:
    virtual ~BackEnd() = default;
    // The style of the primitives that follow, when something of it changed (changes says what).
    virtual void style(const Style& s, unsigned changes) = 0;
    virtual void line(const QPointF& from, const QPointF& to) = 0;
    virtual void polyline(const QPolygonF& points) = 0;
    virtual void polygon(const QPolygonF& points, Qt::FillRule rule) = 0;
    // Each polygon closed (drawn back to its first point), filled as one path.
    virtual void polyPolygon(const PolyPolygon& polygons, Qt::FillRule rule) = 0;
    virtual void rectangle(const QRectF& box) = 0;
    virtual void ellipse(const QRectF& box) = 0;
    virtual void roundedRectangle(const QRectF& box, double rx, double ry) = 0;
    virtual void arc(const Arc& arc) = 0;
    virtual void cut(const CutShape& shape) = 0;
    // A box filled with the background colour: whole, or the polygons left of it.
    virtual void ground(const QRectF& box) = 0;
    virtual void ground(const std::vector<QPolygonF>& cut) = 0;
    virtual void text(const TextRun& run) = 0;
    // Work the walker is about to do for the record it plays (a curve: has done).
    virtual void prepared(Prepared, double) {}
    // A text the walker placed: about to be measured in its font (its advance, for its box or the
    // current point; once more, laid out, for the glyphs of its outlines), or only seen to lie
    // too far away for that.
    virtual void laidOut(const QFont&, qsizetype, bool) {}
    // Whether the walk stops here, asked between records and after each announcement of work (what
    // was announced is then not done): the rest would make no difference (a count past its limit).
    virtual bool done() const { return false; }
};

// The largest pixel size a font is built at: its metrics do not hold beyond it.
inline constexpr int MaxFontPixels = 16384;

// The fonts of a picture's texts, each built (its QFont at its pixel size, and its metrics) when a
// text first uses it in any walk of the picture, and kept for every later walk: a font is built
// once per picture and face, weight, slant, decoration and height. The faces are bounded per
// picture too: the first MaxFaces distinct faces asked for are looked up, later ones are drawn in
// the standard face. Not for use by more than one thread at a time.
class FontCache {
public:
    using Built = TextFont;
    static constexpr std::size_t MaxFaces = 16;

    // The font a text in the font made by made (none: the standard font) is drawn in; built now
    // unless it was before, what was done then told to back (a face looked up, a font built).
    const Built& font(const CreateFont* made, BackEnd& back);
    // The fonts built so far.
    std::size_t size() const { return built_.size(); }
    // The characters of text (distinct, sorted) not measured in font (one of this cache's) yet:
    // the metrics of their glyphs are loaded when they first are.
    std::vector<char16_t> unmeasured(const Built& font, const QString& text) const;
    // Takes those characters as measured in font, once their loading was announced.
    void measured(const Built& font, const std::vector<char16_t>& characters);

private:
    QString boundedFace(const QString& face, BackEnd& back);

    // Face, weight, italic, underline, strike-out, height, cell height.
    using Key = std::tuple<QString, int, bool, bool, bool, int, bool>;
    std::map<Key, Built> built_;
    std::vector<QString> faces_;
    std::map<const Built*, std::vector<char16_t>> measured_;  // each font's characters measured, sorted
};

// The distinct characters of text that have (sorted) is without, sorted.
std::vector<char16_t> NewCharacters(const QString& text, const std::vector<char16_t>& have);
// Adds characters (sorted) that have (sorted) is without to it.
void AddCharacters(const std::vector<char16_t>& characters, std::vector<char16_t>& have);
// Adds the distinct characters of text that have (sorted) is without to it; returns how many.
std::size_t AddNewCharacters(const QString& text, std::vector<char16_t>& have);

// A font object: the record that made it (none for the standard font the walk starts with), and
// its font from the picture's cache once a text used it.
struct FontObject {
    const CreateFont* made = nullptr;
    const FontCache::Built* built = nullptr;
};

// The picture's object table: an object takes the lowest free slot, as the format has it, found
// in constant time from a bitmap of the free slots.
class ObjectTable {
public:
    struct Other {};
    using Object = std::variant<Other, QPen, QBrush, std::shared_ptr<FontObject>>;

    explicit ObjectTable(int size);
    // Puts the object in the lowest free slot and returns that slot; -1, the object not kept,
    // when none is free.
    int add(Object object);
    // The object in slot; null when the slot is free or past the table.
    const Object* at(std::uint16_t slot) const;
    // Frees the slot (nothing when it is free or past the table).
    void remove(std::uint16_t slot);
    int freeSlots() const { return free_; }

private:
    std::vector<Object> objects_;
    std::array<std::uint64_t, MaxObjects / 64> freeBits_{};  // a set bit is a free slot
    int free_ = 0;
};

// How a walk ended: every record played, stopped by its back end (done), or stopped at its
// deadline.
enum class WalkEnd { Whole, Done, Late };

// Walks the records of a picture whose frame fills target on device, handing each primitive to
// back, its texts' fonts from fonts; stops once back is done (asked before every record but the
// first, and after each announcement of work in a record: it then ends Done, whatever the time) or
// the deadline has passed (the clock read before every record, after back was asked).
WalkEnd Walk(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
             BackEnd& back, const Deadline& deadline = {});
// The same, its loops taking the steps given, which the back end may take too.
WalkEnd Walk(const PictureData& picture, FontCache& fonts, const QRectF& target, const Device& device,
             BackEnd& back, Steps& steps);

}  // namespace zorv::wmf
