#pragma once
// The text step of a walk (WmfWalker.h): a text record placed at its reference point or the
// current point, measured in its font, aligned, and handed on as a run drawn as glyphs, or as the
// outlines of its glyphs where glyphs cannot be drawn (TextRun::glyphs).
//
// A text is laid out once, in one line, and every outline made of it comes from that one set of
// glyph positions: each glyph's outline, from its font, put at its position. Where the text lies
// within the margin a shape is handed on whole in, the outline is made of every glyph; where it
// reaches farther out, only of the glyphs placed where they, grown by the line height, can reach
// the visible part, and a couple more on each side; then cut to the visible part. So what a part
// shows is what the whole text shows, glyph for glyph. A font's underline and strike-out are drawn
// along the text's whole advance, whatever part of its glyphs is made.
//
// The step reaches the walk it plays in through TextWalk: the announcements of its work (each of
// which may find the back end done, and then nothing more of the text is done), the steps of its
// loops, and the back end the run is handed to.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstddef>
#include <vector>

#include "platform/wmf/WmfRecords.h"
#include "platform/wmf/WmfSteps.h"

namespace zorv::wmf {

// A text as it is drawn: in its font at the font's pixel size, turned by angle about its
// reference point at and scaled by scale (a font larger than MaxFontPixels is drawn at that size,
// scaled); origin, box and outline are in the run's units (the font's pixels), from at.
struct TextRun {
    QPointF at;
    double angle = 0;  // degrees, counter-clockwise
    double scale = 1;
    QString text;
    const QFont* font = nullptr;  // its pixel size in logical units
    bool glyphs = true;           // drawn as glyphs; else filled as outlines (outline holds them)
    QPointF origin;               // where its baseline starts, after the alignment's offsets
    double advance = 0;           // its width
    QRectF box;                   // the box it fills: its advance by its line height
    QColor colour;
    bool ground = false;          // its box is filled with the background colour first
    std::vector<QPolygonF> groundCut;  // ... or, its box being partly outside, these polygons
    // The glyphs' outlines, and the font's underline and strike-out along the advance: of every
    // glyph when the run lies within the margin a shape is handed on whole in, else only of the
    // glyphs placed where they, grown by the line height, reach the visible part, and then cut to
    // it (what shows is the same either way).
    QPainterPath outline;
    std::size_t outlineGlyphs = 0;  // the glyphs it holds

    // The run's units to logical units.
    QTransform transform() const;
};

// Whether glyphs of this pixel size can be drawn under the transform t (the text's units to the
// device's pixels) on a device that fills pixels: it scales both ways alike, within a factor of
// two, and the glyphs come out between one and 512 pixels. Other texts are drawn there as outlines
// (the glyph cache is not made for such glyphs). A device that describes the drawing takes every
// text as glyphs: a PDF page writes text of any size under any transform as text, in its font.
bool GlyphsDrawable(const QTransform& t, int pixelSize);

// A font as texts are drawn in it: its QFont at its pixel size, its metrics, and the font's
// height over that pixel size (above MaxFontPixels, WmfWalker.h).
struct TextFont {
    QFont font;
    QFontMetricsF metrics;
    double scale = 1;
};

// Where a text is drawn, as the walk stands when it plays the text record.
struct TextPlace {
    QTransform toDevice;  // logical units to device pixels
    QRectF visible;       // the device's visible part under the clip, in its pixels
    QRectF whole;         // where a shape is handed on as it is (the visible part grown by a margin)
    bool vector = false;  // the device describes the drawing: every text is drawn as glyphs
    bool shows = false;   // something drawn now can show (the window maps, the clip meets the device)
    QPointF current;      // the current point
    TextAlign align;
    double angle = 0;     // the font's escapement, in degrees
    QColor colour;        // the text colour
    bool opaque = true;   // the background mode: the run's box is filled first
};

// What the text step reaches of the walk that plays it. The announcements tell the back end of
// work about to be done and return false once it is then done: the step does nothing more.
class TextWalk {
public:
    virtual ~TextWalk() = default;
    // The selected font, built when a text first uses it.
    virtual const TextFont& font() = 0;
    // The characters of text not measured in font yet (distinct, sorted), and taking them as
    // measured, once their loading was announced.
    virtual std::vector<char16_t> unmeasured(const TextFont& font, const QString& text) = 0;
    virtual void measured(const TextFont& font, const std::vector<char16_t>& characters) = 0;
    // A text only seen to lie too far away to be measured.
    virtual void seen(const QFont& font, qsizetype characters) = 0;
    // A text about to be measured in its font, or laid out for the glyphs of its outlines.
    virtual bool measuring(const QFont& font, qsizetype characters) = 0;
    // Characters about to be measured in their font for the first time.
    virtual bool loadingMetrics(std::size_t characters) = 0;
    // A polygon of the given points about to be cut to the visible part (the run's ground).
    virtual bool cutting(qsizetype points) = 0;
    // The outlines of a text about to be made: of its characters before it is laid out, else of
    // the glyphs chosen; and of the distinct ones among them, each loaded from its font once.
    virtual bool makingOutlines(qsizetype placed, qsizetype loaded) = 0;
    // Those outlines about to be cut to the visible part.
    virtual bool cuttingOutlines(qsizetype amount) = 0;
    // The current point moved along the baseline by dx logical units.
    virtual void moveCurrent(double dx) = 0;
    // The run handed to the back end, with the walk's style.
    virtual void hand(const TextRun& run) = 0;
    // The steps of the walk's loops.
    virtual Steps& steps() = 0;
};

// The whole outline of a text in font (metrics its), its baseline from origin, as a run's outline
// holds it where the run lies within the margin a shape is handed on whole in: every glyph of the
// text laid out in one line, put at its place, and the font's underline, overline and strike-out
// along advance. A step a glyph; empty once the deadline passed.
QPainterPath TextOutline(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF origin,
                         double advance, Steps& steps);

// Plays the text record r placed as place says, through walk. When a step's loop finds the
// deadline passed (walk.steps().late()) or an announcement finds the back end done, the text is
// left there and nothing of it is handed on.
void PlayText(const Text& r, const TextPlace& place, TextWalk& walk);

}  // namespace zorv::wmf
