// Damaged metafiles: cut at every place, randomly mutated and built to be hostile, the reader
// returns, says whether it read a picture, and what it reads asks for a bounded drawing work.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>

#include "WmfTestSupport.h"

namespace zorv::testing {
namespace {

struct Sample {
    const char* name;
    QByteArray data;
};

// The shipped picture and small files that use every record the reader plays.
std::vector<Sample> samples()
{
    std::vector<Sample> out;
    QFile shipped(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    if (shipped.open(QIODevice::ReadOnly))
        out.push_back({"diagram", shipped.readAll()});
    const WmfRecord font{0x02FB, {std::uint16_t(-12), 0, 450, 0, 700, 1, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
    out.push_back({"shapes",
                   placeableWmf({{0x0103, {8}},
                                 {0x020B, {0, 0}},
                                 {0x020C, {100, 100}},
                                 pen(3, 10, 20, 30, 0x2201),
                                 select(0),
                                 solidBrush(200, 100, 50),
                                 select(1),
                                 rectangle(5, 5, 40, 40),
                                 {0x0418, {90, 90, 50, 50}},
                                 {0x061C, {10, 10, 95, 50, 60, 5}},
                                 {0x0817, {0, 50, 50, 100, 100, 100, 0, 0}},
                                 {0x081A, {100, 50, 0, 50, 80, 80, 20, 20}},
                                 {0x0830, {10, 10, 90, 90, 70, 70, 30, 30}},
                                 polygon({{1, 1}, {50, 90}, {99, 1}}),
                                 polygon({{1, 99}, {50, 10}, {99, 99}}, 0x0325),
                                 {0x0538, {2, 3, 3, 0, 0, 10, 0, 0, 10, 20, 20, 30, 20, 20, 30}},
                                 {0x0214, {0, 0}},
                                 {0x0213, {100, 100}},
                                 deleteObject(1),
                                 {0x001E, {}},
                                 {0x0416, {80, 80, 20, 20}},
                                 {0x0127, {std::uint16_t(-1)}}})});
    out.push_back({"text",
                   placeableWmf({font,
                                 select(0),
                                 {0x0209, {colourLow(0, 128), 0}},
                                 {0x0201, {colourLow(255, 255), 0}},
                                 {0x0102, {2}},
                                 {0x012E, {24 | 6}},
                                 {0x0521, {5, 0x6548, 0x6C6C, 0x006F, 50, 50}},
                                 {0x012E, {1}},
                                 {0x0A32, {20, 20, 3, 0x0006, 0, 0, 50, 50, 0x6261, 0x0063, 5, 5, 5}},
                                 {0x02FC, {2, 0, 0, 3}},
                                 {0x00F7, {0x0300, 0}},
                                 deleteObject(0)})});
    return out;
}

// Reads data and checks what must hold for any input; paints what was read into a small image
// and returns whether a picture was read.
bool readAndPaint(const QByteArray& data, const char* what)
{
    WmfPicture picture;
    const WmfReadResult r = ReadWmf(data, picture, kUntimed);
    EXPECT_EQ(r.ok, r.error.isEmpty()) << what;
    EXPECT_EQ(r.ok, !picture.isNull()) << what;
    if (r.ok) {
        EXPECT_LE(picture.recordCount(), WmfPicture::MaxRecords) << what;
        QImage image(48, 36, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.paint(p, QRectF(0, 0, 48, 36), kUntimed);
    }
    return r.ok;
}

TEST(WmfDamage, SamplesReadCleanly)
{
    const std::vector<Sample> all = samples();
    ASSERT_EQ(all.size(), 3u);
    for (const Sample& s : all)
        EXPECT_TRUE(readAndPaint(s.data, s.name)) << s.name;
}

TEST(WmfDamage, EveryCutIsRefused)
{
    for (const Sample& s : samples()) {
        // Every place in the small files, every seventh in the large one.
        const qsizetype step = s.data.size() > 4000 ? 7 : 1;
        for (qsizetype cut = 0; cut < s.data.size(); cut += step)
            EXPECT_FALSE(readAndPaint(s.data.left(cut), s.name)) << s.name << " cut at " << cut;
    }
}

QByteArray mutate(QByteArray data, std::mt19937& rng)
{
    static const std::uint16_t kWords[] = {0x0000, 0x0001, 0x0003, 0x7FFF, 0x8000, 0xFFFF, 0x0324, 0x0538,
                                           0x0521, 0x0A32, 0x012D, 0x01F0, 0x0127, 0x001E, 0x020C, 0x02FB};
    std::uniform_int_distribution<int> count(1, 6);
    std::uniform_int_distribution<int> kind(0, 4);
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const qsizetype size = data.size();
        const qsizetype at = size == 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, size - 1)(rng);
        switch (kind(rng)) {
        case 0:  // flip a bit
            if (size > 0)
                data[at] = char(data[at] ^ (1 << (rng() % 8)));
            break;
        case 1:  // overwrite a word with a telling value
            if (at + 1 < size) {
                const std::uint16_t w = kWords[rng() % std::size(kWords)];
                data[at & ~qsizetype(1)] = char(w & 0xFF);
                data[(at & ~qsizetype(1)) + 1] = char(w >> 8);
            }
            break;
        case 2:  // delete a run of bytes
            data.remove(at, 1 + rng() % 16);
            break;
        case 3:  // insert random bytes
            for (int k = int(1 + rng() % 8); k > 0; --k)
                data.insert(at, char(rng() % 256));
            break;
        case 4:  // duplicate a chunk
            data.insert(at, data.mid(at, 1 + rng() % 64));
            break;
        }
    }
    return data;
}

TEST(WmfDamage, RandomDamageToSamples)
{
    std::mt19937 rng(20241216u);
    const std::vector<Sample> all = samples();
    int refused = 0;
    int read = 0;
    const int rounds = 3000;
    for (int i = 0; i < rounds; ++i) {
        const Sample& s = all[std::size_t(i) % all.size()];
        if (readAndPaint(mutate(s.data, rng), s.name))
            ++read;
        else
            ++refused;
    }
    // Inserted and deleted bytes break the record chain, so most damage is found; changed values
    // inside a record are not damage the reader can see, and those files are played.
    EXPECT_GT(refused, rounds / 3);
    EXPECT_GT(read, 50);
}

std::vector<WmfRecord> repeated(const WmfRecord& r, int n)
{
    return std::vector<WmfRecord>(std::size_t(n), r);
}

std::vector<WmfRecord> join(std::initializer_list<std::vector<WmfRecord>> parts)
{
    std::vector<WmfRecord> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Fonts of n distinct made-up faces, each selected and used for a small text.
std::vector<WmfRecord> manyFaces(int n)
{
    std::vector<WmfRecord> out;
    for (int i = 0; i < n; ++i) {
        WmfRecord font{0x02FB, {std::uint16_t(-2), 0, 0, 0, 400, 0, 0, 0, 0}};
        const QByteArray face = "Face" + QByteArray::number(i);
        for (qsizetype k = 0; k < face.size(); k += 2)
            font.params.push_back(std::uint16_t(std::uint8_t(face[k]) | (k + 1 < face.size() ? std::uint8_t(face[k + 1]) << 8 : 0)));
        font.params.push_back(0);
        out.push_back(font);
        out.push_back(select(0));
        out.push_back(deleteObject(0));
        out.push_back({0x0521, {2, 0x4141, 20, 5}});
    }
    return out;
}

QByteArray corpusFile(const char* name)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/tests/fuzz/wmf-corpus/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each hostile file is built when its case runs: some are megabytes long.
enum class Outcome { Drawn, Refused };
struct HostileCase {
    const char* name;
    QByteArray (*make)();
    Outcome outcome;  // drawn within the drawing budget, or refused as asking for more
};

// One poly-polygon of n tall thin triangles across the diagram's frame: filled as one path, every
// row crosses all their edges.
QByteArray thinTriangles(int n)
{
    WmfRecord r{0x0538, {std::uint16_t(n)}};
    r.params.insert(r.params.end(), std::size_t(n), 3);
    for (int i = 0; i < n; ++i) {
        const int x = i * 7 % DiagramWidth;
        r.params.insert(r.params.end(), {std::uint16_t(x), 0, std::uint16_t(x + 3), 0, std::uint16_t(x + 1),
                                         std::uint16_t(DiagramHeight)});
    }
    return placeableWmf({nullPen(), select(0), solidBrush(0, 0, 200), select(1), r}, DiagramWidth, DiagramHeight);
}

// n clip rectangles, each a little inside the frame, then one rectangle over it all.
QByteArray clipsThenRectangle(int n)
{
    std::vector<WmfRecord> r{solidBrush(0, 0, 200), select(0)};
    for (int i = 0; i < n; ++i)
        r.push_back({0x0416, {std::uint16_t(100 - i % 40), std::uint16_t(100 - i % 30), std::uint16_t(i % 40),
                              std::uint16_t(i % 30)}});
    r.push_back(rectangle(0, 0, 100, 100));
    return placeableWmf(r);
}

// n cycles of a saved state, a clip rectangle, a line and the state restored.
QByteArray saveClipLineRestore(int n)
{
    std::vector<WmfRecord> r;
    for (int i = 0; i < n; ++i) {
        r.push_back({0x001E, {}});
        r.push_back({0x0416, {80, 80, std::uint16_t(i % 20), 10}});
        r.push_back(polygon({{0, i % 100}, {100, 100 - i % 100}}, 0x0325));
        r.push_back({0x0127, {std::uint16_t(-1)}});
    }
    return placeableWmf(r);
}

const WmfRecord kHugeFont{0x02FB, {0x7FFF, 0x7FFF, 0, 0, 0x7FFF, 0, 0, 0, 0}};
const WmfRecord kTinyWindow{0x020C, {1, 1}};

const HostileCase kHostileCases[] = {
    {"saves_without_restores", [] { return placeableWmf(repeated({0x001E, {}}, 100000)); }, Outcome::Drawn},
    {"restores_without_saves", [] { return placeableWmf(repeated({0x0127, {std::uint16_t(-5)}}, 100000)); },
     Outcome::Drawn},
    {"restore_far_back",
     [] { return placeableWmf(join({repeated({0x001E, {}}, 70), {{0x0127, {std::uint16_t(-32768)}}}})); },
     Outcome::Drawn},
    {"selects_of_missing_objects", [] { return placeableWmf(repeated(select(0xFFFF), 100000)); }, Outcome::Drawn},
    {"objects_beyond_the_table",
     [] { return placeableWmf(join({repeated(solidBrush(1, 2, 3), 5000), {select(7), rectangle(0, 0, 9, 9)}})); },
     Outcome::Drawn},
    {"huge_font_in_a_tiny_window",
     [] { return placeableWmf({kTinyWindow, kHugeFont, select(0), {0x0521, {4, 0x4141, 0x4141, 0, 0}}}); },
     Outcome::Drawn},
    {"huge_pen_in_a_tiny_window",
     [] {
         return placeableWmf(
             {kTinyWindow, pen(32767, 0, 0, 0, 1), select(0), polygon({{-32768, 0}, {32767, 0}}, 0x0325)});
     },
     Outcome::Refused},
    {"dashed_line_across_a_tiny_window",
     [] {
         return placeableWmf(
             {kTinyWindow, pen(0, 0, 0, 0, 2), select(0), polygon({{-32768, -32768}, {32767, 32767}}, 0x0325)});
     },
     Outcome::Drawn},
    {"long_polygon_at_the_extremes", [] { return placeableWmf({bigPolygon(16000)}); }, Outcome::Drawn},
    {"many_small_shapes", [] { return placeableWmf(repeated(rectangle(1, 1, 90, 90), 150000)); },
     Outcome::Refused},
    {"many_texts",
     [] { return placeableWmf(join({{kHugeFont, select(0)}, repeated({0x0521, {2, 0x4141, 5, 5}}, 20000)})); },
     Outcome::Refused},
    // Found by fuzzing: text under a window 11364 units high and one wide crashed the
    // glyph cache (the file's text records run under that extreme mapping).
    {"fuzzed_stretched_text", [] { return corpusFile("stretched-text.wmf"); }, Outcome::Drawn},
    // Sixteen faces are looked up, the other fonts drawn in the standard face.
    {"many_distinct_faces", [] { return placeableWmf(manyFaces(1000)); }, Outcome::Drawn},
    {"degenerate_window",
     [] { return placeableWmf({{0x020C, {0, 0}}, rectangle(0, 0, 9, 9), {0x0521, {1, 0x41, 0, 0}}}); },
     Outcome::Drawn},
    // The shapes that froze the diagram window and its print for minutes.
    {"huge_font_then_3500_texts_of_2000_characters", [] { return hugeTextsWmf(); }, Outcome::Refused},
    {"polygons_of_1000_points_in_a_3000_unit_pen", [] { return widePenPolygonsWmf(); }, Outcome::Refused},
    {"moves_and_lines_199982", [] { return manyLinesWmf(); }, Outcome::Refused},
    // Shapes inside every bound that froze the window (a poly-polygon counted polygon by polygon
    // but filled as one path) or the print (clip records sent again with every drawing).
    {"poly_polygon_of_5191_thin_triangles", [] { return thinTriangles(5191); }, Outcome::Refused},
    {"clips_5000_then_one_rectangle", [] { return clipsThenRectangle(5000); }, Outcome::Drawn},
    {"clips_199990_then_one_rectangle", [] { return clipsThenRectangle(199990); }, Outcome::Drawn},
    {"save_clip_line_restore_2000", [] { return saveClipLineRestore(2000); }, Outcome::Drawn},
    // One record each whose work grows with it: a text of 32,767 characters across the view, its
    // glyphs stretched (outlines, of which the 96 that show fill too many row crossings for the
    // screen), and a poly-polygon of 60 x 32,767 points, its points announced before they are
    // mapped (refused when read).
    {"text_of_32767_characters_across_the_view", [] { return longTextWmf(); }, Outcome::Drawn},
    {"poly_polygon_of_60_by_32767_points", [] { return zigzagPolyPolygonWmf(); }, Outcome::Refused},
};

class WmfHostile : public ::testing::TestWithParam<HostileCase> {};

// A hostile file is drawn within the drawing budget, or refused before anything is drawn (when it
// is read, or on the Diagram window's screen): the work is counted, not timed.
TEST_P(WmfHostile, DrawnWithinTheBudgetOrRefused)
{
    const HostileCase& c = GetParam();
    const QByteArray data = c.make();
    ASSERT_FALSE(data.isEmpty());
    WmfPicture picture;
    const WmfReadResult r = ReadWmf(data, picture, kUntimed);
    const DrawOutcome screen = drawOn(data);
    if (c.outcome == Outcome::Refused) {
        EXPECT_FALSE(screen.drawn);
        EXPECT_TRUE(screen.why.contains(QStringLiteral("more work"))) << screen.why.toStdString();
        if (!r.ok) {
            EXPECT_TRUE(picture.isNull());
            EXPECT_EQ(picture.drawingWork(), 0);
        }
        return;
    }
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GT(picture.drawingWork(), 0);
    EXPECT_LE(picture.drawingWork(), WmfPicture::MaxDrawingWork);
    EXPECT_LE(picture.recordCount(), WmfPicture::MaxRecords);
    EXPECT_TRUE(screen.drawn) << screen.why.toStdString();
    const DrawOutcome page = drawOn(data, On::Pdf);
    EXPECT_TRUE(page.drawn) << page.why.toStdString();
    EXPECT_TRUE(readAndPaint(data, c.name));
}

INSTANTIATE_TEST_SUITE_P(Cases, WmfHostile, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorv::testing
