#include "platform/wmf/WmfText.h"

#include <QGlyphRun>
#include <QHash>
#include <QSet>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/wmf/WmfClip.h"

namespace zorv::wmf {

QTransform TextRun::transform() const
{
    QTransform t;
    t.translate(at.x(), at.y());
    if (angle != 0)
        t.rotate(-angle);
    if (scale != 1)
        t.scale(scale, scale);
    return t;
}

bool GlyphsDrawable(const QTransform& t, int pixelSize)
{
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    if (!(sx > 0) || !(sy > 0) || sx / sy > 2 || sy / sx > 2)
        return false;
    const double shown = pixelSize * std::max(sx, sy);
    return shown >= 1 && shown <= 512;
}

namespace {

// Device pixels beyond a text's outline that smoothing may touch.
constexpr double AntialiasMargin = 2;

// A text laid out in one line, as QFontMetricsF measures it (its tabs to their stops); its glyph
// runs hold every glyph, positioned from the line's top left.
QTextLine layOut(QTextLayout& layout, const QString& text, const QFont& font)
{
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option = layout.textOption();
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// A text's glyph runs laid out in one line, and that line's ascent (the runs' positions are from
// its top left).
struct GlyphLine {
    QList<QGlyphRun> runs;
    double ascent = 0;
};
GlyphLine glyphLine(const QString& text, const QFont& font)
{
    QTextLayout layout;
    const QTextLine line = layOut(layout, text, font);
    return {line.glyphRuns(), line.ascent()};
}

// A baseline's start as a font places glyphs from it: on its 1/64 pixel (toward zero).
QPointF onItsPixel(QPointF origin)
{
    return {std::trunc(origin.x() * 64) / 64, std::trunc(origin.y() * 64) / 64};
}

// The glyphs of a laid-out text chosen for its outline: for each glyph run, which of its glyphs
// (their indexes in it, in order), and how many distinct glyphs they are.
struct Chosen {
    std::vector<std::vector<qsizetype>> glyphs;  // by run
    qsizetype count = 0;
    qsizetype distinct = 0;
    qsizetype of = 0;  // the glyphs laid out

    bool all() const { return count == of; }
};

qsizetype glyphsIn(const QGlyphRun& run)
{
    return std::min(run.glyphIndexes().size(), run.positions().size());
}

// Every glyph of the runs.
Chosen everyGlyph(const QList<QGlyphRun>& runs)
{
    Chosen c;
    for (const QGlyphRun& run : runs) {
        std::vector<qsizetype> all(std::size_t(glyphsIn(run)));
        std::iota(all.begin(), all.end(), qsizetype(0));
        c.of += qsizetype(all.size());
        c.glyphs.push_back(std::move(all));
    }
    c.count = c.of;
    return c;
}

// No glyph of the runs.
Chosen noGlyph(const QList<QGlyphRun>& runs)
{
    Chosen c;
    c.glyphs.resize(std::size_t(runs.size()));
    for (const QGlyphRun& run : runs)
        c.of += glyphsIn(run);
    return c;
}

// The glyphs of the runs placed at x in [from, to] (the run's units along its baseline, origin
// added), and Context more on each side of each in its run: the neighbours that may stand out of
// their advance into it. A step a glyph looked at, and one a glyph chosen (its distinct glyphs
// counted); nullopt once the deadline passed.
std::optional<Chosen> glyphsBetween(const QList<QGlyphRun>& runs, double originX, double from, double to,
                                    Steps& steps)
{
    constexpr qsizetype Context = 2;
    Chosen c;
    for (const QGlyphRun& run : runs) {
        const QList<QPointF> positions = run.positions();
        const QList<quint32> indexes = run.glyphIndexes();
        const qsizetype n = glyphsIn(run);
        std::vector<qsizetype> chosen;
        qsizetype marked = 0;  // the glyphs before this index are chosen as far as they will be
        for (qsizetype i = 0; i < n; ++i) {
            if (!steps.take(StepsOf::Glyph))
                return std::nullopt;
            const double x = originX + positions[i].x();
            if (x < from || x > to)
                continue;
            for (qsizetype k = std::max(marked, i - Context); k <= std::min(n - 1, i + Context); ++k)
                chosen.push_back(k);
            marked = std::min(n, i + Context + 1);
        }
        QSet<quint32> distinct;
        for (const qsizetype k : chosen) {
            if (!steps.take(StepsOf::Glyph))
                return std::nullopt;
            distinct.insert(indexes[k]);
        }
        c.count += qsizetype(chosen.size());
        c.distinct += distinct.size();
        c.of += n;
        c.glyphs.push_back(std::move(chosen));
    }
    return c;
}

// The distinct characters of text, a step each; nullopt once the deadline passed.
std::optional<qsizetype> distinctCharacters(const QString& text, Steps& steps)
{
    std::vector<bool> seen(0x10000, false);
    qsizetype distinct = 0;
    for (const QChar c : text) {
        if (!steps.take(StepsOf::Character))
            return std::nullopt;
        if (!seen[c.unicode()]) {
            seen[c.unicode()] = true;
            ++distinct;
        }
    }
    return distinct;
}

// The outlines of the chosen glyphs, each from its font put at its position from baseline (the
// baseline's start, taken onItsPixel), and the font's underline, overline and strike-out along the
// whole advance from baseline; a step a glyph, empty once the deadline passed.
QPainterPath glyphOutlines(const QList<QGlyphRun>& runs, const Chosen& chosen, QPointF baseline, double ascent,
                           const QFont& font, const QFontMetricsF& metrics, double advance, Steps& steps)
{
    const QPointF origin = onItsPixel(baseline);
    QPainterPath out;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const std::vector<qsizetype>& which = chosen.glyphs[std::size_t(r)];
        const QRawFont raw = runs[r].rawFont();
        const QList<quint32> indexes = runs[r].glyphIndexes();
        const QList<QPointF> positions = runs[r].positions();
        // Each distinct glyph's outline loaded from its font once, at about the cost of the font
        // set to its design size and the glyph loaded there; copied to each place it is at.
        QHash<quint32, QPainterPath> loaded;
        for (const qsizetype i : which) {
            if (!steps.take(StepsOf::GlyphOutline))
                return {};
            const quint32 index = indexes[i];
            auto it = loaded.find(index);
            if (it == loaded.end())
                it = loaded.insert(index, raw.pathForGlyph(index));
            const QPointF at = positions[i];
            out.addPath(it->translated(origin.x() + at.x(), origin.y() + (at.y() - ascent)));
        }
    }
    // Where QPainterPath::addText draws them, the font's line thickness high.
    const double thickness = metrics.lineWidth();
    if (font.underline())
        out.addRect(baseline.x(), baseline.y() + metrics.underlinePos(), advance, thickness);
    if (font.overline())
        out.addRect(baseline.x(), baseline.y() - (metrics.ascent() + 1), advance, thickness);
    if (font.strikeOut())
        out.addRect(baseline.x(), baseline.y() - metrics.ascent() / 3, advance, thickness);
    return out;
}

// One text record played: placed, measured, aligned, its ground cut where its box reaches far
// out, and as glyphs or outlines handed on.
class TextStep {
public:
    TextStep(const TextPlace& place, TextWalk& walk) : place_(place), walk_(walk), steps_(walk.steps()) {}

