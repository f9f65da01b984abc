// The walker is the one interpreter of the records, for the painter and for the counter: every
// record kind that reaches the painter is charged on the screen and on a page, and clip records
// reach the painter as one rectangle set when something is drawn, however many there are.

#include <QPaintEngine>
#include <gtest/gtest.h>

#include "WmfTestSupport.h"

namespace zorv::testing {
namespace {

const WmfRecord kFont{0x02FB, {std::uint16_t(-20), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
const std::vector<WmfRecord> kTools = {pen(2, 0, 0, 255), select(0), solidBrush(255, 0, 0), select(1), kFont, select(2)};

struct KindCase {
    const char* name;
    std::vector<WmfRecord> records;  // after the tools
};

const KindCase kKinds[] = {
    {"move_and_line", {{0x0214, {10, 10}}, {0x0213, {90, 90}}}},
    {"polyline", {polygon({{10, 10}, {90, 50}, {10, 90}}, 0x0325)}},
    {"polygon", {polygon({{10, 10}, {90, 50}, {10, 90}})}},
    {"poly_polygon", {{0x0538, {2, 3, 3, 10, 10, 40, 10, 10, 40, 60, 60, 90, 60, 60, 90}}}},
    {"rectangle", {rectangle(10, 10, 90, 90)}},
    {"ellipse", {{0x0418, {90, 90, 10, 10}}}},
    {"rounded_rectangle", {{0x061C, {20, 20, 90, 90, 10, 10}}}},
    {"arc", {{0x0817, {0, 50, 50, 100, 90, 90, 10, 10}}}},
    {"pie", {{0x081A, {0, 50, 50, 100, 90, 90, 10, 10}}}},
    {"chord", {{0x0830, {0, 50, 50, 100, 90, 90, 10, 10}}}},
    {"text", {{0x0521, {2, 0x4848, 40, 20}}}},
    {"extended_text", {{0x0A32, {40, 20, 2, 0, 0x4848}}}},
    {"extended_text_opaque_box", {{0x0201, {colourLow(0, 0), 255}}, {0x0A32, {40, 20, 0, 0x0002, 20, 20, 80, 80}}}},
};

class WmfEveryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(WmfEveryKind, DrawnAndChargedOnScreenAndPage)
{
    std::vector<WmfRecord> records = kTools;
    records.insert(records.end(), GetParam().records.begin(), GetParam().records.end());
    const QByteArray with = placeableWmf(records);
    const QByteArray without = placeableWmf(kTools);
    // It reaches the painter: something is drawn.
    const QImage image = paintWmf(with);
    ASSERT_FALSE(image.isNull());
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != 0xFFFFFFFF ? 1 : 0;
    EXPECT_GT(inked, 0);
    // And it is charged, as pixels on the screen and as a description on a page.
    for (const On on : {On::Screen, On::Pdf}) {
        const DrawOutcome a = drawOn(with, on);
        const DrawOutcome b = drawOn(without, on);
        ASSERT_TRUE(a.drawn && b.drawn);
        EXPECT_GT(a.work, b.work + 100) << (on == On::Screen ? "screen" : "page");
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WmfEveryKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A paint device whose engine records the clip changes and the drawings it is given.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            ++clipChanges;
    }
    void drawPath(const QPainterPath&) override { ++drawings; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++drawings; }
    void drawRects(const QRectF*, int) override { ++drawings; }
    void drawLines(const QLineF*, int) override { ++drawings; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

    int clipChanges = 0;
    int drawings = 0;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 100;
        case PdmHeight: return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return 1 * int(devicePixelRatioFScale());
        default: return 0;
        }
    }
    mutable RecordingEngine engine;
};

struct ClipCase {
    const char* name;
    std::vector<WmfRecord> records;
    int drawings;
    int mostClipChanges;
};

std::vector<WmfRecord> clipsThenRectangle(int clips)
{
    std::vector<WmfRecord> r = {nullPen(), select(0), solidBrush(255, 0, 0), select(1)};
    for (int i = 0; i < clips; ++i)
        r.push_back({0x0416, {std::uint16_t(100 - i % 40), std::uint16_t(100 - i % 30), std::uint16_t(i % 40),
                              std::uint16_t(i % 30)}});
    r.push_back(rectangle(0, 0, 100, 100));
    return r;
}

std::vector<WmfRecord> saveClipLineRestore(int cycles)
{
    std::vector<WmfRecord> r = {pen(1, 0, 0, 0), select(0)};
    for (int i = 0; i < cycles; ++i) {
        r.push_back({0x001E, {}});
        r.push_back({0x0416, {80, 80, std::uint16_t(i % 20), 10}});
        r.push_back(polygon({{0, 50}, {100, 50}}, 0x0325));
        r.push_back({0x0127, {std::uint16_t(-1)}});
    }
    return r;
}

const ClipCase kClipCases[] = {
    // The painter's clip is set once (the target), then once more for the rectangle.
    {"5000_clips_then_one_rectangle", clipsThenRectangle(5000), 1, 4},
    {"199990_clips_then_one_rectangle", clipsThenRectangle(199990), 1, 4},
    // Each line under its own clip: one change per line, not a list growing with them.
    {"2000_cycles_of_save_clip_line_restore", saveClipLineRestore(2000), 2000, 2 + 4 * 2000},
};

class WmfClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(WmfClip, PainterGetsOneRectangleWhenDrawing)
{
    const ClipCase& c = GetParam();
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(c.records), picture).ok);
    RecordingDevice device;
    {
        QPainter p(&device);
        ASSERT_TRUE(picture.paint(p, QRectF(0, 0, 100, 100)));
    }
    EXPECT_EQ(device.engine.drawings, c.drawings);
    EXPECT_LE(device.engine.clipChanges, c.mostClipChanges);
}

INSTANTIATE_TEST_SUITE_P(Patterns, WmfClip, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawing gives up once its deadline has passed, between primitives: at most the first is drawn
// and the picture is reported as not drawn; a far deadline draws them all.
TEST(WmfDeadline, PassedDeadlineStopsBetweenPrimitives)
{
    std::vector<WmfRecord> records = {nullPen(), select(0), solidBrush(255, 0, 0), select(1)};
    for (int i = 0; i < 5; ++i)
        records.push_back(rectangle(10 * i, 10 * i, 10 * i + 20, 10 * i + 20));
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(records), picture).ok);
    const WmfPicture::DrawingClock::time_point now = WmfPicture::DrawingClock::now();
    const struct {
        WmfPicture::DrawingClock::time_point deadline;
        bool drawn;
        int fewest, most;
    } cases[] = {
        {now - std::chrono::seconds(1), false, 0, 1},
        {now + std::chrono::hours(1), true, 5, 5},
    };
    for (const auto& c : cases) {
        RecordingDevice device;
        {
            QPainter p(&device);
            EXPECT_EQ(picture.paint(p, QRectF(0, 0, 100, 100), c.deadline), c.drawn);
        }
        EXPECT_GE(device.engine.drawings, c.fewest);
        EXPECT_LE(device.engine.drawings, c.most);
    }
}

// The clip still limits what is drawn: the intersection of every clip record.
TEST(WmfClip, IntersectionOfTheClipRecordsLimitsDrawing)
{
    const QImage image = paintWmf(placeableWmf(clipsThenRectangle(50)));
    ASSERT_FALSE(image.isNull());
    // The clips leave (29, 39)-(71, 61) logical, the pixels there on a 100 x 100 image.
    EXPECT_EQ(image.pixel(50, 50), 0xFFFF0000);
    EXPECT_EQ(image.pixel(31, 41), 0xFFFF0000);
    EXPECT_EQ(image.pixel(69, 59), 0xFFFF0000);
    for (const QPoint outside : {QPoint(25, 50), QPoint(75, 50), QPoint(50, 35), QPoint(50, 65)})
        EXPECT_EQ(image.pixel(outside), 0xFFFFFFFF) << outside.x() << "," << outside.y();
}

}  // namespace
}  // namespace zorv::testing
