// The drawing work a metafile asks for, counted when it is read: each kind of work the painter
// does (points, pen width times length, characters times glyph size, filled area) counts, what
// falls outside the picture does not, the count does not depend on the scale the picture declares,
// and the shipped diagram fits with room to spare.

#include <QFile>
#include <gtest/gtest.h>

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

// Two pictures that differ in one kind of work: the light one is drawn, the heavy one refused.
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
         return placeableWmf(times(100, text20(100, 3000), {font(-32768), select(0)}), DiagramWidth, DiagramHeight);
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
    {"many_moves_and_lines", [] { return manyLinesWmf(1000); }, [] { return manyLinesWmf(); }},
};

class WmfWork : public ::testing::TestWithParam<WorkCase> {};

TEST_P(WmfWork, LightIsDrawnHeavyIsRefused)
{
    const WorkCase& c = GetParam();
    WmfPicture light;
    const WmfReadResult l = ReadWmf(c.light(), light);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_LE(light.drawingWork(), WmfPicture::MaxDrawingWork);
    WmfPicture heavy;
    const WmfReadResult h = ReadWmf(c.heavy(), heavy);
    EXPECT_FALSE(h.ok);
    EXPECT_TRUE(h.error.contains(QStringLiteral("more work"))) << h.error.toStdString();
    EXPECT_TRUE(heavy.isNull());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WmfWork, ::testing::ValuesIn(kWorkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The work is that of the picture on its place, whatever logical units and size it declares: the
// same drawing in units four times finer, or declared at another size, counts the same.
TEST(WmfWorkScale, SameDrawingAtAnotherScaleCountsTheSame)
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
    WmfPicture unit, fine, large;
    ASSERT_TRUE(ReadWmf(placeableWmf(drawing(1), 100, 100, 1440), unit).ok);
    ASSERT_TRUE(ReadWmf(placeableWmf(drawing(4), 400, 400, 5760), fine).ok);
    ASSERT_TRUE(ReadWmf(placeableWmf(drawing(1), 100, 100, 96), large).ok);
    EXPECT_NE(unit.sizeInTwips(), large.sizeInTwips());
    EXPECT_GT(unit.drawingWork(), 0);
    EXPECT_NEAR(fine.drawingWork(), unit.drawingWork(), unit.drawingWork() * 0.01);
    EXPECT_DOUBLE_EQ(large.drawingWork(), unit.drawingWork());
}

TEST(WmfWorkScale, ShippedDiagramHasRoomToSpare)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    WmfPicture picture;
    const WmfReadResult r = ReadWmf(f.readAll(), picture);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GT(picture.drawingWork(), 0);
    EXPECT_LT(picture.drawingWork(), WmfPicture::MaxDrawingWork / 4);
}

}  // namespace
}  // namespace zorv::testing