    void play(const Text& r)
    {
        const bool updateCurrent = place_.align.updateCurrent;
        if (!place_.shows && !updateCurrent)
            return;
        const TextFont& font = walk_.font();
        const QFontMetricsF& metrics = font.metrics;
        TextRun run;
        run.at = updateCurrent ? place_.current : r.at;
        run.angle = place_.angle;
        run.scale = font.scale;
        run.font = &font.font;
        const QTransform toDevice = run.transform() * place_.toDevice;
        const double height = metrics.height();
        if (!updateCurrent) {
            // Dropped unmeasured when even its widest characters could not reach the visible part.
            const double most = double(r.text.size()) * std::max(metrics.maxWidth(), height);
            const QRectF reachable(-most, -2 * height, 2 * most, 4 * height);
            if (!Meets(toDevice.mapRect(reachable), Grown(place_.visible, AntialiasMargin))) {
                walk_.seen(font.font, r.text.size());
                return;
            }
        }
        if (!walk_.measuring(font.font, r.text.size()))
            return;
        // The characters' metrics that this font loads now, announced before they are loaded, and
        // taken as loaded once the announcement let them be.
        const std::vector<char16_t> fresh = walk_.unmeasured(font, r.text);
        if (!fresh.empty()) {
            if (!walk_.loadingMetrics(fresh.size()))
                return;
            walk_.measured(font, fresh);
        }
        const double advance = metrics.horizontalAdvance(r.text);
        if (updateCurrent) {
            const double moved = advance * font.scale;
            walk_.moveCurrent(place_.align.horizontal == TextAlign::Right ? -moved : moved);
        }
        if (!place_.shows)
            return;
        double dx = 0;
        switch (place_.align.horizontal) {
        case TextAlign::Right: dx = -advance; break;
        case TextAlign::Centre: dx = -advance / 2; break;
        case TextAlign::Left: break;
        }
        double dy = 0;
        switch (place_.align.vertical) {
        case TextAlign::Bottom: dy = -metrics.descent(); break;
        case TextAlign::Baseline: break;
        case TextAlign::Top: dy = metrics.ascent(); break;
        }
        run.origin = QPointF(dx, dy);
        run.advance = advance;
        run.box = QRectF(dx, dy - metrics.ascent(), advance, height);
        // Glyphs may stand out of the box (overhangs, accents): a line height all round.
        if (!Meets(toDevice.mapRect(Grown(run.box, height)), Grown(place_.visible, AntialiasMargin)))
            return;
        const QTransform fromDevice = toDevice.inverted();
        run.text = r.text;
        run.colour = place_.colour;
        run.glyphs = place_.vector || GlyphsDrawable(toDevice, font.font.pixelSize());
        run.ground = place_.opaque;
        if (run.ground) {
            const QPolygonF box = toDevice.map(Corners(run.box));
            if (!Inside(box.boundingRect(), place_.whole)) {
                if (!walk_.cutting(4))
                    return;
                const QPolygonF part = ClipPolygon(box, Grown(place_.visible, AntialiasMargin));
                run.ground = false;
                if (!part.isEmpty())
                    run.groundCut.push_back(fromDevice.map(part));
            }
        }
        if (!run.glyphs && !outline(run, metrics, toDevice, fromDevice))
            return;
        walk_.hand(run);
    }

private:
    // The run's outlines (TextRun::outline): of every glyph when the run lies within the margin a
    // shape is handed on whole in, else of those that can show (shownGlyphs), announced before
    // they are made and before they are cut. False when the back end became done at an
    // announcement or the deadline passed.
    bool outline(TextRun& run, const QFontMetricsF& metrics, const QTransform& toDevice, const QTransform& fromDevice)
    {
        const QRectF near = Grown(place_.visible, AntialiasMargin);
        const double height = metrics.height();
        const bool reaching = !Inside(toDevice.mapRect(Grown(run.box, height)), place_.whole);
        // Laid out once more for its glyphs: announced as a measure when only a part is made; the
        // whole text's outlines, announced by its characters, pay for it. The outlines made are
        // announced with the distinct glyphs (or characters) among them: each one's outline is
        // loaded from its font once, and copied to its places.
        if (reaching) {
            if (!walk_.measuring(*run.font, run.text.size()))
                return false;
        } else {
            const std::optional<qsizetype> distinct = distinctCharacters(run.text, steps_);
            if (!distinct || !walk_.makingOutlines(run.text.size(), *distinct))
                return false;
        }
        const GlyphLine line = glyphLine(run.text, *run.font);
        const QList<QGlyphRun>& runs = line.runs;
        Chosen chosen;
        if (reaching) {
            std::optional<Chosen> shown = shownGlyphs(runs, run, onItsPixel(run.origin).x(), height, fromDevice, near);
            if (!shown)
                return false;
            chosen = std::move(*shown);
            if (!walk_.makingOutlines(chosen.count, chosen.distinct))
                return false;
        } else {
            chosen = everyGlyph(runs);
        }
        run.outline = glyphOutlines(runs, chosen, run.origin, line.ascent, *run.font, metrics, run.advance, steps_);
        run.outlineGlyphs = std::size_t(chosen.count);
        if (steps_.late())
            return false;
        const QPainterPath device = toDevice.map(run.outline);
        // Cut as the whole text's outline is, which reaches farther out where glyphs were left
        // out: so what shows is the same.
        if (chosen.all() && Inside(device.boundingRect(), place_.whole))
            return true;
        if (!walk_.cuttingOutlines(chosen.count))
            return false;
        run.outline = fromDevice.map(ClipPath(device, near, kCurveTolerance, &steps_));
        return !steps_.late();
    }

