// The drawing work a metafile asks of the device it is drawn on, counted before it is drawn: each
// kind of work the painter does (points, pen width times length, characters times glyph size,
// filled area, fonts built) counts, what falls outside the visible part does not, the count
// depends on the place on the device and not on the logical units, and the shipped diagram fits
// with room to spare on the screen and on the page.

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

#include "WmfTestSupport.h"

namespace zorv::testing {
namespace {

std::vector<WmfRecord> times(int n, const WmfRecord& r, std::vector<WmfRecord> before = {})
{
    before.insert(before.end(), std::size_t(n), r);
    return before;
}

WmfRecord font(int height)
{
    return {0x02FB, {std::uint16_t(height), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
}

// 60 hollow rounded rectangles across a window 32,767 units each way (a unit 0.02 px), in a dashed
// pen of the given width.
std::vector<WmfRecord> dashedRoundedRectangles(int width)
{
    std::vector<WmfRecord> r = {{0x020B, {0, 0}}, {0x020C, {32767, 32767}}, pen(width, 0, 0, 0, 1), select(0),
                                nullBrush(), select(1)};
    for (int i = 0; i < 60; ++i) {
        const std::uint16_t in = std::uint16_t(i * 250), out = std::uint16_t(32767 - i * 250);
        r.push_back({0x061C, {900, 900, out, out, in, in}});
    }
    return r;
}

WmfRecord text20(int x, int y)
{
    WmfRecord r{0x0521, {20}};
    r.params.resize(11, 0x4D57);
    r.params.push_back(std::uint16_t(y));
    r.params.push_back(std::uint16_t(x));
    return r;
}

WmfRecord wiggle(int points)
{
    WmfRecord r{0x0325, {std::uint16_t(points)}};
    for (int i = 0; i < points; ++i) {
        r.params.push_back(std::uint16_t(i % 50));
        r.params.push_back(std::uint16_t(i % 2));
    }
    return r;
}

// A filled polygon zigzagging between the top and the bottom of the picture.
WmfRecord zigzag(int points)
{
    WmfRecord r{0x0324, {std::uint16_t(points)}};
    for (int i = 0; i < points; ++i) {
        r.params.push_back(std::uint16_t(i * 100 / points));
        r.params.push_back(std::uint16_t(i % 2 ? 100 : 0));
    }
    return r;
}

// n fonts of one size, each created, selected for a text far outside the frame and deleted.
QByteArray oneSizeFontsWmf(int n)
{
    std::vector<WmfRecord> r;
    for (int i = 0; i < n; ++i)
        r.insert(r.end(), {font(-150), select(0), {0x0521, {1, 0x0057, std::uint16_t(-30000), std::uint16_t(-30000)}},
                           deleteObject(0)});
    return placeableWmf(r, DiagramWidth, DiagramHeight, 1440, 1);
}

// Texts of ten distinct letters in a font 10 px high in the Diagram window, each after a window
// extent: extent(i) gives the extent before the i-th text (its height in proportion), escapement(i)
// the font's turn (the font made again before every text).
QByteArray lettersWmf(int (*extent)(int), int (*escapement)(int) = [](int) { return 0; })
{
    std::vector<WmfRecord> r{font(-150), select(0)};
    for (int i = 0; i < 1000; ++i) {
        const int e = extent(i);
        r.insert(r.end(), {deleteObject(0),
                           {0x02FB, {std::uint16_t(-150), 0, std::uint16_t(escapement(i)), 0, 400, 0, 0, 0, 0, 0x7241,
                                     0x6169, 0x006C}},
                           select(0),
                           {0x020C, {std::uint16_t(e * DiagramHeight / DiagramWidth), std::uint16_t(e)}},
                           {0x0521, {10, 0x6241, 0x6443, 0x6645, 0x6847, 0x6A49, std::uint16_t(300 + i * 37 % 6000),
                                     std::uint16_t(i * 53 % 7500)}}});
    }
    return placeableWmf(r, DiagramWidth, DiagramHeight, 1440, 1);
}

// 60 fonts of distinct sizes (4 to 12 px), each for one text of 189 characters: the same one, or
// every printable character of the code page.
QByteArray charactersWmf(bool distinct)
{
    std::vector<std::uint16_t> bytes;
    for (int c = 0x21; c <= 0xFF; ++c)
        if (c < 0x7F || c > 0xA0)
            bytes.push_back(std::uint16_t(distinct ? c : 'A'));
    bytes.push_back(0);
    std::vector<WmfRecord> r;
    for (int i = 0; i < 60; ++i) {
        WmfRecord text{0x0521, {std::uint16_t(bytes.size() - 1)}};
        for (std::size_t b = 0; b + 1 < bytes.size(); b += 2)
            text.params.push_back(std::uint16_t(bytes[b] | bytes[b + 1] << 8));
        text.params.insert(text.params.end(), {std::uint16_t(300 + i * 100), 100});
        r.insert(r.end(), {font(-(60 + i * 2)), select(0), text, deleteObject(0)});
    }
    return placeableWmf(r, DiagramWidth, DiagramHeight, 1440, 1);
}

// Two pictures that differ in one kind of work: on the Diagram window's screen (the picture filling
// it) the light one is drawn, the heavy one refused (when read, or there).
struct WorkCase {
    const char* name;
    QByteArray (*light)();
    QByteArray (*heavy)();
};

const WmfRecord kAcross = polygon({{0, 50}, {100, 50}}, 0x0325);
const std::vector<WmfRecord> kNoPenRedBrush = {nullPen(), select(0), solidBrush(255, 0, 0), select(1)};

const WorkCase kWorkCases[] = {
    {"pen_width_times_length",
     [] { return placeableWmf(times(200, kAcross, {pen(0, 0, 0, 0), select(0)})); },
     [] { return placeableWmf(times(200, kAcross, {pen(3000, 0, 0, 0), select(0)})); }},
    {"characters_times_glyph_size",
     [] { return placeableWmf(times(100, text20(100, 3000), {font(-150), select(0)}), DiagramWidth, DiagramHeight); },
     [] {
         return placeableWmf(times(100, text20(100, 3000), {font(-1500), select(0)}), DiagramWidth, DiagramHeight);
     }},
    {"filled_area",
     [] { return placeableWmf(times(2000, rectangle(10, 10, 20, 20), kNoPenRedBrush)); },
     [] { return placeableWmf(times(2000, rectangle(0, 0, 100, 100), kNoPenRedBrush)); }},
    {"points", [] { return placeableWmf(times(10, wiggle(1000))); },
     [] { return placeableWmf(times(200, wiggle(1000))); }},
    // A zigzag across the whole height crosses every row a thousand times.
    {"edges_crossing_the_rows", [] { return placeableWmf(times(10, zigzag(10), kNoPenRedBrush)); },
     [] { return placeableWmf(times(10, zigzag(1000), kNoPenRedBrush)); }},
    {"only_the_part_inside_the_picture",
     [] { return placeableWmf(times(2000, rectangle(1000, 1000, 1100, 1100), kNoPenRedBrush)); },
     [] { return placeableWmf(times(2000, rectangle(0, 0, 100, 100), kNoPenRedBrush)); }},
    // A pen of one unit is dashed in units of its width: a dash every 0.1 px, each stroked on its
    // own; the cosmetic pen's dashes are a few pixels long.
    {"dashes_in_units_of_the_pen_width",
     [] { return placeableWmf(dashedRoundedRectangles(0), DiagramWidth, DiagramHeight); },
     [] { return placeableWmf(dashedRoundedRectangles(1), DiagramWidth, DiagramHeight); }},
    {"many_moves_and_lines", [] { return manyLinesWmf(1000); }, [] { return manyLinesWmf(); }},
    // 1,000 fonts made, each for a text drawn nowhere: one size is built once, 1,000 sizes 1,000
    // times.
    {"fonts_built", [] { return oneSizeFontsWmf(1000); }, [] { return fontSizesWmf(1000, false); }},
    // A font renders each glyph once under each of the last ten transforms it drew under: a text
    // under an eleventh renders its glyphs again. 1,000 texts under one window extent, cycling
    // through ten, or through eleven.
    {"glyphs_rendered_under_ten_scales_or_eleven",
     [] { return lettersWmf([](int i) { return 9000 + i % 10 * 50; }); },
     [] { return lettersWmf([](int i) { return 9000 + i % 11 * 50; }); }},
    // A new scale, or a new turn, for every text.
    {"glyphs_rendered_under_a_new_scale_each", [] { return lettersWmf([](int) { return 9000; }); },
     [] { return lettersWmf([](int i) { return 9000 + i * 7; }); }},
    {"glyphs_rendered_in_a_new_turn_each", [] { return lettersWmf([](int) { return 9000; }, [](int) { return 450; }); },
     [] { return lettersWmf([](int) { return 9000; }, [](int i) { return 1 + i * 3; }); }},
    // A character measured for the first time in its font loads its glyph's metrics, and drawn,
    // renders its glyph: 60 new fonts of one character each, or of 189.
    {"characters_new_to_their_font", [] { return charactersWmf(false); }, [] { return charactersWmf(true); }},
};

class WmfWork : public ::testing::TestWithParam<WorkCase> {};

TEST_P(WmfWork, LightIsDrawnHeavyIsRefused)
{
    const WorkCase& c = GetParam();
    const DrawOutcome light = drawOn(c.light());
    ASSERT_TRUE(light.drawn) << light.why.toStdString();
    EXPECT_LE(light.work, WmfPicture::MaxDrawingWork);
    const DrawOutcome heavy = drawOn(c.heavy());
    EXPECT_FALSE(heavy.drawn);
    EXPECT_TRUE(heavy.why.contains(QStringLiteral("more work"))) << heavy.why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, WmfWork, ::testing::ValuesIn(kWorkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The work is that of the picture on its place on the device, whatever logical units and size it
// declares: the same drawing in units four times finer, or declared at another size, filling the
// same place counts the same.
TEST(WmfWorkScale, SameDrawingOnTheSamePlaceCountsTheSame)
{
    auto drawing = [](int k) {
        return std::vector<WmfRecord>{pen(2 * k, 0, 0, 255),
                                      select(0),
                                      solidBrush(255, 0, 0),
                                      select(1),
                                      font(-12 * k),
                                      select(2),
                                      rectangle(10 * k, 10 * k, 60 * k, 40 * k),
                                      {0x0418, {std::uint16_t(90 * k), std::uint16_t(90 * k), std::uint16_t(50 * k),
                                                std::uint16_t(50 * k)}},
                                      polygon({{0, 0}, {100 * k, 30 * k}, {20 * k, 100 * k}}),
                                      {0x0521, {4, 0x4241, 0x4443, std::uint16_t(70 * k), std::uint16_t(5 * k)}}};
    };
    for (const On on : {On::Screen, On::Pdf}) {
        const DrawOutcome unit = drawOn(placeableWmf(drawing(1), 100, 100, 1440), on);
        const DrawOutcome fine = drawOn(placeableWmf(drawing(4), 400, 400, 5760), on);
        const DrawOutcome large = drawOn(placeableWmf(drawing(1), 100, 100, 96), on);
        ASSERT_TRUE(unit.drawn && fine.drawn && large.drawn);
        EXPECT_GT(unit.work, 0);
        EXPECT_NEAR(fine.work, unit.work, unit.work * 0.01);
        EXPECT_DOUBLE_EQ(large.work, unit.work);
    }
}

// Pixels are charged on the device at hand: a picture whose header makes it 864,000 pixels wide
// (1 unit per inch) costs on the window only the corner that shows, and the same shapes filling a
// large image cost that image's pixels; a page charges neither.
TEST(WmfWorkDevice, OnlyTheVisiblePartOfTheDeviceIsCharged)
{
    const std::vector<WmfRecord> hatched = times(10, rectangle(0, 0, DiagramWidth, DiagramHeight),
                                                 {nullPen(), select(0), {0x02FC, {2, 0, 0, 4}}, select(1)});
    const QByteArray perInch = placeableWmf(hatched, DiagramWidth, DiagramHeight, 1);
    const QByteArray twips = placeableWmf(hatched, DiagramWidth, DiagramHeight, 1440);
    const QRectF huge(0, 0, 864000, 632160);
    const DrawOutcome corner = drawOn(perInch, On::Screen, {600, 439}, huge);
    const DrawOutcome whole = drawOn(twips, On::Screen, {600, 439});
    EXPECT_TRUE(corner.drawn) << corner.why.toStdString();
    EXPECT_NEAR(corner.work, whole.work, whole.work * 0.05);
    const DrawOutcome big = drawOn(twips, On::Screen, {2400, 1756});
    EXPECT_FALSE(big.drawn);
    EXPECT_TRUE(big.why.contains(QStringLiteral("more work"))) << big.why.toStdString();
    EXPECT_TRUE(drawOn(perInch, On::Pdf, {600, 439}, huge).drawn);
}

// A shape near the visible part is charged for what it shows there: one that does not meet the
// visible part grown by its reach costs nothing but its record, however near (300 ellipses 100 px
// across, 10 px below the window, beside a rectangle that shows, are drawn on the screen), and one
// overlapping the border costs no more than the same shape inside.
struct NearShape {
    const char* name;
    WmfRecord pen;
    WmfRecord (*at)(int top);  // 100 px (1,500 twips) tall, its top at top twips
};
void PrintTo(const NearShape& c, std::ostream* os) { *os << c.name; }

const NearShape kNearShapes[] = {
    {"ellipse_thin_pen", pen(0, 0, 0, 0),
     [](int top) { return WmfRecord{0x0418, {std::uint16_t(top + 1500), 3000, std::uint16_t(top), 1500}}; }},
    {"rounded_rectangle_thin_pen", pen(0, 0, 0, 0),
     [](int top) { return WmfRecord{0x061C, {300, 300, std::uint16_t(top + 1500), 3000, std::uint16_t(top), 1500}}; }},
    // Its pen is 10 px wide: it reaches 7 px out.
    {"rectangle_pen_10_px", pen(150, 0, 0, 0), [](int top) { return rectangle(1500, top, 3000, top + 1500); }},
    {"triangle_no_pen", nullPen(), [](int top) { return polygon({{1500, top}, {3000, top + 750}, {1500, top + 1500}}); }},
};

class WmfWorkNear : public ::testing::TestWithParam<NearShape> {};

TEST_P(WmfWorkNear, ChargedForWhatItShows)
{
    const NearShape& c = GetParam();
    auto picture = [&](int shapes, int top) {
        std::vector<WmfRecord> r = {c.pen, select(0), solidBrush(200, 40, 40), select(1), rectangle(300, 300, 1800, 1800)};
        r.insert(r.end(), std::size_t(shapes), c.at(top));
        return placeableWmf(r, DiagramWidth, DiagramHeight);
    };
    constexpr int Pixel = 15;  // twips
    const DrawOutcome below = drawOn(picture(300, DiagramHeight + 10 * Pixel));
    const DrawOutcome farBelow = drawOn(picture(300, 30000));
    ASSERT_TRUE(below.drawn) << below.why.toStdString();
    EXPECT_EQ(below.work, farBelow.work);
    // Only its top 3 px show, or all of it.
    const DrawOutcome overlapping = drawOn(picture(1, DiagramHeight - 3 * Pixel));
    const DrawOutcome inside = drawOn(picture(1, 200 * Pixel));
    const DrawOutcome none = drawOn(picture(1, 30000));
    ASSERT_TRUE(overlapping.drawn && inside.drawn && none.drawn);
    EXPECT_GT(overlapping.work, none.work);
    EXPECT_LE(overlapping.work, inside.work);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WmfWorkNear, ::testing::ValuesIn(kNearShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfWorkScale, ShippedDiagramHasRoomToSpare)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    for (const On on : {On::Screen, On::Pdf}) {
        const DrawOutcome d = drawOn(data, on);
        ASSERT_TRUE(d.drawn) << d.why.toStdString();
        EXPECT_GT(d.work, 0);
        EXPECT_LT(d.work, WmfPicture::MaxDrawingWork / 4);
    }
}

}  // namespace
}  // namespace zorv::testing

namespace zorv::testing {
namespace {

// Geometry far outside the visible part is charged for what reaches the device: the shapes that
// took minutes to fill are drawn on the screen and the page, well within the budget (but for the
// window filled 3,000 times, which is too much for the screen).
class WmfFarOffWork : public ::testing::TestWithParam<FarOff> {};

TEST_P(WmfFarOffWork, DrawnWellWithinTheBudget)
{
    const FarOff& c = GetParam();
    for (const On on : {On::Screen, On::Pdf}) {
        const DrawOutcome d = drawOn(c.data, on);
        if (on == On::Screen && !c.fitsTheScreen) {
            EXPECT_FALSE(d.drawn);
            EXPECT_TRUE(d.why.contains(QStringLiteral("more work"))) << d.why.toStdString();
            continue;
        }
        ASSERT_TRUE(d.drawn) << (on == On::Screen ? "screen: " : "page: ") << d.why.toStdString();
        EXPECT_LT(d.work, WmfPicture::MaxDrawingWork / 2) << (on == On::Screen ? "screen" : "page");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WmfFarOffWork, ::testing::ValuesIn(farOffPictures()),
                         [](const auto& info) { return std::string(info.param.name); });

// A text drawn at the current point is charged as the same text drawn where it lands: 100 moves
// and four-letter texts of a small font cost the same with and without the alignment that updates
// the current point.
TEST(WmfWorkText, TextAtTheCurrentPointCostsWhatItDraws)
{
    auto texts = [](bool updateCurrent) {
        std::vector<WmfRecord> r{font(-150), select(0), {0x012E, {std::uint16_t(updateCurrent ? 1 : 0)}}};
        for (int i = 0; i < 100; ++i) {
            const std::uint16_t x = std::uint16_t(i * 53 % DiagramWidth), y = std::uint16_t(i * 37 % DiagramHeight);
            r.push_back({0x0214, {y, x}});
            r.push_back({0x0521, {4, 0x4D57, 0x4D57, y, x}});
        }
        return placeableWmf(r, DiagramWidth, DiagramHeight);
    };
    for (const On on : {On::Screen, On::Pdf}) {
        const DrawOutcome current = drawOn(texts(true), on);
        const DrawOutcome placed = drawOn(texts(false), on);
        ASSERT_TRUE(current.drawn && placed.drawn) << current.why.toStdString();
        EXPECT_NEAR(current.work, placed.work, placed.work * 0.05) << (on == On::Screen ? "screen" : "page");
        EXPECT_LT(current.work, WmfPicture::MaxDrawingWork / 8);
    }
}

// Pixels are device pixels: at a device pixel ratio of 2 a picture costs what it costs on an image
// of the same pixels at a ratio of 1.
TEST(WmfWorkDevice, DevicePixelRatioChargesDevicePixels)
{
    const QByteArray data = placeableWmf(
        {pen(30, 0, 0, 255), select(0), {0x02FC, {2, 0, 0, 4}}, select(1), font(-200), select(2),
         rectangle(300, 300, 6000, 4000), {0x0418, {6500, 8800, 2000, 3000}}, polygon({{0, 0}, {9000, 3000}, {2000, 6585}}),
         {0x0521, {4, 0x4241, 0x4443, 5000, 1000}}},
        DiagramWidth, DiagramHeight);
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(data, picture, kUntimed).ok);
    auto work = [&](double ratio) {
        QImage image(1200, 878, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        return picture.drawingWork(p, QRectF(0, 0, 1200 / ratio, 878 / ratio), kUntimed);
    };
    const double one = work(1), two = work(2), half = [&] {
        QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        return picture.drawingWork(p, QRectF(0, 0, 600, 439), kUntimed);
    }();
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two, one, one * 0.01);
    // A quarter of the pixels costs less.
    EXPECT_LT(half, one * 0.6);
}

}  // namespace
}  // namespace zorv::testing
