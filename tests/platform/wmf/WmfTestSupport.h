#pragma once
// Hand-made Windows metafiles for the reader's tests: records as function and parameter words,
// wrapped in a placeable header (frame in logical units) and the metafile header.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/wmf/WmfReader.h"

namespace zorv::testing {

// The deadline of the tests' reads, counts and paints, but for those whose subject is the deadline
// (they give a clock of their own): none. What a picture is given on a device is its count; on a
// loaded machine a real clock would give up pictures that are well within it.
inline const wmf::Deadline kUntimed{};

// A back end that takes what it is handed and draws nothing: a test's or benchmark's own back end
// overrides what it looks at.
class NothingDrawn : public wmf::BackEnd {
public:
    void style(const wmf::Style&, unsigned) override {}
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
    void text(const wmf::TextRun&) override {}
};

// Counts the steps the picture's loops take under a deadline, and the readings of its clock, and
// keeps the most steps taken between two readings.
struct StepTally : wmf::StepObserver {
    std::uint64_t steps = 0;
    std::uint64_t readings = 0;
    std::uint64_t since = 0;
    std::uint64_t mostBetweenReadings = 0;
    void stepped(std::uint64_t n) override
    {
        steps += n;
        since += n;
        mostBetweenReadings = std::max(mostBetweenReadings, since);
    }
    void clockRead() override
    {
        ++readings;
        since = 0;
    }
};

struct WmfRecord {
    std::uint16_t function;
    std::vector<std::uint16_t> params;
};

// The addresses of a table's cases, as the parameters of a parameterised test whose cases hold
// many records: GoogleTest copies each parameter several times while it registers the tests.
template <typename Case, std::size_t N>
std::vector<const Case*> AddressesOf(const Case (&cases)[N])
{
    std::vector<const Case*> out;
    for (const Case& c : cases)
        out.push_back(&c);
    return out;
}

inline void putWord(QByteArray& out, std::uint16_t w)
{
    out.append(char(w & 0xFF));
    out.append(char(w >> 8));
}

inline void putDword(QByteArray& out, std::uint32_t d)
{
    putWord(out, std::uint16_t(d & 0xFFFF));
    putWord(out, std::uint16_t(d >> 16));
}

inline std::uint16_t colourLow(int r, int g)
{
    return std::uint16_t(r | (g << 8));
}

// The records' bytes, the end record appended unless told otherwise.
inline QByteArray recordBytes(const std::vector<WmfRecord>& records, bool withEnd = true)
{
    QByteArray body;
    for (const WmfRecord& r : records) {
        putDword(body, std::uint32_t(3 + r.params.size()));
        putWord(body, r.function);
        for (std::uint16_t w : r.params)
            putWord(body, w);
    }
    if (withEnd) {
        putDword(body, 3);
        putWord(body, 0);
    }
    return body;
}

// A placeable metafile with the frame (0, 0)-(width, height) and objects object slots.
inline QByteArray placeableWmf(const std::vector<WmfRecord>& records, int width = 100, int height = 100,
                               int unitsPerInch = 1440, int objects = 8, bool withEnd = true)
{
    QByteArray out;
    putDword(out, 0x9AC6CDD7u);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, std::uint16_t(width));
    putWord(out, std::uint16_t(height));
    putWord(out, std::uint16_t(unitsPerInch));
    putDword(out, 0);
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= std::uint16_t(std::uint8_t(out[2 * i]) | (std::uint8_t(out[2 * i + 1]) << 8));
    putWord(out, sum);
    const QByteArray body = recordBytes(records, withEnd);
    putWord(out, 1);
    putWord(out, 9);
    putWord(out, 0x0300);
    putDword(out, std::uint32_t((18 + body.size()) / 2));
    putWord(out, std::uint16_t(objects));
    putDword(out, 0);
    putWord(out, 0);
    return out + body;
}

// Common records.
inline WmfRecord solidBrush(int r, int g, int b) { return {0x02FC, {0, colourLow(r, g), std::uint16_t(b), 0}}; }
inline WmfRecord nullBrush() { return {0x02FC, {1, 0, 0, 0}}; }
inline WmfRecord pen(int width, int r, int g, int b, int style = 0)
{
    return {0x02FA, {std::uint16_t(style), std::uint16_t(width), 0, colourLow(r, g), std::uint16_t(b)}};
}
inline WmfRecord nullPen() { return {0x02FA, {5, 0, 0, 0, 0}}; }
inline WmfRecord select(int slot) { return {0x012D, {std::uint16_t(slot)}}; }
inline WmfRecord deleteObject(int slot) { return {0x01F0, {std::uint16_t(slot)}}; }
inline WmfRecord rectangle(int left, int top, int right, int bottom)
{
    return {0x041B, {std::uint16_t(bottom), std::uint16_t(right), std::uint16_t(top), std::uint16_t(left)}};
}
inline WmfRecord polygon(std::initializer_list<std::pair<int, int>> points, std::uint16_t function = 0x0324)
{
    WmfRecord r{function, {std::uint16_t(points.size())}};
    for (const auto& [x, y] : points) {
        r.params.push_back(std::uint16_t(x));
        r.params.push_back(std::uint16_t(y));
    }
    return r;
}