    // The glyphs of a run whose position, grown by the line height, reaches near (the visible part
    // grown by the smoothing's margin, in device pixels), and a couple more on each side. The others
    // show nothing there. Nullopt once the deadline passed.
    std::optional<Chosen> shownGlyphs(const QList<QGlyphRun>& runs, const TextRun& run, double originX, double height,
                                      const QTransform& fromDevice, const QRectF& near)
    {
        // The run's units along its baseline that its glyphs, grown by the line height, reach
        // near from: where the band of its box grown by the line height meets near.
        constexpr double Far = 1e29;
        const QRectF band(QPointF(-Far, run.box.top() - height), QPointF(Far, run.box.bottom() + height));
        const QPolygonF reached = ClipPolygon(fromDevice.map(Corners(near)), band);
        if (reached.isEmpty())
            return noGlyph(runs);
        const QRectF span = reached.boundingRect();
        return glyphsBetween(runs, originX, span.left() - height, span.right() + height, steps_);
    }

    const TextPlace& place_;
    TextWalk& walk_;
    Steps& steps_;
};

}  // namespace

QPainterPath TextOutline(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF origin,
                         double advance, Steps& steps)
{
    const GlyphLine line = glyphLine(text, font);
    return glyphOutlines(line.runs, everyGlyph(line.runs), origin, line.ascent, font, metrics, advance, steps);
}

void PlayText(const Text& r, const TextPlace& place, TextWalk& walk)
{
    if (r.text.isEmpty())
        return;
    TextStep(place, walk).play(r);
}

}  // namespace zorv::wmf
