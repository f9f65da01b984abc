// One record's work is bounded before it is done: what grows with a record is announced to the
// back end first, and a back end that is then done receives nothing more of it; a text's outlines
// are made of the glyphs that can show only, and show what the whole text's outlines show, its
// loops taking their steps; a count past its limit ends done, however late, and is kept.

#include <QFontMetricsF>
#include <QPainterPath>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include "WmfTestSupport.h"
#include "platform/wmf/WmfClip.h"
#include "platform/wmf/WmfText.h"
#include "platform/wmf/WmfWalker.h"

namespace zorv::testing {
namespace {

// A back end that becomes done when the walker announces work of the given kind, and counts what
// it is handed from then on.
class DoneAtBackEnd : public wmf::BackEnd {
public:
    explicit DoneAtBackEnd(wmf::Prepared kind) : kind_(kind) {}

    void style(const wmf::Style&, unsigned) override { handed(); }
    void line(const QPointF&, const QPointF&) override { handed(); }
    void polyline(const QPolygonF&) override { handed(); }
    void polygon(const QPolygonF&, Qt::FillRule) override { handed(); }
    void polyPolygon(const wmf::PolyPolygon&, Qt::FillRule) override { handed(); }
    void rectangle(const QRectF&) override { handed(); }
    void ellipse(const QRectF&) override { handed(); }
    void roundedRectangle(const QRectF&, double, double) override { handed(); }
    void arc(const wmf::Arc&) override { handed(); }
    void cut(const wmf::CutShape&) override { handed(); }
    void ground(const QRectF&) override { handed(); }
    void ground(const std::vector<QPolygonF>&) override { handed(); }
    void text(const wmf::TextRun&) override { handed(); }
    void prepared(wmf::Prepared what, double) override
    {
        if (done_)
            ++afterDone;
        done_ = done_ || what == kind_;
    }
    void laidOut(const QFont&, qsizetype, bool) override
    {
        if (done_)
            ++afterDone;
    }
    bool done() const override { return done_; }

    int handedBefore = 0;  // primitives, texts and styles handed on before it was done
    int afterDone = 0;     // anything handed on or announced after

private:
    void handed() { ++(done_ ? afterDone : handedBefore); }

