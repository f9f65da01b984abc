// The walker is the one interpreter of the records, for the painter and for the counter: every
// record kind that reaches the painter is charged on the screen and on a page, and clip records
// reach the painter as one rectangle set when something is drawn, however many there are.

#include <QBuffer>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>

#include "WmfTestSupport.h"
#include "platform/wmf/WmfWalker.h"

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

// A paint device whose engine records the clip changes and the drawings it is given, and where
// on the device their points lie. As every device that describes the drawing, it takes a text as
// text: a drawing whose size costs it nothing.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            ++clipChanges;
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    void drawPath(const QPainterPath& path) override
    {
        for (const QPolygonF& p : path.toSubpathPolygons(transform_))
            reach(p);
    }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode) override
    {
        reach(transform_.map(QPolygonF(QList<QPointF>(points, points + n))));
    }
    void drawRects(const QRectF* rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            reach(transform_.map(QPolygonF(rects[i])));
    }
    void drawLines(const QLineF* lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            reach(transform_.map(QPolygonF{lines[i].p1(), lines[i].p2()}));
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++drawings; }
    Type type() const override { return User; }

    int clipChanges = 0;
    int drawings = 0;
    QRectF reached;  // the device bounds of every point drawn

private:
    void reach(const QPolygonF& device)
    {
        ++drawings;
        if (!device.isEmpty())
            reached = reached.isNull() ? device.boundingRect() : reached | device.boundingRect();
    }
    QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size = {100, 100}) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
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

private:
    QSize size_;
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

// The cases are handed to GoogleTest by address: it copies each parameter several times while
// it registers the tests, in every run and every listing of the binary.
class WmfClip : public ::testing::TestWithParam<const ClipCase*> {};

TEST_P(WmfClip, PainterGetsOneRectangleWhenDrawing)
{
    const ClipCase& c = *GetParam();
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(c.records), picture, kUntimed).ok);
    RecordingDevice device;
    {
        QPainter p(&device);
        ASSERT_TRUE(picture.paint(p, QRectF(0, 0, 100, 100), kUntimed));
    }
    EXPECT_EQ(device.engine.drawings, c.drawings);
    EXPECT_LE(device.engine.clipChanges, c.mostClipChanges);
}

INSTANTIATE_TEST_SUITE_P(Patterns, WmfClip, ::testing::ValuesIn(AddressesOf(kClipCases)),
                         [](const auto& info) { return std::string(info.param->name); });

// A painter on a white image of the Diagram window's size, or on a PDF page as the print has it.
struct Surface {
    explicit Surface(On on) : pdf(&buffer)
    {
        image.fill(Qt::white);
        if (on == On::Screen) {
            painter.begin(&image);
            return;
        }
        buffer.open(QIODevice::WriteOnly);
        pdf.setResolution(1200);
        painter.begin(&pdf);
        painter.scale(1200 / 96.0, 1200 / 96.0);
        painter.setClipRect(QRect(0, 0, 600, 439));
    }
    QImage image{600, 439, QImage::Format_RGB32};
    QBuffer buffer;
    QPdfWriter pdf;
    QPainter painter;
};