// A polygon zigzagging between the extremes of the logical range, its points seven units apart
// down the picture.
inline WmfRecord bigPolygon(int points)
{
    WmfRecord r{0x0324, {std::uint16_t(points)}};
    for (int i = 0; i < points; ++i) {
        r.params.push_back(std::uint16_t(i % 2 ? 32767 : -32768));
        r.params.push_back(std::uint16_t(i * 7));
    }
    return r;
}

// Three hostile pictures in the shipped diagram's frame (9000 x 6585 twips), each built when asked
// for: they are megabytes long. Fewer repeats give the same shapes smaller.
constexpr int DiagramWidth = 9000;
constexpr int DiagramHeight = 6585;

// A font of height -32768, then 3,500 texts of 2,000 characters (7.0 MB).
inline QByteArray hugeTextsWmf(int texts = 3500)
{
    std::vector<WmfRecord> records{
        {0x02FB, {0x8000, 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}}, select(0)};
    WmfRecord text{0x0521, {2000}};
    text.params.resize(1 + 1000, 0x4D57);  // "WM" repeated
    text.params.push_back(0);              // y
    text.params.push_back(0);              // x
    for (int i = 0; i < texts; ++i) {
        text.params[1001] = std::uint16_t(i * 37 % DiagramHeight);
        text.params[1002] = std::uint16_t(i * 53 % DiagramWidth - 4000);
        records.push_back(text);
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

// Filled polygons of 1,000 points each, zigzagging across the frame, drawn with a pen 3,000 units
// wide (7.8 MB).
inline QByteArray widePenPolygonsWmf(int polygons = 1950, int penWidth = 3000)
{
    std::vector<WmfRecord> records{pen(penWidth, 0, 0, 160), select(0), solidBrush(200, 40, 40), select(1)};
    for (int i = 0; i < polygons; ++i) {
        WmfRecord r{0x0324, {1000}};
        for (int k = 0; k < 1000; ++k) {
            r.params.push_back(std::uint16_t(k * DiagramWidth / 999));
            r.params.push_back(std::uint16_t(k % 2 ? (i * 7) % 500 : DiagramHeight - (i * 11) % 500));
        }
        records.push_back(r);
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

// 199,982 move and line records, lines across the frame in the default pen (2.0 MB).
inline QByteArray manyLinesWmf(int lines = 99991)
{
    std::vector<WmfRecord> records;
    records.reserve(2 * std::size_t(lines));
    for (int i = 0; i < lines; ++i) {
        const int y = i % DiagramHeight;
        records.push_back({0x0214, {std::uint16_t(y), 0}});
        records.push_back({0x0213, {std::uint16_t(DiagramHeight - y), std::uint16_t(DiagramWidth)}});
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

// Fonts of distinct heights 1, 2, ... n (in the diagram's frame), each created, selected for one
// text and deleted: a one-character text far outside the frame (drawn nowhere), or, when drawn,
// a two-character text inside it. 16,000 of the first are 960 KB, 1,000 of the second 60 KB.
inline QByteArray fontSizesWmf(int n, bool drawn)
{
    std::vector<WmfRecord> records;
    records.reserve(4 * std::size_t(n));
    for (int i = 0; i < n; ++i) {
        records.push_back({0x02FB, {std::uint16_t(-(i + 1)), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}});
        records.push_back(select(0));
        if (drawn)
            records.push_back({0x0521, {2, 0x4D57, std::uint16_t(i * 37 % (DiagramHeight - 1000)),
                                        std::uint16_t(i * 53 % (DiagramWidth - 1000))}});
        else
            records.push_back({0x0521, {1, 0x0057, std::uint16_t(-30000), std::uint16_t(-30000)}});
        records.push_back(deleteObject(0));
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight, 1440, 1);
}

// Under a window of 32,767 x 32,767 units, a pen one unit wide and dashed (a fiftieth of a pixel
// in the Diagram window) and n rounded rectangles across the frame (60 of them are 1.2 KB).
inline QByteArray dashedRoundRectsWmf(int n = 60)
{
    std::vector<WmfRecord> records{{0x020B, {0, 0}}, {0x020C, {32767, 32767}}, pen(1, 0, 0, 0, 1), select(0),
                                   nullBrush(), select(1)};
    for (int i = 0; i < n; ++i) {
        const int in = i * 250;
        records.push_back({0x061C, {2000, 2000, std::uint16_t(32767 - in), std::uint16_t(32767 - in),
                                    std::uint16_t(in), std::uint16_t(in)}});
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

// The records decoded as the reader decodes them (those it skips left out), in a picture of the
// given frame and object table: for walking them without a file.
inline wmf::PictureData decodedPicture(const std::vector<WmfRecord>& records, QRectF frame = {0, 0, 100, 100},
                                       int objects = 8)
{
    wmf::PictureData d;
    d.frame = frame;
    d.objectSlots = objects;
    for (const WmfRecord& r : records) {
        QByteArray words;
        for (std::uint16_t w : r.params)
            putWord(words, w);
        wmf::Decoded decoded = wmf::Decode(r.function, wmf::Words(words.constData(), r.params.size()));
        if (decoded.record)
            d.records.push_back(std::move(*decoded.record));
    }
    return d;
}

// A font record of the given height (negative: the em) in the named face (at most 31 bytes).
inline WmfRecord fontInFace(int height, const char* face)
{
    WmfRecord r{0x02FB, {std::uint16_t(height), 0, 0, 0, 400, 0, 0, 0, 0}};
    const QByteArray name = QByteArray(face) + '\0';
    for (qsizetype i = 0; i < name.size(); i += 2)
        r.params.push_back(std::uint16_t(std::uint8_t(name[i]) | (i + 1 < name.size() ? std::uint8_t(name[i + 1]) << 8 : 0)));
    return r;
}

// Two records whose work grows with them, each inside every bound of the reader. Under a window
// extent of 9000 x 900 (a text's glyphs stretched down seven times: drawn as outlines) a font of 100
// units in DejaVu Serif and a text of n '@' from the left of the view across it, then a rectangle
// (33 KB for 32,767 characters).
inline std::vector<WmfRecord> longTextRecords(int n = 32767)
{
    WmfRecord text{0x0521, {std::uint16_t(n)}};
    text.params.resize(1 + (std::size_t(n) + 1) / 2, 0x4040);
    text.params.push_back(450);  // y
    text.params.push_back(0);    // x
    return {{0x020C, {900, 9000}}, fontInFace(-100, "DejaVu Serif"), select(0), text, rectangle(100, 100, 200, 200)};
}
inline QByteArray longTextWmf(int n = 32767)
{
    return placeableWmf(longTextRecords(n), DiagramWidth, DiagramHeight);
}

// One poly-polygon of the given polygons of 32,767 points each, every polygon zigzagging across the
// view between its top and its bottom (60 of them are 7.9 MB).
inline WmfRecord zigzagPolyPolygon(int polygons = 60, int points = 32767)
{
    WmfRecord r{0x0538, {std::uint16_t(polygons)}};
    r.params.insert(r.params.end(), std::size_t(polygons), std::uint16_t(points));
    r.params.reserve(r.params.size() + 2 * std::size_t(polygons) * std::size_t(points));
    for (int i = 0; i < polygons; ++i)
        for (int k = 0; k < points; ++k) {
            r.params.push_back(std::uint16_t(std::int64_t(k) * (DiagramWidth - 1) / (points - 1)));
            r.params.push_back(std::uint16_t(k % 2 ? 100 + i : DiagramHeight - 100 - i));
        }
    return r;
}
inline QByteArray zigzagPolyPolygonWmf(int polygons = 60, int points = 32767)
{
    return placeableWmf({zigzagPolyPolygon(polygons, points)}, DiagramWidth, DiagramHeight);
}

// One poly-polygon of the given polygons of 32,767 points each, every edge running across the view
// from the left end of the logical range to its right end, down the picture (25 of them are
// 3.3 MB): each edge is cut where it leaves the view.
inline WmfRecord acrossPolyPolygon(int polygons = 25, int points = 32767)
{
    WmfRecord r{0x0538, {std::uint16_t(polygons)}};
    r.params.insert(r.params.end(), std::size_t(polygons), std::uint16_t(points));
    r.params.reserve(r.params.size() + 2 * std::size_t(polygons) * std::size_t(points));
    for (int i = 0; i < polygons; ++i)
        for (int k = 0; k < points; ++k) {
            r.params.push_back(std::uint16_t(k % 2 ? 32767 : -32768));
            r.params.push_back(std::uint16_t((std::int64_t(k) * (DiagramHeight - 1) / (points - 1) + i) % DiagramHeight));
        }
    return r;
}
inline QByteArray acrossPolyPolygonWmf(int polygons = 25, int points = 32767)
{
    return placeableWmf({acrossPolyPolygon(polygons, points)}, DiagramWidth, DiagramHeight);
}

// The given poly-polygon records, each of 32,767 polygons of one point, all outside the view
// (40 of them are 7.9 MB).
inline QByteArray onePointPolyPolygonsWmf(int records = 40, int polygons = 32767)
{
    WmfRecord r{0x0538, {std::uint16_t(polygons)}};
    r.params.insert(r.params.end(), std::size_t(polygons), 1);
    for (int k = 0; k < polygons; ++k) {
        r.params.push_back(std::uint16_t(-30000 + k % 1000));
        r.params.push_back(std::uint16_t(-30000 + k / 1000));
    }
    return placeableWmf(std::vector<WmfRecord>(std::size_t(records), r), DiagramWidth, DiagramHeight);
}

// Pictures whose geometry lies far outside the part that shows, under a window 10 x 10 units
// from the origin (a unit is 60 x 44 pixels of the Diagram window, and the logical range reaches
// two million pixels beyond it), or at the logical extremes of a frame of 15 x 11 units: shapes
// around the visible part, through it, or beside it.
struct FarOff {
    const char* name;
    QByteArray data;
    bool shows;               // something of it is sure to show in the visible part
    double reach = 4;         // how far outside the visible part its pen and smoothing reach, in pixels
    bool fitsTheScreen = true;  // drawn on the Diagram window's screen within the budget
};

inline std::uint16_t logical(double v)
{
    return std::uint16_t(std::int16_t(std::lround(std::clamp(v, -32768.0, 32767.0))));
}

// A star polygon {points / step} about (5, 5), its vertices 32,760 units out.
inline WmfRecord starPolygon(int points, int step)
{
    WmfRecord r{0x0324, {std::uint16_t(points)}};
    for (int k = 0; k < points; ++k) {
        const double a = 2 * 3.14159265358979323846 * double(k) * step / points;
        r.params.push_back(logical(5 + 32760 * std::cos(a)));
        r.params.push_back(logical(5 + 32760 * std::sin(a)));
    }
    return r;
}

inline std::vector<FarOff> farOffPictures()
{
    const std::vector<WmfRecord> small = {pen(0, 0, 0, 0), select(0), solidBrush(200, 40, 40), select(1),
                                          {0x020B, {0, 0}}, {0x020C, {10, 10}}};
    auto with = [&](std::vector<WmfRecord> more, std::vector<WmfRecord> before = {}) {
        std::vector<WmfRecord> r = small;
        r.insert(r.end(), before.begin(), before.end());
        r.insert(r.end(), more.begin(), more.end());
        return placeableWmf(r);
    };
    const std::uint16_t lo = 0x8000, hi = 0x7FFF;
    std::vector<FarOff> out;
    out.push_back({"quadrilaterals_120", with(std::vector<WmfRecord>(120, polygon({{-2, -32768}, {-1, 32767}, {12, 32767}, {13, -32768}}))), true});
    out.push_back({"star_1001_winding", with({starPolygon(1001, 500)}, {nullPen(), select(2), {0x0106, {2}}}), true});
    out.push_back({"lines_across_and_beside",
                   with({{0x0214, {lo, lo}}, {0x0213, {hi, hi}}, {0x0214, {std::uint16_t(-1), lo}}, {0x0213, {std::uint16_t(-1), hi}}}),
                   true});
    WmfRecord zigzag{0x0325, {100}};
    for (int p = 0; p < 100; ++p) {
        zigzag.params.push_back(p % 2 ? hi : lo);
        zigzag.params.push_back(std::uint16_t(p % 4 < 2 ? -1 : 11));
    }
    out.push_back({"polyline_beside", with({zigzag}), false});
    out.push_back({"ellipse_around", with({{0x0418, {hi, hi, lo, lo}}}), true});
    out.push_back({"ellipse_through", with({{0x0418, {hi, 5, lo, lo}}}), true});
    out.push_back({"rounded_rectangle_through", with({{0x061C, {std::uint16_t(-1), std::uint16_t(-1), hi, 5, lo, lo}}}), true});
    out.push_back({"arc_through", with({{0x0817, {lo, 0, hi, 0, hi, 5, lo, lo}}}), true});
    out.push_back({"pie_around", with({{0x081A, {lo, 0, hi, 0, hi, hi, lo, lo}}}), true});
    out.push_back({"chord_through", with({{0x0830, {lo, 0, hi, 0, hi, 5, lo, lo}}}), true});
    out.push_back({"texts_beside",
                   with({{0x0521, {4, 0x4141, 0x4141, std::uint16_t(-30000), std::uint16_t(-30000)}},
                         {0x0521, {4, 0x4141, 0x4141, 40, 3}}},
                        {{0x02FB, {std::uint16_t(-1), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}}, select(2)}),
                   false});
    out.push_back({"huge_text",
                   with({{0x0521, {4, 0x4D57, 0x4D57, 0, std::uint16_t(-1)}}},
                        {{0x02FB, {0x8000, 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}}, select(2)}),
                   false});
    std::vector<WmfRecord> extremes = {pen(1, 0, 0, 0), select(0), solidBrush(200, 40, 40), select(1)};
    for (int i = 0; i < 3000; ++i) {
        extremes.push_back(rectangle(-32768 + i % 3, -32768, 32767, 32767 - i % 3));
        extremes.push_back({0x0214, {std::uint16_t(-32768 + i % 5), lo}});
        extremes.push_back({0x0213, {hi, std::uint16_t(32767 - i % 5)}});
    }
    // A unit is 40 pixels: the pen reaches 20 pixels out, and smoothing 2 more. Filling the window
    // 3,000 times is more than the screen's budget.
    out.push_back({"frame_15x11_rectangles_and_lines_3000", placeableWmf(extremes, 15, 11, 2), true, 22, false});
    return out;
}

// A clock for deadlines that moves on by step at every reading and counts its readings; copies
// share them.
class SteppingClock {
public:
    using Clock = WmfPicture::DrawingClock;
    explicit SteppingClock(Clock::duration step) : state_(std::make_shared<State>(State{Clock::time_point(), step, 0}))
    {
    }
    std::function<Clock::time_point()> reading() const
    {
        return [s = state_] {
            ++s->readings;
            return s->now += s->step;
        };
    }
    int readings() const { return state_->readings; }

private:
    struct State {
        Clock::time_point now;
        Clock::duration step;
        int readings;
    };
    std::shared_ptr<State> state_;
};

// What became of a picture drawn on a device: not read, or read and then drawn or refused there.
struct DrawOutcome {
    bool read = false;
    bool drawn = false;
    QString why;        // the reason it was not read or not drawn
    double work = 0;    // counted on the device
};

// Draws on a PDF page at 1200 dpi written into buffer: a window of the given size in pixels as
// the print puts it on the page (scaled, clipped to the window).
inline void drawOnPage(QBuffer& buffer, QSize size, const std::function<void(QPainter&)>& draw)
{
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    QPainter p(&pdf);
    p.scale(1200 / 96.0, 1200 / 96.0);
    p.setClipRect(QRect(QPoint(0, 0), size));
    draw(p);
}

// Reads data and draws its picture with its frame filling target (the whole device when empty),
// on a white image of the given size (the Diagram window's by default) or on a PDF page.
enum class On { Screen, Pdf };
inline DrawOutcome drawOn(const QByteArray& data, On on = On::Screen, QSize size = {600, 439}, QRectF target = {})
{
    DrawOutcome out;
    WmfPicture picture;
    const WmfReadResult r = ReadWmf(data, picture, kUntimed);
    out.read = r.ok;
    out.why = r.error;
    if (!r.ok)
        return out;
    auto draw = [&](QPainter& p) {
        const QRectF place = target.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(size)) : target;
        p.setRenderHint(QPainter::Antialiasing);
        out.work = picture.drawingWork(p, place, kUntimed);
        out.why = picture.drawableOn(p, place, kUntimed).error;
        out.drawn = picture.paint(p, place, kUntimed);
    };
    if (on == On::Screen) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        draw(p);
    } else {
        QBuffer buffer;
        drawOnPage(buffer, size, draw);
    }
    return out;
}

// Paints data's picture into a white image of the given size; a null image when it is not read.
inline QImage paintWmf(const QByteArray& data, QSize size = {100, 100})
{
    WmfPicture picture;
    if (!ReadWmf(data, picture, kUntimed).ok)
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    picture.paint(p, QRectF(QPointF(0, 0), QSizeF(size)), kUntimed);
    return image;
}

}  // namespace zorv::testing