    wmf::Prepared kind_;
    bool done_ = false;
};

// Each record in a view of 100 x 100 units, a unit a pixel (or stretched), then a rectangle that shows.
struct AnnouncedCase {
    const char* name;
    std::vector<WmfRecord> records;
    wmf::Prepared kind;  // what the back end becomes done at
};
void PrintTo(const AnnouncedCase& c, std::ostream* os) { *os << c.name; }

WmfRecord textOf(int x, int y, const QByteArray& text)
{
    WmfRecord r{0x0521, {std::uint16_t(text.size())}};
    for (qsizetype i = 0; i < text.size(); i += 2)
        r.params.push_back(std::uint16_t(std::uint8_t(text[i]) | (i + 1 < text.size() ? std::uint8_t(text[i + 1]) << 8 : 0)));
    r.params.push_back(std::uint16_t(y));
    r.params.push_back(std::uint16_t(x));
    return r;
}

// A window ten times as wide as it is high drawn on the square view: a text's glyphs are
// stretched ten times, drawn as outlines.
const WmfRecord kStretched{0x020C, {100, 1000}};
const WmfRecord kTextFont = fontInFace(-20, "DejaVu Sans");

const WmfRecord kThroughTheView{0x0418, {30000, 50, std::uint16_t(-30000), std::uint16_t(-30000)}};

std::vector<WmfRecord> withTools(std::vector<WmfRecord> records)
{
    std::vector<WmfRecord> r = {pen(1, 0, 0, 0), select(0), solidBrush(200, 40, 40), select(1)};
    r.insert(r.end(), records.begin(), records.end());
    r.push_back(rectangle(10, 10, 20, 20));
    return r;
}

const AnnouncedCase kAnnouncedCases[] = {
    {"polyline_points", withTools({polygon({{10, 10}, {90, 50}, {10, 90}}, 0x0325)}), wmf::Prepared::Points},
    {"polygon_points", withTools({polygon({{10, 10}, {90, 50}, {10, 90}})}), wmf::Prepared::Points},
    {"poly_polygon_points", withTools({{0x0538, {2, 3, 3, 10, 10, 40, 10, 10, 40, 60, 60, 90, 60, 60, 90}}}),
     wmf::Prepared::Points},
    // Reaching far out of the view: cut.
    {"polyline_cut", withTools({polygon({{-30000, 50}, {50, 50}, {50, 30000}}, 0x0325)}), wmf::Prepared::Cut},
    {"polygon_cut", withTools({polygon({{-30000, 10}, {50, 50}, {10, 30000}})}), wmf::Prepared::Cut},
    // Its right end through the view's middle.
    {"ellipse_flattened", withTools({kThroughTheView}), wmf::Prepared::Curve},
    {"ellipse_cut", withTools({kThroughTheView}), wmf::Prepared::Cut},
    {"text_outline", withTools({kStretched, kTextFont, select(2), textOf(100, 40, "Outline")}), wmf::Prepared::Outline},
    // 1,800 characters of about 1.2 pixels: far past the margin of the view that a text is drawn
    // whole in.
    {"text_outline_cut", withTools({kStretched, kTextFont, select(2), textOf(0, 40, QByteArray(1800, '@'))}),
     wmf::Prepared::OutlineCut},
};

class WmfAnnounced : public ::testing::TestWithParam<AnnouncedCase> {};

TEST_P(WmfAnnounced, ABackEndDoneThereReceivesNothingOfIt)
{
    const AnnouncedCase& c = GetParam();
    const wmf::PictureData data = decodedPicture(c.records);
    wmf::Device screen;
    screen.visible = QRectF(0, 0, 100, 100);
    DoneAtBackEnd back(c.kind);
    wmf::FontCache fonts;
    EXPECT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, back), wmf::WalkEnd::Done);
    EXPECT_TRUE(back.done()) << "never announced";
    EXPECT_EQ(back.afterDone, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, WmfAnnounced, ::testing::ValuesIn(kAnnouncedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A back end that keeps the texts it is handed and the outline characters announced.
class TextsBackEnd : public NothingDrawn {
public:
    void style(const wmf::Style& s, unsigned) override { mapping = s.mapping; }
    void text(const wmf::TextRun& run) override
    {
        runs.push_back(run);
        fonts.push_back(*run.font);
        mappings.push_back(mapping);
    }
    void prepared(wmf::Prepared what, double amount) override
    {
        if (what == wmf::Prepared::Outline)
            outlineCharacters += amount;
        if (what == wmf::Prepared::Metrics)
            newCharacters += amount;
    }

    QTransform mapping;
    std::vector<wmf::TextRun> runs;
    std::vector<QFont> fonts;          // each run's, kept past the walk
    std::vector<QTransform> mappings;  // each run's style's
    double outlineCharacters = 0;      // announced: characters, or glyphs once laid out
    double newCharacters = 0;          // measured in their font for the first time
};

// A walk that stops where a text's characters new to its font are announced loads none of their
// metrics: a later walk with the same fonts announces them again, and the walk after that none.
TEST(WmfMeasuredCharacters, AWalkStoppedAtTheirAnnouncementLeavesThemNew)
{
    const wmf::PictureData data =
        decodedPicture({fontInFace(-20, "DejaVu Sans"), select(0), textOf(10, 40, "Metrics"), rectangle(10, 10, 20, 20)});
    wmf::Device screen;
    screen.visible = QRectF(0, 0, 100, 100);
    wmf::FontCache fonts;
    DoneAtBackEnd stopped(wmf::Prepared::Metrics);
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, stopped), wmf::WalkEnd::Done);
    EXPECT_EQ(stopped.afterDone, 0);
    TextsBackEnd again;
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, again), wmf::WalkEnd::Whole);
    EXPECT_EQ(again.newCharacters, 7);  // M, e, t, r, i, c, s
    EXPECT_EQ(again.runs.size(), 1u);
    TextsBackEnd third;
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, third), wmf::WalkEnd::Whole);
    EXPECT_EQ(third.newCharacters, 0);
}

// The Diagram window's view of the picture at its own size.
wmf::Device windowScreen()
{
    wmf::Device d;
    d.visible = QRectF(0, 0, 600, 439);
    return d;
}
const QRectF kWindow(0, 0, 600, 439);

