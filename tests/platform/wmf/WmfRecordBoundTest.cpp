// One record's work is bounded before it is done: what grows with a record is announced to the
// back end first, and a back end that is then done receives nothing more of it; a text's outlines
// are made of the characters that can show only, and show what the whole text's outlines show; a
// count past its limit ends done, however late, and is kept.

#include <QFontMetricsF>
#include <QPainterPath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include "WmfTestSupport.h"
#include "platform/wmf/WmfClip.h"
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
class TextsBackEnd : public wmf::BackEnd {
public:
    void style(const wmf::Style& s, unsigned) override { mapping = s.mapping; }
    void line(const QPointF&, const QPointF&) override {}
    void polyline(const QPolygonF&) override {}
    void polygon(const QPolygonF&, Qt::FillRule) override {}
    void polyPolygon(const wmf::PolyPolygon&, Qt::FillRule) override {}
    void rectangle(const QRectF&) override {}
    void ellipse(const QRectF&) override {}
    void roundedRectangle(const QRectF&, double, double) override {}
    void arc(const wmf::Arc&) override {}
    void cut(const wmf::CutShape&) override {}
    void ground(const QRectF&) override {}
    void ground(const std::vector<QPolygonF>&) override {}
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
    }

    QTransform mapping;
    std::vector<wmf::TextRun> runs;
    std::vector<QFont> fonts;          // each run's, kept past the walk
    std::vector<QTransform> mappings;  // each run's style's
    double outlineCharacters = 0;
};

// The Diagram window's view of the picture at its own size.
wmf::Device windowScreen()
{
    wmf::Device d;
    d.visible = QRectF(0, 0, 600, 439);
    return d;
}
const QRectF kWindow(0, 0, 600, 439);

// A text of 32,767 '@' from the left of the view across it and 3.3 million units beyond (a '@'
// is 6.7 pixels across): its outlines are made of the characters that reach the view, and a few
// more, not of all of them; so a page takes it.
TEST(WmfTextOutlines, ALongTextAcrossTheViewMakesTheOutlinesOfWhatShows)
{
    QFont face(QStringLiteral("DejaVu Serif"));
    face.setPixelSize(100);
    const double each = QFontMetricsF(face).horizontalAdvance(QLatin1Char('@'));
    ASSERT_GT(each, 50);
    const double shown = std::ceil(9000 / each);  // the view is 9,000 units across

    const wmf::PictureData data = decodedPicture(longTextRecords(), QRectF(0, 0, DiagramWidth, DiagramHeight));
    TextsBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, kWindow, windowScreen(), back), wmf::WalkEnd::Whole);
    ASSERT_EQ(back.runs.size(), 1u);
    EXPECT_FALSE(back.runs[0].glyphs);
    EXPECT_GE(back.outlineCharacters, shown);
    EXPECT_LE(back.outlineCharacters, shown + 10);
    EXPECT_FALSE(back.runs[0].outline.isEmpty());

    const DrawOutcome page = drawOn(longTextWmf(), On::Pdf);
    EXPECT_TRUE(page.drawn) << page.why.toStdString();
}

// Texts drawn as outlines under a window 1,500 units wide and 439 high (a unit is 0.4 pixels
// across, a pixel down), reaching thousands of pixels out of the Diagram window's view: their
// outlines are made of the characters that can show only, and every pixel is as the outline of the
// whole text, cut to the view, draws it.
struct ShownCase {
    const char* name;
    int x, y;              // the reference point, in units
    std::uint16_t align;   // the text alignment word
    int escapement;        // tenths of a degree
    int height;            // the font's, in units
    QByteArray text;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

// Kerning pairs and ligatures everywhere, so that some cut falls between a pair.
const QByteArray kSentence = "Zorv draws AVATAR, office fluffs, WAVE To: ffi fl. ";

QByteArray times(const QByteArray& part, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

const ShownCase kShownCases[] = {
    {"far_out_on_both_sides", -30000, 200, 0x0018, 0, 60, times(kSentence, 40)},
    {"from_the_view_far_out_right", 123, 150, 0x0018, 0, 60, times(kSentence, 40)},
    {"centred", 700, 250, 0x0006 | 0x0018, 0, 60, times(kSentence, 40)},
    // The part that shows starts right of the reference point, which lies on half a 1/64 pixel
    // (the text's advance is an odd number of them at this size).
    {"centred_left_of_the_view", -5000, 250, 0x0006 | 0x0018, 0, 55, times(kSentence, 40) + "i"},
    {"right_aligned", 1456, 300, 0x0002, 0, 60, times(kSentence, 40)},
    {"turned", -2000, 400, 0x0018, 50, 60, times(kSentence, 40)},
};

class WmfShownPart : public ::testing::TestWithParam<ShownCase> {};

TEST_P(WmfShownPart, ShowsWhatTheWholeTextsOutlineShows)
{
    const ShownCase& c = GetParam();
    WmfRecord font = fontInFace(-c.height, "DejaVu Sans");
    font.params[2] = std::uint16_t(c.escapement);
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

    // The run as the walker places it, and the whole text's outline cut to the view as Qt's
    // painter draws the run.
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
    EXPECT_LT(back.outlineCharacters, c.text.size() / 4) << "the whole text's outlines were made";
    EXPECT_GT(back.outlineCharacters, 0);
    const QTransform toDevice = run.transform() * back.mappings[0] * device.toDevice;
    QPainterPath whole;
    whole.addText(run.origin, back.fonts[0], QString::fromLatin1(c.text));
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
