// Calibration of the metafile drawing budget: for every kind of picture the player draws (each
// record kind, pen style and width, brush style, text size, clip and saved-state pattern, units
// per inch from 1 to 2,880) the largest picture of that kind that is still accepted, drawn as the
// Diagram window draws it (a 600 x 439 image) and as the print draws it (a PDF page). Reported
// per kind and device: the repeats accepted, the counted units, the time, the time per unit
// (ns_per_unit: nanoseconds, though the benchmark library prints an "s" after it) and the PDF's
// size. The time per unit of every kind should stay within 4x of the shipped diagram's, and the
// slowest accepted picture under 250 ms on screen and 1 s into a PDF.
// A new costly shape goes here first.
//
//     bench_wmf_cost --benchmark_filter='Screen/.*hatched'
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <functional>
#include <string>

#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "platform/WmfReader.h"
#include "tests/platform/WmfTestSupport.h"

namespace zorv {
namespace {

using testing::WmfRecord;
using Records = std::vector<WmfRecord>;

constexpr int W = testing::DiagramWidth;
constexpr int H = testing::DiagramHeight;

// A picture of a kind with n repeats of its costly part.
struct Kind {
    std::string name;
    std::function<QByteArray(int)> make;
    int most;  // the most repeats the byte and record limits allow, about
};

WmfRecord font(int height, int escapement = 0)
{
    return {0x02FB, {std::uint16_t(height), 0, std::uint16_t(escapement), 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
}

WmfRecord brush(int style, int hatch = 0)
{
    return {0x02FC, {std::uint16_t(style), testing::colourLow(20, 120), 200, std::uint16_t(hatch)}};
}

WmfRecord box(std::uint16_t function, int left, int top, int right, int bottom, std::vector<std::uint16_t> before = {})
{
    before.insert(before.end(), {std::uint16_t(bottom), std::uint16_t(right), std::uint16_t(top), std::uint16_t(left)});
    return {function, before};
}

Records repeat(Records head, int n, const std::function<WmfRecord(int)>& each)
{
    head.reserve(head.size() + std::size_t(n));
    for (int i = 0; i < n; ++i)
        head.push_back(each(i));
    return head;
}

Records join(Records head, const Records& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

QByteArray pic(const Records& r, int upi = 1440, int w = W, int h = H)
{
    return testing::placeableWmf(r, w, h, upi, 8);
}

// Tools: slot 0 pen, slot 1 brush, slot 2 font.
Records tools(const WmfRecord& pen, const WmfRecord& brush, const WmfRecord& f = font(-150))
{
    return {pen, testing::select(0), brush, testing::select(1), f, testing::select(2)};
}

const WmfRecord kThin = testing::pen(0, 0, 0, 0);
const WmfRecord kSolid = brush(0);

WmfRecord across(int i)
{
    const int y = i * 37 % H;
    return testing::polygon({{0, y}, {W, H - y}}, 0x0325);
}

WmfRecord text10(int i, bool extended = false, bool opaqueBox = false)
{
    const std::uint16_t x = std::uint16_t(i * 53 % W), y = std::uint16_t(i * 37 % H);
    if (!extended)
        return {0x0521, {10, 0x4D57, 0x4D57, 0x4D57, 0x4D57, 0x4D57, y, x}};
    if (!opaqueBox)
        return {0x0A32, {y, x, 10, 0, 0x4D57, 0x4D57, 0x4D57, 0x4D57, 0x4D57}};
    return {0x0A32, {y, x, 10, 0x0002, x, y, std::uint16_t(x + 2000), std::uint16_t(y + 400), 0x4D57, 0x4D57,
                     0x4D57, 0x4D57, 0x4D57}};
}

std::vector<Kind> kinds()
{
    std::vector<Kind> k;
    k.push_back({"shipped", [](int) {
                     QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
                     f.open(QIODevice::ReadOnly);
                     return f.readAll();
                 }, 0});
    // Lines and pens.
    k.push_back({"lineto_thin", [](int n) {
                     Records r = tools(kThin, kSolid);
                     for (int i = 0; i < n; ++i) {
                         const int y = i * 37 % H;
                         r.push_back({0x0214, {std::uint16_t(y), 0}});
                         r.push_back({0x0213, {std::uint16_t(H - y), std::uint16_t(W)}});
                     }
                     return pic(r);
                 }, 99990});
    for (int width : {1, 15, 150, 3000})
        k.push_back({"polyline_pen_w" + std::to_string(width),
                     [width](int n) { return pic(repeat(tools(testing::pen(width, 0, 0, 0), kSolid), n, across)); },
                     199990});
    for (auto [style, name] : {std::pair{1, "dash"}, {2, "dot"}, {3, "dashdot"}, {4, "dashdotdot"}, {5, "null"}}) {
        for (int width : {0, 15})
            k.push_back({std::string("polyline_pen_") + name + "_w" + std::to_string(width),
                         [style, width](int n) {
                             return pic(repeat(tools(testing::pen(width, 0, 0, 0, style), kSolid), n, across));
                         },
                         199990});
    }
    k.push_back({"polyline_1000_points_thin", [](int n) {
                     return pic(repeat(tools(kThin, kSolid), n, [](int i) {
                         WmfRecord r{0x0325, {1000}};
                         for (int p = 0; p < 1000; ++p) {
                             r.params.push_back(std::uint16_t(p * W / 999));
                             r.params.push_back(std::uint16_t(p % 2 ? i % 500 : H - i % 500));
                         }
                         return r;
                     }));
                 }, 2000});
    // Filled outlines.
    for (auto [style, name] : {std::pair{0, "solid"}, {2, "hatched"}, {1, "null"}}) {
        const WmfRecord b = brush(style, 5);
        k.push_back({std::string("polygon_triangle_") + name, [b](int n) {
                         return pic(repeat(tools(kThin, b), n, [](int i) {
                             return testing::polygon({{0, i % 100}, {W, H / 2}, {0, H - i % 100}});
                         }));
                     }, 199990});
        k.push_back({std::string("rectangle_") + name, [b](int n) {
                         return pic(repeat(tools(kThin, b), n, [](int i) { return testing::rectangle(i % 50, i % 50, W, H); }));
                     }, 199990});
        k.push_back({std::string("ellipse_") + name, [b](int n) {
                         return pic(repeat(tools(kThin, b), n, [](int i) { return box(0x0418, i % 50, 0, W, H); }));
                     }, 199990});
    }
    k.push_back({"polygon_zigzag_100_points", [](int n) {
                     return pic(repeat(tools(testing::nullPen(), kSolid), n, [](int i) {
                         WmfRecord r{0x0324, {100}};
                         for (int p = 0; p < 100; ++p) {
                             r.params.push_back(std::uint16_t(p * W / 99));
                             r.params.push_back(std::uint16_t(p % 2 ? i % 100 : H - i % 100));
                         }
                         return r;
                     }));
                 }, 20000});
    // One poly-polygon of n tall thin triangles.
    k.push_back({"polypolygon_thin_triangles", [](int n) {
                     WmfRecord r{0x0538, {std::uint16_t(n)}};
                     for (int i = 0; i < n; ++i)
                         r.params.push_back(3);
                     for (int i = 0; i < n; ++i) {
                         const int x = i * 7 % W;
                         r.params.insert(r.params.end(), {std::uint16_t(x), 0, std::uint16_t(x + 3), 0,
                                                          std::uint16_t(x + 1), std::uint16_t(H)});
                     }
                     return pic(join(tools(testing::nullPen(), kSolid), {r}));
                 }, 32000});
    k.push_back({"roundrect", [](int n) {
                     return pic(repeat(tools(kThin, kSolid), n, [](int i) { return box(0x061C, i % 50, 0, W, H, {900, 900}); }));
                 }, 199990});
    for (auto [function, name] : {std::pair{0x0817, "arc"}, {0x081A, "pie"}, {0x0830, "chord"}})
        k.push_back({name, [function](int n) {
                         return pic(repeat(tools(testing::pen(15, 0, 0, 0), kSolid), n, [function](int i) {
                             return box(std::uint16_t(function), i % 50, 0, W, H, {0, std::uint16_t(W / 2), std::uint16_t(H), 0});
                         }));
                     }, 199990});
    // Texts.
    for (auto [height, name] : {std::pair{-150, "small"}, {-1500, "large"}, {-32768, "huge"}}) {
        k.push_back({std::string("textout_") + name, [height](int n) {
                         return pic(repeat(tools(kThin, kSolid, font(height)), n, [](int i) { return text10(i); }));
                     }, 199990});
    }
    k.push_back({"textout_rotated", [](int n) {
                     return pic(repeat(tools(kThin, kSolid, font(-600, 450)), n, [](int i) { return text10(i); }));
                 }, 199990});
    k.push_back({"textout_transparent", [](int n) {
                     Records r = tools(kThin, kSolid, font(-600));
                     r.push_back({0x0102, {1}});
                     return pic(repeat(r, n, [](int i) { return text10(i); }));
                 }, 199990});
    k.push_back({"textout_updates_current", [](int n) {
                     Records r = tools(kThin, kSolid, font(-600));
                     r.push_back({0x012E, {1}});
                     return pic(repeat(r, n, [](int i) { return text10(i); }));
                 }, 199990});
    k.push_back({"exttextout", [](int n) {
                     return pic(repeat(tools(kThin, kSolid, font(-600)), n, [](int i) { return text10(i, true); }));
                 }, 199990});
    k.push_back({"exttextout_opaque_box", [](int n) {
                     return pic(repeat(tools(kThin, kSolid, font(-600)), n, [](int i) { return text10(i, true, true); }));
                 }, 199990});
    // Clips and saved states.
    k.push_back({"clips_then_one_rectangle", [](int n) {
                     Records r = repeat(tools(kThin, kSolid), n, [](int i) {
                         return box(0x0416, i % 40, i % 30, W - i % 40, H - i % 30);
                     });
                     r.push_back(testing::rectangle(0, 0, W, H));
                     return pic(r);
                 }, 199990});
    k.push_back({"save_clip_line_restore", [](int n) {
                     Records r = tools(kThin, kSolid);
                     for (int i = 0; i < n; ++i) {
                         r.push_back({0x001E, {}});
                         r.push_back(box(0x0416, i % 40, i % 30, W - i % 40, H - i % 30));
                         r.push_back(across(i));
                         r.push_back({0x0127, {std::uint16_t(-1)}});
                     }
                     return pic(r);
                 }, 49990});
    k.push_back({"save_select_rectangle_restore", [](int n) {
                     Records r = tools(kThin, kSolid);
                     r.push_back(brush(2, 3));
                     for (int i = 0; i < n; ++i) {
                         r.push_back({0x001E, {}});
                         r.push_back(testing::select(i % 2 ? 3 : 1));
                         r.push_back(testing::rectangle(i % 90, i % 70, i % 90 + 900, i % 70 + 700));
                         r.push_back({0x0127, {std::uint16_t(-1)}});
                     }
                     return pic(r);
                 }, 49990});
    // Units per inch: the place grows as the units per inch fall, the window shows its corner.
    for (int upi : {1, 96, 1440, 2880}) {
        const std::string u = "_upi" + std::to_string(upi);
        k.push_back({"rectangle_hatched" + u, [upi](int n) {
                         return pic(repeat(tools(kThin, brush(2, 4)), n, [](int i) { return testing::rectangle(i % 50, i % 50, W, H); }), upi);
                     }, 199990});
        k.push_back({"ellipse_solid" + u, [upi](int n) {
                         return pic(repeat(tools(kThin, kSolid), n, [](int i) { return box(0x0418, i % 50, 0, W, H); }), upi);
                     }, 199990});
        k.push_back({"textout_small" + u, [upi](int n) {
                         return pic(repeat(tools(kThin, kSolid, font(-150)), n, [](int i) { return text10(i); }), upi);
                     }, 199990});
        k.push_back({"polyline_pen_w15" + u, [upi](int n) {
                         return pic(repeat(tools(testing::pen(15, 0, 0, 0), kSolid), n, across), upi);
                     }, 199990});
    }
    return k;
}

// The window's client area (600 x 439) as the Diagram window paints it, and the print's page.
QSize windowSize()
{
    return {twipsToPixels(W), twipsToPixels(H)};
}

QRectF placeOf(const WmfPicture& picture)
{
    const QSizeF size = picture.sizeInTwips();
    return QRectF(0, 0, twipsToPixels(int(size.width())), twipsToPixels(int(size.height())));
}

enum class Device { Screen, Pdf };

// Draws the picture on painter as the window does: white ground, the picture if it may be drawn
// there. Returns the units counted for it (0 when refused).
double drawAsTheWindow(const WmfPicture& picture, QPainter& painter)
{
    painter.fillRect(QRect(QPoint(0, 0), windowSize()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF place = placeOf(picture);
    const bool drawn = picture.paint(painter, place);
    painter.setRenderHint(QPainter::Antialiasing, false);
    return drawn ? picture.drawingWork(painter, place) : 0;
}

// One page of the print: the window's image at (720, 720) twips, at its twips size.
struct PdfPage {
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    PdfPage()
    {
        buffer.open(QIODevice::WriteOnly);
        QPrinter model(QPrinter::HighResolution);
        model.setOutputFormat(QPrinter::PdfFormat);
        writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setPageLayout(model.pageLayout());
        writer->setResolution(model.resolution());
        painter.begin(writer.get());
        const double dpi = writer->resolution();
        auto device = [dpi](double twips) { return double(std::lround(twips * dpi / 1440.0)); };
        painter.translate(device(720), device(720));
        const double scale = device(pixelsToTwips(1000)) / 1000.0;
        painter.scale(scale, scale);
        painter.setClipRect(QRect(QPoint(0, 0), windowSize()));
    }
    qint64 finish()
    {
        painter.end();
        return buffer.size();
    }
};

// The units counted for the picture on this device; 0 when it is refused there.
double unitsOn(const QByteArray& data, Device device)
{
    WmfPicture picture;
    if (!ReadWmf(data, picture).ok)
        return 0;
    auto accepted = [&](QPainter& p) {
        return picture.drawableOn(p, placeOf(picture)).ok ? picture.drawingWork(p, placeOf(picture)) : 0.0;
    };
    if (device == Device::Screen) {
        QImage image(windowSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        return accepted(p);
    }
    PdfPage page;
    const double units = accepted(page.painter);
    page.finish();
    return units;
}

// The most repeats of kind that are accepted on device.
int largestAccepted(const Kind& kind, Device device)
{
    int fits = 0, over = kind.most + 1;
    if (unitsOn(kind.make(kind.most), device) > 0)
        return kind.most;
    while (over - fits > 1) {
        const int n = (fits + over) / 2;
        (unitsOn(kind.make(n), device) > 0 ? fits : over) = n;
    }
    return fits;
}

void BM_Draw(benchmark::State& state, const Kind& kind, Device device)
{
    const int n = kind.most > 0 ? largestAccepted(kind, device) : 0;
    const QByteArray data = kind.make(n);
    double units = 0;
    double bytes = 0;
    int records = 0;
    // Each time as the window's load step and paint: the file read, the picture counted for the
    // device and drawn.
    for (auto _ : state) {
        WmfPicture picture;
        ReadWmf(data, picture);
        records = picture.recordCount();
        if (device == Device::Screen) {
            QImage image(windowSize(), QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            units = drawAsTheWindow(picture, p);
        } else {
            PdfPage page;
            units = drawAsTheWindow(picture, page.painter);
            bytes = double(page.finish());
        }
    }
    state.counters["repeats"] = n;
    state.counters["records"] = records;
    state.counters["units"] = units;
    state.counters["ns_per_unit"] =
        benchmark::Counter(units > 0 ? units * 1e-9 : 0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (device == Device::Pdf)
        state.counters["pdf_MB"] = bytes / 1e6;
}

[[maybe_unused]] const bool registered = [] {
    static const std::vector<Kind> all = kinds();
    for (const Kind& k : all) {
        benchmark::RegisterBenchmark(("Screen/" + k.name).c_str(), BM_Draw, k, Device::Screen)
            ->Unit(benchmark::kMillisecond)->MinTime(0.2);
        benchmark::RegisterBenchmark(("Pdf/" + k.name).c_str(), BM_Draw, k, Device::Pdf)
            ->Unit(benchmark::kMillisecond)->MinTime(0.2);
    }
    return true;
}();

}  // namespace
}  // namespace zorv

// Needs the platform layer only, so that it builds against any version of the reader.
int main(int argc, char** argv)
{
    using namespace zorv;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();  // as the program does at its start
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