// A text drawn as outlines within the view (a window ten times as wide as high), centred: its
// outline is as QPainterPath::addText makes that of each of its pieces between tabs (but for the
// rounding of a curve's control points, made from a glyph's own origin), each piece where the
// text's advance up to it (its tabs to their stops) puts it; decorations included.
struct WholeCase {
    const char* name;
    QByteArray text;
    bool decorated = false;  // the font underlined and struck out
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

const WholeCase kWholeCases[] = {
    {"kerning_and_ligatures", "office AVATAR, fluffs WAVE"},
    // Neither a glyph nor an advance; a soft hyphen shows only where a line breaks.
    {"line_feed_carriage_return_form_feed_soft_hyphen", "ab\ncd\ref\fgh\xAD" "ij"},
    {"tabs", "Zorv\tdraws\t\tAVA\tT"},
    {"underlined_and_struck_out", "office AVATAR, fluffs", true},
};

class WmfWholeOutline : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WmfWholeOutline, IsItsGlyphsWhereItsAdvanceHasThem)
{
    const WholeCase& c = GetParam();
    WmfRecord font = fontInFace(-20, "DejaVu Sans");
    if (c.decorated) {
        font.params[5] = 1 << 8;
        font.params[6] = 1;
    }
    const wmf::PictureData data =
        decodedPicture({kStretched, font, select(0), {0x012E, {0x0006 | 0x0018}}, textOf(501, 40, c.text)});
    wmf::Device screen;
    screen.visible = QRectF(0, 0, 100, 100);
    TextsBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, back), wmf::WalkEnd::Whole);
    ASSERT_EQ(back.runs.size(), 1u);
    const wmf::TextRun& run = back.runs[0];
    ASSERT_FALSE(run.glyphs);

    const QString text = QString::fromLatin1(c.text);
    const QFontMetricsF metrics(back.fonts[0]);
    EXPECT_DOUBLE_EQ(run.advance, metrics.horizontalAdvance(text));
    // The pieces after the first from where addText puts the first glyph (on its 1/64 pixel).
    const QPointF glyphsFrom(std::trunc(run.origin.x() * 64) / 64, std::trunc(run.origin.y() * 64) / 64);
    QPainterPath pieces;
    for (qsizetype from = 0; from <= text.size();) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
        const qsizetype to = tab < 0 ? text.size() : tab;
        QPainterPath piece;
        piece.addText(from == 0 ? run.origin : glyphsFrom + QPointF(metrics.horizontalAdvance(text.left(from)), 0),
                      back.fonts[0], text.mid(from, to - from));
        pieces.addPath(piece);
        from = to + 1;
    }
    ASSERT_GT(pieces.elementCount(), 100);
    ASSERT_EQ(run.outline.elementCount(), pieces.elementCount());
    int differing = 0;
    for (int i = 0; i < pieces.elementCount(); ++i) {
        const QPainterPath::Element a = run.outline.elementAt(i), b = pieces.elementAt(i);
        differing += a.type != b.type || std::abs(a.x - b.x) > 1e-9 || std::abs(a.y - b.y) > 1e-9;
    }
    EXPECT_EQ(differing, 0) << "of " << pieces.elementCount() << " elements";
}