// Every walk reads its clock before every record, whatever it drew, and stops at its deadline: a
// picture that builds a font for each of its texts and draws none of them is refused when read
// within its reading time, and, read without a deadline, given up on the screen and on a page
// within their drawing times, nothing of it drawn there. Its clock moves on a hundredth of the
// time at every reading: each walk stops about a hundred readings in, of 240 records.
TEST(WmfDeadline, AWalkThatDrawsNothingStopsAtItsDeadline)
{
    const QByteArray data = fontSizesWmf(60, false);
    const auto readingsWithin = [](const SteppingClock& clock) {
        EXPECT_GE(clock.readings(), 100);
        EXPECT_LE(clock.readings(), 104);
    };
    {
        SCOPED_TRACE("reading");
        const SteppingClock clock(std::chrono::nanoseconds(WmfPicture::ReadingTime) / 100);
        WmfPicture picture;
        const WmfReadResult r = ReadWmf(data, picture, wmf::Deadline::after(WmfPicture::ReadingTime, clock.reading()));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(picture.isNull());
        EXPECT_TRUE(r.error.contains(QStringLiteral("deadline"))) << r.error.toStdString();
        readingsWithin(clock);
    }
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(data, picture, wmf::Deadline()).ok);
    for (const On on : {On::Screen, On::Pdf}) {
        SCOPED_TRACE(on == On::Screen ? "screen" : "page");
        const SteppingClock clock(
            std::chrono::nanoseconds(on == On::Screen ? WmfPicture::ScreenDrawingTime : WmfPicture::PageDrawingTime) / 100);
        Surface surface(on);
        const QRectF place(0, 0, 600, 439);
        const wmf::Deadline deadline = WmfPicture::drawingDeadline(surface.painter, clock.reading());
        const WmfReadResult drawable = picture.drawableOn(surface.painter, place, deadline);
        EXPECT_FALSE(drawable.ok);
        EXPECT_TRUE(drawable.error.contains(QStringLiteral("deadline"))) << drawable.error.toStdString();
        readingsWithin(clock);
        EXPECT_FALSE(picture.paint(surface.painter, place, deadline));
        // With no deadline it is drawn whole (and shows nothing).
        EXPECT_TRUE(picture.paint(surface.painter, place, wmf::Deadline()));
        surface.painter.end();
        if (on == On::Screen) {
            QImage white(surface.image.size(), surface.image.format());
            white.fill(Qt::white);
            EXPECT_TRUE(surface.image == white);
        }
    }
}

// Drawing gives up once its deadline has passed, between records: a clock an hour on at every
// reading stops it before the first rectangle and the picture is reported as not drawn; a clock
// that stands still draws them all.
TEST(WmfDeadline, PassedDeadlineStopsBetweenRecords)
{
    std::vector<WmfRecord> records = {nullPen(), select(0), solidBrush(255, 0, 0), select(1)};
    for (int i = 0; i < 5; ++i)
        records.push_back(rectangle(10 * i, 10 * i, 10 * i + 20, 10 * i + 20));
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(records), picture, kUntimed).ok);
    const struct {
        std::chrono::hours step;
        bool drawn;
        int drawings;
    } cases[] = {{std::chrono::hours(1), false, 0}, {std::chrono::hours(0), true, 5}};
    for (const auto& c : cases) {
        RecordingDevice device;
        {
            QPainter p(&device);
            EXPECT_EQ(picture.paint(p, QRectF(0, 0, 100, 100),
                                    WmfPicture::drawingDeadline(p, SteppingClock(c.step).reading())),
                      c.drawn);
        }
        EXPECT_EQ(device.engine.drawings, c.drawings);
    }
}

