// The metafile reader on small hand-made files: each case is a list of records and the colours
// that given pixels must have when the picture is painted into a 100 x 100 image whose frame is
// the logical square (0, 0)-(100, 100); then the frame and size, and the files it must refuse.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WmfTestSupport.h"
#include "platform/wmf/WmfRecords.h"

namespace zorv::testing {
namespace {

// Checks the metafile reader and painter end to end. Small record lists are wrapped into files by
// placeableWmf, read, and painted by paintWmf; the pixels, ink boxes, sizes or errors that come
// back are compared with expected values. The paint, decode and refusal tables run as
// parameterised suites, one test per entry, named after the case; the text, pattern and file tests
// stand alone. Decode cases go through both wmf::Decode on the raw words and ReadWmf on a whole
// file, so the two paths must agree on the typed record and on the error text. Each refusal case
// first reads a good picture, so each also shows that a failed read leaves the picture null.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Black = 0xFF000000;

// A pixel position in the painted image and the colour that pixel must have.
struct Probe {
    int x, y;
    QRgb colour;
};

// name also becomes the generated test's name, so it must be unique and contain only letters,
// digits and underscores.
struct PaintCase {
    const char* name;
    std::vector<WmfRecord> records;
    std::vector<Probe> probes;
};

// The null pen takes slot 0 and the red brush slot 1; both are selected, so shapes drawn after
// this prefix fill red with no outline.
const std::vector<WmfRecord> redFill = {nullPen(), select(0), solidBrush(255, 0, 0), select(1)};

// first is taken by value, so a shared prefix such as redFill is copied rather than changed; more
// is appended after it in order.
std::vector<WmfRecord> with(std::vector<WmfRecord> first, std::initializer_list<WmfRecord> more)
{
    first.insert(first.end(), more);
    return first;
}

// With the default window, one logical unit is one pixel. Window origin 100 with extent 200 puts
// logical 150 at (150 - 100) / 200 * 100 = 25 and 250 at 75, so probes at 50 and 70 are red and
// probes at 20 and 90 are white. In the slot case, the null pen takes slot 0, the palette slot 1
// and the blue brush slot 2. Deleting slot 1 lets the red brush take it, so select(1) picks red.
const PaintCase kPaintCases[] = {
    {"rectangle_filled_by_brush",
     with(redFill, {rectangle(10, 10, 50, 50)}),
     {{30, 30, Red}, {11, 11, Red}, {70, 70, White}, {5, 30, White}}},
    {"window_origin_and_extent_map_onto_the_frame",
     with({{0x020B, {100, 100}}, {0x020C, {200, 200}}}, {nullPen(), select(0), solidBrush(255, 0, 0), select(1),
                                                          rectangle(150, 150, 250, 250)}),
     {{50, 50, Red}, {70, 70, Red}, {20, 20, White}, {90, 90, White}}},
    {"negative_extent_flips",
     with({{0x020B, {100, 0}}, {0x020C, {std::uint16_t(-100), 100}}},
          {nullPen(), select(0), solidBrush(255, 0, 0), select(1), rectangle(0, 0, 100, 20)}),
     {{50, 95, Red}, {50, 5, White}}},
    {"polygon_filled",
     with(redFill, {polygon({{0, 0}, {100, 0}, {0, 100}})}),
     {{10, 10, Red}, {90, 90, White}}},
    {"polyline_drawn_with_a_wide_pen",
     {pen(10, 0, 255, 0), select(0), polygon({{0, 50}, {100, 50}}, 0x0325)},
     {{50, 50, Green}, {50, 47, Green}, {50, 40, White}}},
    {"move_and_line",
     {pen(6, 0, 0, 255), select(0), {0x0214, {20, 0}}, {0x0213, {20, 100}}},
     {{50, 20, Blue}, {50, 30, White}}},
    {"ellipse_fills_its_middle_not_its_corners",
     with(redFill, {{0x0418, {90, 90, 10, 10}}}),
     {{50, 50, Red}, {12, 12, White}, {50, 12, Red}}},
    {"rounded_rectangle_keeps_its_corners_clear",
     with(redFill, {{0x061C, {40, 40, 90, 90, 10, 10}}}),
     {{50, 50, Red}, {11, 11, White}, {50, 11, Red}}},
    {"rectangle_with_a_null_brush_is_only_its_outline",
     {pen(4, 0, 0, 255), select(0), nullBrush(), select(1), rectangle(10, 10, 90, 90)},
     {{10, 50, Blue}, {50, 50, White}}},
    // Pie from the radial at three o'clock to the one at twelve, counter-clockwise: the top
    // right quarter.
    {"pie_covers_the_quarter_between_its_radials",
     with(redFill, {{0x081A, {0, 50, 50, 100, 100, 100, 0, 0}}}),
     {{70, 30, Red}, {30, 70, White}, {30, 30, White}, {70, 70, White}}},
    {"chord_cuts_along_its_radials",
     with(redFill, {{0x0830, {0, 50, 50, 100, 100, 100, 0, 0}}}),
     {{85, 20, Red}, {60, 30, White}, {95, 10, White}, {30, 70, White}}},
    {"poly_polygon_alternate_fill_leaves_the_inner_square_open",
     with(redFill, {{0x0538, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75}}}),
     {{10, 10, Red}, {50, 50, White}}},
    {"poly_polygon_winding_fill_covers_the_inner_square",
     with(with(redFill, {{0x0106, {2}}}),
          {{0x0538, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75}}}),
     {{10, 10, Red}, {50, 50, Red}}},
    // A deleted slot is the first one reused; a palette takes a slot though it draws nothing.
    {"objects_take_the_lowest_free_slot",
     {nullPen(), select(0), {0x00F7, {0x0300, 0}}, solidBrush(0, 0, 255), deleteObject(1), solidBrush(255, 0, 0),
      select(1), rectangle(0, 0, 100, 100)},
     {{50, 50, Red}}},
    {"deleted_object_cannot_be_selected",
     {nullPen(), select(0), solidBrush(255, 0, 0), select(1), solidBrush(0, 0, 255), deleteObject(2), select(2),
      rectangle(0, 0, 100, 100)},
     {{50, 50, Red}}},
    {"restore_brings_back_the_saved_brush",
     {nullPen(), select(0), solidBrush(255, 0, 0), solidBrush(0, 0, 255), select(1), {0x001E, {}}, select(2),
      {0x0127, {std::uint16_t(-1)}}, rectangle(0, 0, 100, 100)},
     {{50, 50, Red}}},
    {"restore_brings_back_the_window",
     {nullPen(), select(0), solidBrush(255, 0, 0), select(1), {0x001E, {}}, {0x020C, {10, 10}},
      {0x0127, {std::uint16_t(-1)}}, rectangle(50, 50, 100, 100)},
     {{75, 75, Red}, {25, 25, White}}},
    {"clip_rectangle_limits_drawing",
     with(redFill, {{0x0416, {50, 50, 0, 0}}, rectangle(0, 0, 100, 100)}),
     {{25, 25, Red}, {75, 75, White}, {75, 25, White}}},
    {"unknown_and_bitmap_records_are_skipped",
     with(redFill, {{0x0940, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {0x0626, {1, 2}}, rectangle(0, 0, 100, 100)}),
     {{50, 50, Red}}},
    {"extended_text_box_is_filled_with_the_background_colour",
     {{0x0201, {colourLow(0, 0), 255}}, {0x0A32, {0, 0, 0, 0x0002, 20, 20, 80, 80}}},
     {{50, 50, Blue}, {10, 10, White}}},
};

// Runs every entry of kPaintCases as its own test.
class WmfPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(WmfPaint, PixelsHaveTheirColours)
{
    const PaintCase& c = GetParam();
    // A null image means the file was not read or painted, so the test stops before probing.
    const QImage image = paintWmf(placeableWmf(c.records));
    ASSERT_FALSE(image.isNull());
    // Each probe reports its own coordinates on failure, so one case can show several wrong
    // pixels.
    for (const Probe& p : c.probes)
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

// The generator names each instance after its case; gtest refuses duplicate or malformed names.
INSTANTIATE_TEST_SUITE_P(Records, WmfPaint, ::testing::ValuesIn(kPaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dashed pen leaves gaps along its line; a hatched brush leaves the ground between its lines.
int darkPixels(const QImage& image, bool row, int at)
{
    // Counts the pixels along row at (when row is true) or column at (when false) whose grey level
    // is below 128, over the 100 pixels of the default image.
    int n = 0;
    for (int i = 0; i < 100; ++i)
        n += qGray(row ? image.pixel(i, at) : image.pixel(at, i)) < 128 ? 1 : 0;
    return n;
}

TEST(WmfPatterns, DashedPenAndHatchedBrushLeaveGaps)
{
    // The solid line along y 50 must darken at least 99 of the 100 pixels of row 50. The dashed
    // pen, which differs only in its last style argument, must darken between 31 and 89.
    const QImage solid = paintWmf(placeableWmf({pen(0, 0, 0, 0), select(0), polygon({{0, 50}, {100, 50}}, 0x0325)}));
    const QImage dashed = paintWmf(placeableWmf({pen(0, 0, 0, 0, 1), select(0), polygon({{0, 50}, {100, 50}}, 0x0325)}));
    EXPECT_GE(darkPixels(solid, true, 50), 99);
    EXPECT_GT(darkPixels(dashed, true, 50), 30);
    EXPECT_LT(darkPixels(dashed, true, 50), 90);
    // No pen is selected here, so any dark pixels in column 50 come from the brush's hatch lines
    // alone.
    const QImage hatched = paintWmf(placeableWmf(
        {nullPen(), select(0), {0x0102, {1}}, {0x02FC, {2, 0, 0, 0}}, select(1), rectangle(0, 0, 100, 100)}));
    // Horizontal hatching: in a column some rows are ink and most are ground.
    EXPECT_GT(darkPixels(hatched, false, 50), 5);
    EXPECT_LT(darkPixels(hatched, false, 50), 40);
}

// Text: a font of 40 logical units, "HH" at 50, 70 on its baseline, in black; the ink lies
// above the baseline, starting at x for left alignment and around x for centred text.
QRect inkBox(const QImage& image)
{
    // Unites a one-pixel rect for every dark pixel, so an image with no ink yields an empty QRect.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Builds a 40-unit font in slot 0, two setup records, the alignment, and then "HH" at x 50, y 70.
// The text uses either the plain text record or the extended one with no options; both store y
// before x.
std::vector<WmfRecord> textRecords(std::uint16_t align, std::uint16_t function = 0x0521)
{
    // Height -40, weight 700, face "Arial".
    WmfRecord font{0x02FB, {std::uint16_t(-40), 0, 0, 0, 700, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
    // The plain record puts its character count and characters before the point; the extended one
    // puts the point first, then the count and an options word of 0.
    WmfRecord text = function == 0x0521 ? WmfRecord{0x0521, {2, 0x4848, 70, 50}}
                                        : WmfRecord{0x0A32, {70, 50, 2, 0, 0x4848}};
    return {font, select(0), {0x0209, {0, 0}}, {0x0102, {1}}, {0x012E, {align}}, text};
}

TEST(WmfText, AlignedOnItsBaselineInItsFont)
{
    const QSize size(300, 100);
    // Alignment 24 is the baseline setting with left alignment, 24 | 6 adds centring (see
    // alignment_bits below), and 0 puts the reference point at the top.
    const QImage left = paintWmf(placeableWmf(textRecords(24), 150), size);
    const QImage centred = paintWmf(placeableWmf(textRecords(24 | 6), 150), size);
    const QImage extended = paintWmf(placeableWmf(textRecords(24, 0x0A32), 150), size);
    const QImage top = paintWmf(placeableWmf(textRecords(0), 150), size);
    ASSERT_FALSE(left.isNull());
    // l is the ink of "HH". With x scaled by 2, the reference x of 50 becomes pixel 100, and its
    // bottom must sit on the baseline row.
    const QRect l = inkBox(left);
    // The frame is 150 units wide in 300 pixels: twice the logical size.
    EXPECT_NEAR(l.left(), 100, 6);
    EXPECT_NEAR(l.bottom(), 70, 2);  // the baseline: 100 units in 100 pixels down
    EXPECT_GT(l.height(), 20);             // cap height of a 40-unit font
    EXPECT_LT(l.height(), 35);
    const QRect c = inkBox(centred);
    // Centring places the middle of the ink, not its left edge, at the reference x.
    EXPECT_NEAR(c.center().x(), 100, 4);
    // The extended record with no options must ink exactly the same pixels as the plain one.
    EXPECT_EQ(inkBox(extended), l);
    // Top alignment puts the ink below the reference point.
    EXPECT_GT(inkBox(top).top(), 70);
}

// Each record is decoded once, when it is read: the walker plays the typed record, and a record
// whose words do not hold what its kind reads is refused by the reader with the decoder's reason.
struct DecodeCase {
    const char* name;
    WmfRecord record;
    bool (*holds)(const wmf::Record&);  // what it decodes to; null when it is refused or skipped
    const char* reason;                 // a piece of the refusal; null when it is not refused
};

template <typename T>
const T* as(const wmf::Record& r)
{
    // wmf::Record is a variant; this returns its alternative T, or null when it holds another
    // type.
    return std::get_if<T>(&r);
}

// Record words are stored y before x, so text_at_its_point stores 7 then 9 and decodes to the
// point (9, 7). The flat poly-polygon has counts 2, 0 and 1 over three points; the empty polygon
// drops out of sizes while all three points stay. The pen's width word holds -3 and decodes to
// width 3. The box words 3, 4, 1, 2 give corners (1, 2) and (3, 4), hence a 2 x 2 rect.
const DecodeCase kDecodeCases[] = {
    {"polygon_points", {0x0324, {2, 1, 2, 3, 4}},
     [](const wmf::Record& r) { return as<wmf::Polygon>(r) && as<wmf::Polygon>(r)->points == QPolygonF{{1, 2}, {3, 4}}; },
     nullptr},
    {"polyline_signed_points", {0x0325, {1, std::uint16_t(-5), 32767}},
     [](const wmf::Record& r) { return as<wmf::Polyline>(r) && as<wmf::Polyline>(r)->points == QPolygonF{{-5, 32767}}; },
     nullptr},
    {"poly_polygon_stored_flat_without_its_empty_ones", {0x0538, {3, 2, 0, 1, 0, 0, 5, 5, 7, 8}},
     [](const wmf::Record& r) {
         const auto* p = as<wmf::PolyPolygon>(r);
         return p && p->sizes == std::vector<std::uint32_t>{2, 1}
                && p->points == std::vector<QPointF>{{0, 0}, {5, 5}, {7, 8}};
     },
     nullptr},
    {"text_at_its_point", {0x0521, {2, 0x4241, 7, 9}},
     [](const wmf::Record& r) {
         const auto* t = as<wmf::Text>(r);
         return t && t->at == QPointF(9, 7) && t->text == "AB" && !t->ground;
     },
     nullptr},
    {"extended_text_with_an_opaque_box", {0x0A32, {7, 9, 1, 0x0002, 3, 4, 1, 2, 0x0041}},
     [](const wmf::Record& r) {
         const auto* t = as<wmf::Text>(r);
         return t && t->at == QPointF(9, 7) && t->text == "A" && t->ground == QRectF(1, 2, 2, 2);
     },
     nullptr},
    {"extended_text_whose_box_only_clips", {0x0A32, {7, 9, 1, 0x0004, 3, 4, 1, 2, 0x0041}},
     [](const wmf::Record& r) { return as<wmf::Text>(r) && as<wmf::Text>(r)->text == "A" && !as<wmf::Text>(r)->ground; },
     nullptr},
    {"alignment_bits", {0x012E, {0x0001 | 0x0006 | 0x0018}},
     [](const wmf::Record& r) {
         const auto* a = as<wmf::SetTextAlign>(r);
         return a && a->align == wmf::TextAlign{true, wmf::TextAlign::Centre, wmf::TextAlign::Baseline};
     },
     nullptr},
    {"pen_style_cap_and_join", {0x02FA, {0x2201, std::uint16_t(-3), 0, colourLow(1, 2), 3}},
     [](const wmf::Record& r) {
         const auto* p = as<wmf::CreatePen>(r);
         return p && p->style == Qt::DashLine && p->cap == Qt::FlatCap && p->join == Qt::MiterJoin && p->width == 3
                && p->colour == QColor(1, 2, 3);
     },
     nullptr},
    {"font_cell_height_and_face", {0x02FB, {12, 0, 450, 0, 700, 0x0101, 1, 0, 0, 0x7241, 0x6169, 0x006C}},
     [](const wmf::Record& r) {
         const auto* f = as<wmf::CreateFont>(r);
         return f && f->height == 12 && f->cellHeight && f->escapement == 450 && f->weight == 700 && f->italic
                && f->underline && f->strikeOut && f->face == "Arial";
     },
     nullptr},
    {"pie_angles_from_its_radials", {0x081A, {0, 50, 50, 100, 100, 100, 0, 0}},
     [](const wmf::Record& r) {
         const auto* a = as<wmf::Arc>(r);
         return a && a->kind == wmf::ArcKind::Pie && a->start == 0 && a->span == 90;
     },
     nullptr},
    {"map_mode_is_read_and_ignored", {0x0103, {8}},
     [](const wmf::Record& r) { return as<wmf::Ignored>(r) != nullptr; }, nullptr},
    {"unknown_record_is_skipped", {0x0940, {1, 2, 3}}, nullptr, nullptr},
    {"rectangle_too_short", {0x041B, {1, 2}}, nullptr, "a record 0x041b is too short"},
    {"polygon_negative_count", {0x0324, {std::uint16_t(-1)}}, nullptr, "a polygon's points run past its record"},
    {"poly_polygon_negative_count", {0x0538, {1, std::uint16_t(-2)}}, nullptr, "a poly-polygon has a negative count"},
    {"text_count_past_its_record", {0x0521, {9, 0x4141, 0, 0}}, nullptr, "a text runs past its record"},
    {"extended_text_box_past_its_record", {0x0A32, {0, 0, 0, 0x0002, 1, 2}}, nullptr, "a text runs past its record"},
};

// Runs every entry of kDecodeCases as its own test.
class WmfDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WmfDecode, RecordsAreTypedOrRefusedWhenRead)
{
    const DecodeCase& c = GetParam();
    QByteArray words;
    for (std::uint16_t w : c.record.params)
        putWord(words, w);
    // Words is given the count of 16-bit words, not of bytes.
    const wmf::Decoded d = wmf::Decode(c.record.function, wmf::Words(words.constData(), c.record.params.size()));
    WmfPicture picture;
    // The record is read as the second in a file, after an empty-parameter record, so the reader's
    // error must carry the prefix "record 2: " before the decoder's text.
    const WmfReadResult read = ReadWmf(placeableWmf({{0x001E, {}}, c.record}), picture, kUntimed);
    if (c.reason) {
        EXPECT_FALSE(d.record);
        EXPECT_EQ(d.error, QString::fromLatin1(c.reason));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, QStringLiteral("record 2: ") + d.error);
        return;
    }
    // A skipped record is not an error: d carries no record but an empty error.
    EXPECT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    if (!c.holds) {
        EXPECT_FALSE(d.record);
        // A skipped record is not stored, so only the leading record counts; an Ignored record is
        // stored, making the count 2.
        EXPECT_EQ(picture.recordCount(), 1);
        return;
    }
    ASSERT_TRUE(d.record);
    EXPECT_TRUE(c.holds(*d.record));
    // The typed record and the leading one are both kept.
    EXPECT_EQ(picture.recordCount(), 2);
}

// Case names become test names, as in the paint suite.
INSTANTIATE_TEST_SUITE_P(Records, WmfDecode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts at the current point follow one another: after a move, two runs of "HH" ink what one
// run of "HHHH" at that point does, left of it when right-aligned; the move's own coordinates in
// each text record are not used.
TEST(WmfText, TextsAtTheCurrentPointFollowOneAnother)
{
    const WmfRecord font{0x02FB, {std::uint16_t(-40), 0, 0, 0, 700, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
    // Builds the shared font and alignment set-up, then the given text records, and paints into
    // 300 x 100 pixels over a frame 150 units wide.
    auto picture = [&](std::uint16_t align, std::vector<WmfRecord> texts) {
        std::vector<WmfRecord> r{font, select(0), {0x0209, {0, 0}}, {0x0102, {1}}, {0x012E, {align}}};
        r.insert(r.end(), texts.begin(), texts.end());
        return paintWmf(placeableWmf(r, 150), QSize(300, 100));
    };
    // 0 is left alignment and 2 is right; centring is not looped over here.
    for (const std::uint16_t horizontal : {std::uint16_t(0), std::uint16_t(2)}) {
        SCOPED_TRACE(horizontal);
        const std::uint16_t baseline = 24 | horizontal;
        // Bit 1 is the update flag from the alignment_bits case. The first run starts at the
        // move's point, x 75 and y 70, and the second run starts where the first one ended.
        const QImage following = picture(baseline | 1, {{0x0214, {70, 75}}, {0x0521, {2, 0x4848, 5, 5}},
                                                       {0x0521, {2, 0x4848, 90, 140}}});
        // One four-character run at the same point, x 75 and y 70, without the update flag.
        const QImage whole = picture(baseline, {{0x0521, {4, 0x4848, 0x4848, 70, 75}}});
        ASSERT_FALSE(following.isNull());
        const QRect a = inkBox(following), b = inkBox(whole);
        // A wide box makes sure both images hold real ink before their edges are compared.
        EXPECT_GT(b.width(), 60);
        EXPECT_NEAR(a.left(), b.left(), 1);
        EXPECT_NEAR(a.right(), b.right(), 1);
        EXPECT_EQ(a.bottom(), b.bottom());
    }
}

TEST(WmfPicture, SizeComesFromTheFrameAndUnitsPerInch)
{
    WmfPicture picture;
    // 9000 units at 1440 per inch are 6.25 inches, which is 9000 twips and 600 pixels at 96 per
    // inch. Likewise 6585 / 1440 * 96 = 439.
    ASSERT_TRUE(ReadWmf(placeableWmf({}, 9000, 6585, 1440), picture, kUntimed).ok);
    EXPECT_EQ(picture.sizeInTwips(), QSizeF(9000, 6585));
    EXPECT_EQ(picture.sizeInPixels(96), QSizeF(600, 439));
    // 720 units at 720 per inch are one inch, so the width is 1440 twips whatever the unit count.
    ASSERT_TRUE(ReadWmf(placeableWmf({}, 720, 360, 720), picture, kUntimed).ok);
    EXPECT_EQ(picture.sizeInTwips(), QSizeF(1440, 720));

    // Without the placeable header the first window origin and extent give the frame, in twips.
    QByteArray bare;
    const QByteArray body = recordBytes({{0x020B, {10, 20}}, {0x020C, {300, 400}}});
    // An 18-byte standard header written by hand, with no placeable header before it.
    putWord(bare, 1);
    putWord(bare, 9);
    putWord(bare, 0x0300);
    // The size field counts 16-bit words over the header and the records together.
    putDword(bare, std::uint32_t((18 + body.size()) / 2));
    putWord(bare, 0);
    putDword(bare, 0);
    putWord(bare, 0);
    ASSERT_TRUE(ReadWmf(bare + body, picture, kUntimed).ok);
    // The origin words 10, 20 and extent words 300, 400 are stored y before x, hence x 20, y 10,
    // 400 wide and 300 high.
    EXPECT_EQ(picture.frame(), QRectF(20, 10, 400, 300));
    // Both window records are stored as records as well as giving the frame.
    EXPECT_EQ(picture.recordCount(), 2);
}

TEST(WmfPicture, PaintingLeavesThePainterAsItWas)
{
    WmfPicture picture;
    // The picture opens two saves it never restores and changes its window and clip, so paint must
    // undo all of that itself.
    ASSERT_TRUE(ReadWmf(placeableWmf(with(redFill, {{0x001E, {}}, {0x001E, {}}, {0x020C, {5, 5}},
                                                    {0x0416, {1, 1, 0, 0}}, rectangle(0, 0, 100, 100)})),
                        picture, kUntimed)
                    .ok);
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter p(&image);
    p.translate(3, 4);
    p.setBrush(Qt::green);
    // The painter is translated and given a green brush first, so any state leaking from the
    // picture would show in the checks below.
    const QTransform before = p.worldTransform();
    picture.paint(p, QRectF(0, 0, 50, 50), kUntimed);
    EXPECT_EQ(p.worldTransform(), before);
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
    EXPECT_FALSE(p.hasClipping());
}

TEST(WmfPicture, NothingIsDrawnOutsideItsPlace)
{
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(with(redFill, {rectangle(-500, -500, 600, 600)})), picture, kUntimed).ok);
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The frame is scaled into the 40-pixel square at (10, 10), and paint must clip there. Pixels
    // 5 outside each side must stay white even though the rectangle reaches far past the frame.
    picture.paint(p, QRectF(10, 10, 40, 40), kUntimed);
    p.end();
    EXPECT_EQ(image.pixel(30, 30), Red);
    for (const QPoint outside : {QPoint(5, 30), QPoint(55, 30), QPoint(30, 5), QPoint(30, 55)})
        EXPECT_EQ(image.pixel(outside), White) << outside.x() << "," << outside.y();
}

// Each refused file is built when its case runs (one of them is over a megabyte).
struct BadCase {
    const char* name;
    QByteArray (*make)();
    const char* reason;  // a piece of the error text
};

QByteArray withChecksumBroken(QByteArray data)
{
    // Byte 20 lies inside the 22-byte placeable header that withHeaderWord skips; flipping its low
    // bit is what the checksum case relies on.
    data[20] = char(data[20] ^ 1);
    return data;
}

QByteArray withHeaderWord(QByteArray data, int offset, std::uint16_t value)
{
    // Writes value little-endian into the word offset bytes past the 22-byte placeable header.
    data[22 + offset] = char(value & 0xFF);
    data[22 + offset + 1] = char(value >> 8);
    return data;
}

QByteArray manyRecords(int n)
{
    // Every record is the same empty-parameter one, so the count alone exceeds MaxRecords.
    std::vector<WmfRecord> records(std::size_t(n), WmfRecord{0x001E, {}});
    return placeableWmf(records);
}

QByteArray good()
{
    // A well-formed file that the helpers above damage in one place per case.
    return placeableWmf(with(redFill, {rectangle(10, 10, 50, 50)}));
}

// Offset 2 overwrites the second word of the standard header. Offset 18 lands just past that
// 18-byte header, on the low word of the first record's size, so 0x7FFF overshoots the file and 2
// is shorter than a record's own header. Dropping the last two bytes leaves the declared size past
// the end. The fifth placeableWmf argument gives the object count: one over MaxObjects is refused,
// and 0 refuses records that create objects.
const BadCase kBadCases[] = {
    {"empty", [] { return QByteArray(); }, "header is cut short"},
    {"placeable_header_cut", [] { return good().left(15); }, "placeable header is cut short"},
    {"checksum", [] { return withChecksumBroken(good()); }, "checksum"},
    {"empty_frame", [] { return placeableWmf({}, 0, 100); }, "frame is empty"},
    {"no_units_per_inch", [] { return placeableWmf({}, 100, 100, 0); }, "units per inch"},
    {"not_a_metafile", [] { return withHeaderWord(good(), 2, 7); }, "not a Windows metafile"},
    {"declared_size_past_the_end", [] { return good().left(good().size() - 2); }, "cut short"},
    {"no_end_record", [] { return placeableWmf(redFill, 100, 100, 1440, 8, false); }, "no end record"},
    {"record_runs_past_the_end", [] { return withHeaderWord(good(), 18, 0x7FFF); }, "runs past the end"},
    {"record_shorter_than_its_header", [] { return withHeaderWord(good(), 18, 2); }, "runs past the end"},
    {"rectangle_too_short", [] { return placeableWmf({{0x041B, {1, 2}}}); }, "too short"},
    {"polygon_count_past_the_record", [] { return placeableWmf({{0x0324, {50, 1, 2}}}); }, "polygon"},
    {"polygon_negative_count", [] { return placeableWmf({{0x0324, {std::uint16_t(-3), 1, 2}}}); }, "polygon"},
    {"poly_polygon_counts_past_the_record", [] { return placeableWmf({{0x0538, {9, 1}}}); }, "poly-polygon"},
    {"poly_polygon_points_past_the_record", [] { return placeableWmf({{0x0538, {1, 30, 1, 2}}}); },
     "poly-polygon"},
    {"text_past_the_record", [] { return placeableWmf({{0x0521, {40, 0x4141, 1, 1}}}); }, "text"},
    {"extended_text_past_the_record", [] { return placeableWmf({{0x0A32, {1, 1, 9, 0, 0x4141}}}); }, "text"},
    {"too_many_objects", [] { return placeableWmf({}, 100, 100, 1440, WmfPicture::MaxObjects + 1); }, "objects"},
    {"object_without_a_table", [] { return placeableWmf(redFill, 100, 100, 1440, 0); }, "no object table"},
    {"too_many_records", [] { return manyRecords(WmfPicture::MaxRecords + 1); }, "more than"},
    {"bare_file_without_size",
     [] { return recordBytes({}).prepend(QByteArray::fromHex("0100090000030c0000000000000000000000")); },
     "gives no size"},
};

// Runs every entry of kBadCases as its own test.
class WmfRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(WmfRefused, GivesNoPictureAndSaysWhy)
{
    const BadCase& c = GetParam();
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf({rectangle(0, 0, 1, 1)}), picture, kUntimed).ok);  // a picture read before
    // The same picture object is reused, so a failed read must clear what it held before.
    const WmfReadResult r = ReadWmf(c.make(), picture, kUntimed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.reason))) << r.error.toStdString();
    EXPECT_TRUE(picture.isNull());
    // A null picture paints nothing.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    picture.paint(p, QRectF(0, 0, 10, 10), kUntimed);
    p.end();
    // The middle pixel would not be white if the earlier rectangle had survived and been scaled
    // over the whole image.
    EXPECT_EQ(image.pixel(5, 5), White);
}

INSTANTIATE_TEST_SUITE_P(Files, WmfRefused, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WmfFile, MissingFolderAndOversizedFilesAreRefused)
{
    QTemporaryDir dir;
    WmfPicture picture;
    EXPECT_FALSE(LoadWmfFile(dir.filePath("none.wmf"), picture, kUntimed).ok);
    // A directory path is refused like a missing file.
    EXPECT_FALSE(LoadWmfFile(dir.path(), picture, kUntimed).ok);
    QFile big(dir.filePath("big.wmf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file holds only zero bytes; its size alone goes one byte over MaxFileBytes.
    ASSERT_TRUE(big.resize(WmfPicture::MaxFileBytes + 1));
    big.close();
    const WmfReadResult r = LoadWmfFile(big.fileName(), picture, kUntimed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("larger than")) << r.error.toStdString();
    // As with refused bytes, a refused file leaves the picture null.
    EXPECT_TRUE(picture.isNull());

    QFile good(dir.filePath("good.wmf"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(placeableWmf(with(redFill, {rectangle(0, 0, 10, 10)})));
    good.close();
    EXPECT_TRUE(LoadWmfFile(good.fileName(), picture, kUntimed).ok);
    // Four records from redFill plus the rectangle; the end record is not counted.
    EXPECT_EQ(picture.recordCount(), 5);
}

TEST(WmfFile, ShippedDiagramReads)
{
    WmfPicture picture;
    const WmfReadResult r = LoadWmfFile(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"), picture, kUntimed);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // A real diagram from the source tree, read through the same file loader as the tests above.
    EXPECT_EQ(picture.sizeInTwips(), QSizeF(9000, 6585));
    EXPECT_GT(picture.recordCount(), 300);
}

}  // namespace
}  // namespace zorv::testing