INSTANTIATE_TEST_SUITE_P(Texts, WmfWholeOutline, ::testing::ValuesIn(kWholeCases),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray times(const QByteArray& part, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

// Long texts of '@' from the left of the view across it and far beyond, under a window that
// stretches their glyphs (drawn as outlines): their outlines are made of the glyphs that reach the
// view, and a few more, not of all of them; so a page takes them, and the window the one whose
// glyphs that show are few enough to fill.
struct LongCase {
    const char* name;
    const char* face;
    int height;                     // the font's, in units
    int windowWidth, windowHeight;  // drawn in the Diagram window's view
    QByteArray text;
    bool onTheWindow;
};
void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

const LongCase kLongCases[] = {
    // A '@' is 6.7 pixels across and 49 high: the 105 that show are filled glyph by glyph, within
    // the window's budget. 3.3 million units beyond the view.
    {"at_signs_32767", "DejaVu Serif", 100, 9000, 900, QByteArray(32767, '@'), true},
    // A line feed after every four '@' (neither a glyph nor an advance): 72,000 units, 28,800
    // pixels, across.
    {"at_signs_and_line_feeds_1500", "DejaVu Sans", 60, 1500, 439, times("@@@@\n", 300), true},
};

class WmfLongText : public ::testing::TestWithParam<LongCase> {};

TEST_P(WmfLongText, MakesTheOutlinesOfWhatShows)
{
    const LongCase& c = GetParam();
    QFont face(QString::fromLatin1(c.face));
    face.setPixelSize(c.height);
    const double each = QFontMetricsF(face).horizontalAdvance(QLatin1Char('@'));
    ASSERT_GT(each, c.height / 2);
    const double shown = std::ceil(c.windowWidth / each);

    const std::vector<WmfRecord> records = {{0x020C, {std::uint16_t(c.windowHeight), std::uint16_t(c.windowWidth)}},
                                            fontInFace(-c.height, c.face), select(0),
                                            textOf(0, c.windowHeight / 2, c.text), rectangle(10, 10, 20, 20)};
    const wmf::PictureData data = decodedPicture(records, QRectF(0, 0, DiagramWidth, DiagramHeight));
    TextsBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, kWindow, windowScreen(), back), wmf::WalkEnd::Whole);
    ASSERT_EQ(back.runs.size(), 1u);
    EXPECT_FALSE(back.runs[0].glyphs);
    EXPECT_GE(back.outlineCharacters, shown);
    EXPECT_LE(back.outlineCharacters, shown + 10);
    EXPECT_FALSE(back.runs[0].outline.isEmpty());

    const QByteArray file = placeableWmf(records, DiagramWidth, DiagramHeight);
    const DrawOutcome page = drawOn(file, On::Pdf);
    EXPECT_TRUE(page.drawn) << page.why.toStdString();
    const DrawOutcome window = drawOn(file, On::Screen);
    EXPECT_EQ(window.drawn, c.onTheWindow) << window.why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, WmfLongText, ::testing::ValuesIn(kLongCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The loops of a long text's outlines take their steps: each glyph laid out is looked at, each one
// chosen made, so the clock is read every BetweenReadings steps within the record; and a deadline
// that passes part way through stops it there, nothing of it handed on.
TEST(WmfTextSteps, ALongTextsOutlinesTakeStepsAndStopAtTheDeadline)
{
    const std::vector<WmfRecord> records = {{0x020C, {900, 9000}}, fontInFace(-100, "DejaVu Serif"), select(0),
                                            textOf(0, 450, QByteArray(32767, '@'))};
    const wmf::PictureData data = decodedPicture(records, QRectF(0, 0, DiagramWidth, DiagramHeight));
    {
        StepTally tally;
        wmf::Deadline untimed;
        untimed.observer = &tally;
        TextsBackEnd back;
        wmf::FontCache fonts;
        ASSERT_EQ(wmf::Walk(data, fonts, kWindow, windowScreen(), back, untimed), wmf::WalkEnd::Whole);
        ASSERT_EQ(back.runs.size(), 1u);
        EXPECT_GE(double(tally.steps), 32767 * wmf::StepsOf::Glyph + back.outlineCharacters * wmf::StepsOf::GlyphOutline);
        EXPECT_LE(tally.mostBetweenReadings, std::uint64_t(wmf::Steps::BetweenReadings) + wmf::StepsOf::GlyphOutline);
    }
    // The clock passes the deadline at its sixth reading: the second within the text (the walk reads
    // it before each of the four records).
    int readings = 0;
    StepTally tally;
    const wmf::Deadline deadline(wmf::DrawingClock::time_point(std::chrono::seconds(1)),
                                 [&] {
                                     ++readings;
                                     return wmf::DrawingClock::time_point(std::chrono::seconds(readings < 6 ? 0 : 2));
                                 },
                                 &tally);
    TextsBackEnd back;
    wmf::FontCache fonts;
    EXPECT_EQ(wmf::Walk(data, fonts, kWindow, windowScreen(), back, deadline), wmf::WalkEnd::Late);
    EXPECT_EQ(readings, 6);
    EXPECT_TRUE(back.runs.empty());
    EXPECT_LE(tally.steps, 2u * wmf::Steps::BetweenReadings + wmf::StepsOf::GlyphOutline);
}

// Texts drawn as outlines under a window 1,500 units wide and 439 high (a unit is 0.4 pixels
// across, a pixel down), reaching thousands of pixels out of the Diagram window's view: their
// outlines are made of the glyphs that can show only, and every pixel is as the outline of the
// whole text, cut to the view, draws it.
struct ShownCase {
    const char* name;
    int x, y;              // the reference point, in units
    std::uint16_t align;   // the text alignment word
    int escapement;        // tenths of a degree
    int height;            // the font's, in units
    QByteArray text;
    bool decorated = false;  // the font underlined and struck out
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

// Kerning pairs and ligatures everywhere, so that some cut falls between a pair.
const QByteArray kSentence = "Zorv draws AVATAR, office fluffs, WAVE To: ffi fl. ";

// The sentence with its spaces, but every third, as the character given.
QByteArray spacedBy(char c)
{
    QByteArray out = kSentence;
    for (qsizetype i = 0, spaces = 0; i < out.size(); ++i)
        if (out[i] == ' ' && ++spaces % 3 != 0)
            out[i] = c;
    return out;
}

// Tabs (to the next stop, 80 of the font's pixels on), line feeds, carriage returns and form
// feeds (neither a glyph nor an advance), soft hyphens (one only where a line breaks).
const ShownCase kShownCases[] = {
    {"far_out_on_both_sides", -30000, 200, 0x0018, 0, 60, times(kSentence, 40)},
    {"from_the_view_far_out_right", 123, 150, 0x0018, 0, 60, times(kSentence, 40)},
    {"centred", 700, 250, 0x0006 | 0x0018, 0, 60, times(kSentence, 40)},
    // The part that shows starts right of the reference point, which lies on half a 1/64 pixel
    // (the text's advance is an odd number of them at this size).
    {"centred_left_of_the_view", -5000, 250, 0x0006 | 0x0018, 0, 55, times(kSentence, 40) + "i"},
    {"right_aligned", 1456, 300, 0x0002, 0, 60, times(kSentence, 40)},
    {"turned", -2000, 400, 0x0018, 50, 60, times(kSentence, 40)},
    {"tabs_far_out_on_both_sides", -30000, 200, 0x0018, 0, 60, times(spacedBy('\t'), 40)},
    {"tabs_from_the_view_far_out_right", 123, 150, 0x0018, 0, 60, times(spacedBy('\t'), 40)},
    {"tabs_right_aligned", 1456, 300, 0x0002, 0, 60, times(spacedBy('\t'), 40)},
    {"tabs_turned", -2000, 400, 0x0018, 50, 60, times(spacedBy('\t'), 40)},
    {"line_feeds", -30000, 200, 0x0018, 0, 60, times(spacedBy('\n'), 40)},
    {"carriage_returns", 123, 150, 0x0018, 0, 60, times(spacedBy('\r'), 40)},
    {"form_feeds", 1456, 300, 0x0002, 0, 60, times(spacedBy('\f'), 40)},
    {"soft_hyphens", -5000, 250, 0x0006 | 0x0018, 0, 55, times(QByteArray(kSentence).replace("ff", "f\xAD" "f"), 40)},
    {"underlined_and_struck_out", -30000, 200, 0x0018, 0, 60, times(kSentence, 40), true},
    {"underlined_tabs_right_aligned", 1456, 300, 0x0002, 0, 60, times(spacedBy('\t'), 40), true},
};

class WmfShownPart : public ::testing::TestWithParam<ShownCase> {};

TEST_P(WmfShownPart, ShowsWhatTheWholeTextsOutlineShows)
{
    const ShownCase& c = GetParam();
    WmfRecord font = fontInFace(-c.height, "DejaVu Sans");
    font.params[2] = std::uint16_t(c.escapement);
    if (c.decorated) {
        font.params[5] = 1 << 8;  // underlined
        font.params[6] = 1;       // struck out
    }
    const std::vector<WmfRecord> records = {{0x020C, {439, 1500}}, font, select(0), {0x0102, {1}},
                                            {0x012E, {c.align}}, textOf(c.x, c.y, c.text)};
    const QImage shown = [&] {
        WmfPicture picture;
        EXPECT_TRUE(ReadWmf(placeableWmf(records, 600, 439), picture, kUntimed).ok);
        QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        EXPECT_TRUE(picture.paint(p, kWindow, kUntimed));
        return image;
    }();

    // The run as the walker places it, and the whole text's outline (as a run within the margin a
    // shape is handed on whole in holds it) cut to the view, drawn as Qt's painter draws the run.
    QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const wmf::Device device = wmf::Device::of(p);
    const wmf::PictureData data = decodedPicture(records, QRectF(0, 0, 600, 439));
    TextsBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, kWindow, device, back), wmf::WalkEnd::Whole);
    ASSERT_EQ(back.runs.size(), 1u);
    const wmf::TextRun& run = back.runs[0];
    ASSERT_FALSE(run.glyphs);
    EXPECT_EQ(back.fonts[0].underline(), c.decorated);
    EXPECT_EQ(back.fonts[0].strikeOut(), c.decorated);
    EXPECT_LT(back.outlineCharacters, c.text.size() / 4) << "the whole text's outlines were made";
    EXPECT_GT(back.outlineCharacters, 0);
    wmf::Steps untimed(kUntimed);
    const QPainterPath whole = wmf::TextOutline(QString::fromLatin1(c.text), back.fonts[0], QFontMetricsF(back.fonts[0]),
                                                run.origin, run.advance, untimed);
    const QTransform toDevice = run.transform() * back.mappings[0] * device.toDevice;
    const QPainterPath onDevice = toDevice.map(whole);
    ASSERT_FALSE(wmf::Inside(onDevice.boundingRect(), device.visible.adjusted(-2048, -2048, 2048, 2048)));
    const QPainterPath cut = toDevice.inverted().map(wmf::ClipPath(onDevice, device.visible.adjusted(-2, -2, 2, 2)));
    p.save();
    p.setClipRect(kWindow, Qt::IntersectClip);
    p.setWorldTransform(back.mappings[0]);
    p.translate(run.at);
    if (run.angle != 0)
        p.rotate(-run.angle);
    p.fillPath(cut, run.colour);
    p.restore();
    p.end();

    int inked = 0, differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixel(x, y) != 0xFFFFFFFFu;
            differing += shown.pixel(x, y) != image.pixel(x, y);
        }
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(differing, 0) << "of " << inked << " pixels inked";
}