// A font is built once per picture, by the first walk that needs it (the count when the picture
// is read), and taken again by every later walk on any device, also by a copy of the picture:
// one font per distinct size, one for a size made again and again.
TEST(WmfFonts, EachFontIsBuiltOncePerPicture)
{
    std::vector<WmfRecord> sameSize;
    for (int i = 0; i < 50; ++i) {
        sameSize.insert(sameSize.end(), {kFont, select(0), {0x0521, {2, 0x4848, std::uint16_t(i), 20}}, deleteObject(0)});
    }
    const struct {
        const char* name;
        QByteArray data;
        int fonts;
    } cases[] = {
        {"20 sizes, drawn", fontSizesWmf(20, true), 20},
        {"20 sizes, drawn nowhere", fontSizesWmf(20, false), 20},
        {"one size made 50 times", placeableWmf(sameSize, 100, 100, 1440, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WmfPicture picture;
        ASSERT_TRUE(ReadWmf(c.data, picture, kUntimed).ok);
        EXPECT_EQ(picture.fontsBuilt(), c.fonts);
        const WmfPicture copy = picture;
        for (const On on : {On::Screen, On::Pdf}) {
            for (const WmfPicture* p : std::initializer_list<const WmfPicture*>{&picture, &copy}) {
                Surface surface(on);
                EXPECT_TRUE(p->paint(surface.painter, QRectF(0, 0, 600, 439), kUntimed));
            }
        }
        EXPECT_EQ(picture.fontsBuilt(), c.fonts);
        EXPECT_EQ(copy.fontsBuilt(), c.fonts);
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

namespace zorv::testing {
namespace {

// Geometry far outside the visible part reaches the device only inside it (grown by the thin
// pen's reach and smoothing): cut, or not handed on at all; what covers the visible part is drawn.
class WmfFarOff : public ::testing::TestWithParam<FarOff> {};

TEST_P(WmfFarOff, ReachesTheDeviceOnlyWhereItShows)
{
    const FarOff& c = GetParam();
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(c.data, picture, kUntimed).ok);
    RecordingDevice device({600, 439});
    {
        QPainter p(&device);
        ASSERT_TRUE(picture.paint(p, QRectF(0, 0, 600, 439), kUntimed));
    }
    if (c.shows) {
        EXPECT_GT(device.engine.drawings, 0);
    }
    if (device.engine.drawings > 0) {
        const QRectF near = QRectF(0, 0, 600, 439).adjusted(-c.reach, -c.reach, c.reach, c.reach);
        EXPECT_TRUE(near.contains(device.engine.reached))
            << device.engine.reached.x() << "," << device.engine.reached.y() << " "
            << device.engine.reached.width() << "x" << device.engine.reached.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WmfFarOff, ::testing::ValuesIn(farOffPictures()),
                         [](const auto& info) { return std::string(info.param.name); });

// The object table gives an object the lowest free slot, whatever was freed in what order, and
// keeps nothing when it is full.
TEST(WmfObjectTable, LowestFreeSlotIsTaken)
{
    wmf::ObjectTable table(wmf::MaxObjects);
    for (int i = 0; i < wmf::MaxObjects; ++i)
        ASSERT_EQ(table.add(QPen(Qt::black)), i);
    EXPECT_EQ(table.freeSlots(), 0);
    EXPECT_EQ(table.add(QBrush(Qt::red)), -1);
    for (const std::uint16_t slot : {700, 3, 64, 3, 5000})
        table.remove(slot);
    EXPECT_EQ(table.freeSlots(), 3);
    EXPECT_EQ(table.at(3), nullptr);
    EXPECT_EQ(table.at(5000), nullptr);
    ASSERT_NE(table.at(4), nullptr);
    EXPECT_TRUE(std::holds_alternative<QPen>(*table.at(4)));
    EXPECT_EQ(table.add(QBrush(Qt::red)), 3);
    EXPECT_TRUE(std::holds_alternative<QBrush>(*table.at(3)));
    EXPECT_EQ(table.add(wmf::ObjectTable::Other{}), 64);
    EXPECT_EQ(table.add(QBrush(Qt::red)), 700);
    EXPECT_EQ(table.add(QBrush(Qt::red)), -1);

    wmf::ObjectTable none(0);
    EXPECT_EQ(none.add(QPen()), -1);
    EXPECT_EQ(none.at(0), nullptr);
}

// A back end that counts what it is handed and what the walker prepared for it.
class TallyBackEnd : public wmf::BackEnd {
public:
    void style(const wmf::Style&, unsigned) override {}
    void line(const QPointF&, const QPointF&) override { ++primitives; }
    void polyline(const QPolygonF&) override { ++primitives; }
    void polygon(const QPolygonF&, Qt::FillRule) override { ++primitives; }
    void polyPolygon(const wmf::PolyPolygon&, Qt::FillRule) override { ++primitives; }
    void rectangle(const QRectF&) override { ++primitives; }
    void ellipse(const QRectF&) override { ++primitives; }
    void roundedRectangle(const QRectF&, double, double) override { ++primitives; }
    void arc(const wmf::Arc&) override { ++primitives; }
    void cut(const wmf::CutShape&) override { ++primitives; }
    void ground(const QRectF&) override { ++primitives; }
    void ground(const std::vector<QPolygonF>&) override { ++primitives; }
    void text(const wmf::TextRun& run) override { texts.push_back(run.font->pixelSize()); }
    void prepared(wmf::Prepared what, double) override { fontsBuilt += what == wmf::Prepared::Font ? 1 : 0; }

    int primitives = 0;
    int fontsBuilt = 0;
    std::vector<int> texts;  // the pixel size of each text's font
};

WmfRecord fontOf(int height)
{
    return {0x02FB, {std::uint16_t(height), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
}

const WmfRecord kText{0x0521, {2, 0x4141, 50, 10}};

struct LazyFontCase {
    const char* name;
    std::vector<WmfRecord> records;
    int objects;
    int fontsBuilt;
    std::vector<int> texts;
};

std::vector<WmfRecord> fullTableThenFonts()
{
    std::vector<WmfRecord> r(wmf::MaxObjects, pen(1, 0, 0, 0));
    r.insert(r.end(), 148000, fontOf(-30));
    r.push_back(select(wmf::MaxObjects - 1));
    r.push_back(kText);
    return r;
}

const LazyFontCase kLazyFontCases[] = {
    {"built_once_when_a_text_first_uses_it",
     {fontOf(-10), fontOf(-20), fontOf(-30), select(1), kText, kText, select(2), deleteObject(0)}, 8, 1, {20, 20}},
    {"never_built_when_no_text_uses_it", {fontOf(-10), select(0), deleteObject(0), fontOf(-20)}, 8, 0, {}},
    {"restored_font_is_not_built_again",
     {fontOf(-10), fontOf(-20), select(0), kText, {0x001E, {}}, select(1), kText, {0x0127, {std::uint16_t(-1)}}, kText},
     8, 2, {10, 20, 10}},
    // The table full of pens: the fonts find no slot and are not made; the text is in the
    // standard font (12 units).
    {"fonts_without_a_free_slot", fullTableThenFonts(), wmf::MaxObjects, 1, {12}},
};

class WmfLazyFonts : public ::testing::TestWithParam<const LazyFontCase*> {};

TEST_P(WmfLazyFonts, BuiltWhenATextFirstUsesThem)
{
    const LazyFontCase& c = *GetParam();
    const wmf::PictureData data = decodedPicture(c.records, QRectF(0, 0, 100, 100), c.objects);
    TallyBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), wmf::Device::page(QRectF(0, 0, 100, 100)), back),
              wmf::WalkEnd::Whole);
    EXPECT_EQ(back.fontsBuilt, c.fontsBuilt);
    EXPECT_EQ(back.texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Tables, WmfLazyFonts, ::testing::ValuesIn(AddressesOf(kLazyFontCases)),
                         [](const auto& info) { return std::string(info.param->name); });

// Shapes just outside a view of 200 x 150 units (a unit a pixel), each drawn in its own pen: a
// polyline or an ellipse, as the records give it and as Qt draws it.
struct NearCase {
    const char* name;
    int penStyle;  // the record's style word: cap and join
    int width;
    std::vector<QPoint> polyline;  // or, when empty, the ellipse's box
    QRect ellipse;
    bool shows;  // Qt drawing it whole puts ink in the view
};
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

const QSize kNearView(200, 150);
constexpr int kMiterFlat = 0x2000 | 0x0200;

// A sharp turn of the given angle whose arms run 400 units away from the view from a vertex
// at, the tip of its miter pointing along (dx, dy) into the view.
std::vector<QPoint> turn(QPoint at, double degrees, int dx, int dy)
{
    const double half = degrees * std::numbers::pi / 360;
    const double along = 400 * std::cos(half), across = 400 * std::sin(half);
    auto arm = [&](double side) {
        return at + QPoint(int(std::lround(-dx * along - dy * side * across)),
                           int(std::lround(-dy * along + dx * side * across)));
    };
    return {arm(1), at, arm(-1)};
}

const NearCase kNearCases[] = {
    // Pens 10 units wide: a miter's tip reaches past the vertex by up to the miter limit (2)
    // and a half times the width.
    {"miter_vertex_1_3_widths_left", kMiterFlat, 10, turn({-13, 75}, 20, 1, 0), {}, true},
    {"miter_vertex_1_7_widths_below", kMiterFlat, 10, turn({100, 167}, 10, 0, -1), {}, true},
    {"miter_vertex_1_8_widths_right", kMiterFlat, 10, turn({218, 40}, 16, -1, 0), {}, true},
    {"miter_vertex_1_3_widths_from_a_corner", kMiterFlat, 10, turn({-9, -9}, 14, 1, 1), {}, true},
    // A square cap's corner reaches half the width times the square root of two.
    {"square_cap_end_just_left", 0x0100, 20, {{-12, 40}, {-400, 428}}, {}, true},
    {"wide_pen_ellipse_10_below", 0, 30, {}, {40, 160, 100, 40}, true},
    {"thin_pen_ellipse_10_below", 0, 0, {}, {40, 160, 100, 40}, false},
};

class WmfNear : public ::testing::TestWithParam<NearCase> {};

// The walker cuts what lies near the view to the view grown by the pen's reach: what shows is
// what Qt shows drawing the shape whole, pixel for pixel.
TEST_P(WmfNear, ShowsWhatQtDrawingItWholeShows)
{
    const NearCase& c = GetParam();
    std::vector<WmfRecord> records = {pen(c.width, 0, 0, 160, c.penStyle), select(0), solidBrush(200, 40, 40), select(1)};
    if (!c.polyline.empty()) {
        WmfRecord line{0x0325, {std::uint16_t(c.polyline.size())}};
        for (const QPoint& p : c.polyline) {
            line.params.push_back(std::uint16_t(p.x()));
            line.params.push_back(std::uint16_t(p.y()));
        }
        records.push_back(line);
    } else {
        const QRect& e = c.ellipse;
        records.push_back({0x0418, {std::uint16_t(e.y() + e.height()), std::uint16_t(e.x() + e.width()),
                                    std::uint16_t(e.y()), std::uint16_t(e.x())}});
    }
    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(placeableWmf(records, kNearView.width(), kNearView.height()), picture, kUntimed).ok);
    auto image = [&](const std::function<void(QPainter&)>& draw) {
        QImage out(kNearView, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        return out;
    };
    const QImage walked =
        image([&](QPainter& p) { ASSERT_TRUE(picture.paint(p, QRectF(QPointF(0, 0), QSizeF(kNearView)), kUntimed)); });
    const QImage whole = image([&](QPainter& p) {
        QPen qtPen(QColor(0, 0, 160), c.width);
        qtPen.setCosmetic(c.width == 0);
        qtPen.setCapStyle(c.penStyle & 0x0100 ? Qt::SquareCap : c.penStyle & 0x0200 ? Qt::FlatCap : Qt::RoundCap);
        qtPen.setJoinStyle(c.penStyle & 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
        p.setPen(qtPen);
        p.setBrush(QColor(200, 40, 40));
        if (!c.polyline.empty())
            p.drawPolyline(QPolygon(QList<QPoint>(c.polyline.begin(), c.polyline.end())));
        else
            p.drawEllipse(c.ellipse);
    });
    int inked = 0, differing = 0;
    for (int y = 0; y < kNearView.height(); ++y)
        for (int x = 0; x < kNearView.width(); ++x) {
            inked += whole.pixel(x, y) != 0xFFFFFFFFu;
            differing += walked.pixel(x, y) != whole.pixel(x, y);
        }
    EXPECT_EQ(inked > 0, c.shows) << inked << " pixels inked";
    EXPECT_EQ(differing, 0) << "of " << inked << " pixels inked";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WmfNear, ::testing::ValuesIn(kNearCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HandedOnCase {
    const char* name;
    std::vector<WmfRecord> records;
    int primitives;
};
void PrintTo(const HandedOnCase& c, std::ostream* os) { *os << c.name; }

const HandedOnCase kHandedOnCases[] = {
    // Ellipses 80 x 30 units below the view of 100 x 100 (a unit a pixel), well within the margin
    // a shape is handed on whole in; a pen and smoothing reach half the pen's width and 2 pixels.
    {"thin_pen_ellipse_10_below", {pen(0, 0, 0, 0), select(0), {0x0418, {140, 90, 110, 10}}}, 0},
    {"thin_pen_ellipse_2_below", {pen(0, 0, 0, 0), select(0), {0x0418, {132, 90, 102, 10}}}, 1},
    {"pen_10_ellipse_10_below", {pen(10, 0, 0, 0), select(0), {0x0418, {140, 90, 110, 10}}}, 0},
    {"pen_30_ellipse_10_below", {pen(30, 0, 0, 0), select(0), {0x0418, {140, 90, 110, 10}}}, 1},
    {"no_pen_rectangle_3_right", {nullPen(), select(0), rectangle(103, 10, 140, 90)}, 0},
    {"no_pen_rectangle_1_right", {nullPen(), select(0), rectangle(101, 10, 140, 90)}, 1},
    // A miter of a 10-unit pen reaches 25 units past its vertex, a round join 5.
    {"miter_vertex_19_left",
     {pen(10, 0, 0, 0, kMiterFlat), select(0), polygon({{-400, 0}, {-19, 50}, {-400, 100}}, 0x0325)}, 1},
    {"round_join_vertex_19_left", {pen(10, 0, 0, 0), select(0), polygon({{-400, 0}, {-19, 50}, {-400, 100}}, 0x0325)},
     0},
    {"lines_far_below", {{0x0214, {300, 0}}, {0x0213, {300, 100}}, {0x0214, {1000, 0}}, {0x0213, {1000, 100}}}, 0},
};

class WmfHandedOn : public ::testing::TestWithParam<HandedOnCase> {};

// What does not meet the visible part grown by its reach is not handed on, however near; what
// meets it is.
TEST_P(WmfHandedOn, OnlyWhatMeetsTheVisiblePartGrownByItsReach)
{
    const HandedOnCase& c = GetParam();
    const wmf::PictureData data = decodedPicture(c.records);
    wmf::Device screen;
    screen.visible = QRectF(0, 0, 100, 100);
    TallyBackEnd back;
    wmf::FontCache fonts;
    ASSERT_EQ(wmf::Walk(data, fonts, QRectF(0, 0, 100, 100), screen, back), wmf::WalkEnd::Whole);
    EXPECT_EQ(back.primitives, c.primitives);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WmfHandedOn, ::testing::ValuesIn(kHandedOnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A repaint of part of the Diagram window (its painter clipped there) draws the shipped picture
// as the full drawing does there, at device pixel ratios 1 and 2: what lies near the part is
// drawn whole as before, not cut (a cut dashed line starts its pattern again).
struct RepaintCase {
    const char* name;
    QRect part;
};
void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

const RepaintCase kRepaints[] = {
    {"strip_across", {0, 322, 600, 12}},
    {"strip_down", {279, 0, 12, 439}},
    {"square", {265, 188, 50, 50}},
    {"corner", {0, 0, 40, 40}},
    {"quarter", {150, 220, 200, 150}},
};

class WmfRepaint : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(WmfRepaint, ShippedDiagramDrawsThePartAsInFull)
{
    WmfPicture picture;
    ASSERT_TRUE(LoadWmfFile(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"), picture, kUntimed).ok);
    const QRect part = GetParam().part;
    for (const int ratio : {1, 2}) {
        auto draw = [&](const QRect& clip) {
            QImage image(QSize(600, 439) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            if (!clip.isEmpty())
                p.setClipRect(clip);
            EXPECT_TRUE(picture.paint(p, QRectF(0, 0, 600, 439), kUntimed));
            return image;
        };
        const QImage full = draw({}), repainted = draw(part);
        // Smoothing under a clip may round a channel one level the other way.
        int differing = 0, most = 0;
        const QRect pixels(part.topLeft() * ratio, part.size() * ratio);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb a = full.pixel(x, y), b = repainted.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differing += d > 1;
                most = std::max(most, d);
            }
        EXPECT_EQ(differing, 0) << "at a ratio of " << ratio << ", by up to " << most;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, WmfRepaint, ::testing::ValuesIn(kRepaints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorv::testing