INSTANTIATE_TEST_SUITE_P(Texts, WmfShownPart, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A count past its limit ends done, however late: one poly-polygon of 5,191 tall thin triangles
// (every row of the view crosses 10,382 of their edges) is over the screen's limit, and by the
// record after it the clock has passed the deadline (the clock passes it right after the readings
// a count of the picture makes). The count is kept (the picture is refused for its work, not given
// up at its deadline), and the same device is not counted again: the clock is read once more, for
// the second deadline, and no step is taken.
TEST(WmfKeptCount, ACountPastItsLimitIsKeptHoweverLate)
{
    WmfRecord triangles{0x0538, {5191}};
    triangles.params.insert(triangles.params.end(), 5191, 3);
    for (int i = 0; i < 5191; ++i) {
        const int x = i * 7 % DiagramWidth;
        triangles.params.insert(triangles.params.end(), {std::uint16_t(x), 0, std::uint16_t(x + 3), 0,
                                                         std::uint16_t(x + 1), std::uint16_t(DiagramHeight)});
    }
    const QByteArray data = placeableWmf({nullPen(), select(0), solidBrush(0, 0, 200), select(1), triangles,
                                          rectangle(0, 0, 100, 100)},
                                         DiagramWidth, DiagramHeight);
    WmfPicture picture, same;
    ASSERT_TRUE(ReadWmf(data, picture, kUntimed).ok);
    ASSERT_TRUE(ReadWmf(data, same, kUntimed).ok);
    QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // The readings of the count: its deadline's first, then those of its walk.
    StepTally counted;
    {
        QImage other(600, 439, QImage::Format_ARGB32_Premultiplied);
        QPainter q(&other);
        wmf::Deadline untimed;
        untimed.observer = &counted;
        ASSERT_FALSE(same.drawableOn(q, kWindow, untimed).ok);
    }
    int readings = 0;
    const auto clock = [&] {
        ++readings;
        // Past any deadline from the reading after the count's own on.
        return readings <= int(counted.readings) + 1 ? WmfPicture::DrawingClock::time_point()
                                                     : WmfPicture::DrawingClock::time_point(std::chrono::hours(1));
    };
    const WmfReadResult first = picture.drawableOn(p, kWindow, WmfPicture::drawingDeadline(p, clock));
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.error.contains(QStringLiteral("more work"))) << first.error.toStdString();
    EXPECT_EQ(readings, int(counted.readings) + 1);
    StepTally tally;
    wmf::Deadline deadline = WmfPicture::drawingDeadline(p, clock);
    deadline.observer = &tally;
    const WmfReadResult again = picture.drawableOn(p, kWindow, deadline);
    EXPECT_EQ(again.error, first.error);
    EXPECT_EQ(readings, int(counted.readings) + 2);
    EXPECT_EQ(tally.steps, 0u);
}

}  // namespace
}  // namespace zorv::testing
