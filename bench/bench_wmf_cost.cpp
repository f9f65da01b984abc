// Calibration of the metafile drawing budget: for every kind of picture the player draws (each
// record kind, pen style and width, brush style, text size, clip and saved-state pattern, units
// per inch from 1 to 2,880, geometry far outside a small window, object-table churn) the largest
// picture of that kind that is still accepted, drawn as the Diagram window draws it (a 600 x 439
// image, and the same at a device pixel ratio of 2) and as the print draws it (a PDF page).
// Reported per kind and device: the repeats accepted, the units counted when the file is read
// (read_units, on its own page) and on the device (units), the time to read the file (load_ms) and
// to read and draw it, the time to draw it (counted on the device and played, the read left out)
// per unit counted on the device (ns_per_unit, in nanoseconds) and the PDF's size; then a table of
// every kind against
// the shipped diagram on the same device, with a line for each kind whose time per unit is over
// 4x or under 0.1x the diagram's (the first is drawn too slowly for its count, the second refused
// too early). The slowest accepted picture should read in under 250 ms, draw in under 250 ms on
// screen and in 1 s into a PDF of under 5 MB. Some pictures are measured as they are, not at
// their largest accepted (fixed): the reader may refuse them, a device give them up at its
// deadline (read and drawn say what became of them). The kinds whose texts have their glyphs
// rendered anew (under a new scale or turn each, in fonts of new sizes) are drawn once: a font
// keeps the glyphs it rendered, so only a first drawing costs what was counted.
//
//     bench_wmf_cost --benchmark_filter='/(shipped|rectangle_hatched)/'
//
// With ZORV_WMF_BENCH_IMAGES set to a folder, the screen images of the kinds measured are saved
// there (KIND-DEVICE.png).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include "bench/BenchWmf.h"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "bench/BenchMain.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "platform/wmf/WmfReader.h"
#include "tests/platform/wmf/WmfTestSupport.h"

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
    int most;            // the most repeats the byte and record limits allow, about
    bool hidpi = false;  // drawn at a device pixel ratio of 2 too
    bool fixed = false;  // drawn with most repeats, accepted or not
    bool once = false;   // drawn once: its glyphs are rendered in its first drawing only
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

QByteArray pic(const Records& r, int upi = 1440, int w = W, int h = H, int objects = 8)
{
    return testing::placeableWmf(r, w, h, upi, objects);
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

// A text of ten distinct letters inside the window, placed by i.
WmfRecord distinctLetters(int i)
{
    const std::uint16_t x = std::uint16_t(i * 53 % (W - 1500)), y = std::uint16_t(300 + i * 37 % (H - 600));
    return {0x0521, {10, 0x6241, 0x6443, 0x6645, 0x6847, 0x6A49, y, x}};
}

// A text of every printable character of the code page (189 of them), placed by i.
WmfRecord everyCharacter(int i)
{
    std::vector<std::uint16_t> bytes;
    for (int c = 0x21; c <= 0xFF; ++c)
        if (c < 0x7F || c > 0xA0)
            bytes.push_back(std::uint16_t(c));
    WmfRecord r{0x0521, {std::uint16_t(bytes.size())}};
    bytes.push_back(0);
    for (std::size_t b = 0; b + 1 < bytes.size(); b += 2)
        r.params.push_back(std::uint16_t(bytes[b] | bytes[b + 1] << 8));
    r.params.push_back(std::uint16_t(300 + i * 37 % (H - 600)));
    r.params.push_back(std::uint16_t(i * 53 % 1000));
    return r;
}

// The window 10 x 10 units from the origin: a unit is 60 x 44 pixels of the window, and the
// logical range reaches 2 million pixels beyond it.
const Records kSmallWindow = {{0x020B, {0, 0}}, {0x020C, {10, 10}}};

std::uint16_t u(double v)
{
    return std::uint16_t(std::int16_t(std::lround(std::clamp(v, -32768.0, 32767.0))));
}

// A star polygon {points / step} about the window's middle, its vertices 32,760 units out: its
// edges pass the middle no nearer than the radius times cos(pi step / points).
WmfRecord star(int points, int step)
{
    WmfRecord r{0x0324, {std::uint16_t(points)}};
    for (int k = 0; k < points; ++k) {
        const double a = 2 * std::numbers::pi * double(k) * step / points;
        r.params.push_back(u(5 + 32760 * std::cos(a)));
        r.params.push_back(u(5 + 32760 * std::sin(a)));
    }
    return r;
}

// A font of the given height whose face name fills its 32 bytes.
WmfRecord longFaceFont(int height)
{
    WmfRecord r{0x02FB, {std::uint16_t(height), 0, 0, 0, 400, 0, 0, 0, 0}};
    for (int i = 0; i < 15; ++i)
        r.params.push_back(0x4141 + std::uint16_t(i));
    r.params.push_back(0x0041);
    return r;
}

std::vector<Kind> kinds()
{
    std::vector<Kind> k;
    k.push_back({"shipped", [](int) {
                     QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
                     f.open(QIODevice::ReadOnly);
                     return f.readAll();
                 }, 0, true});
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
    // Glyphs drawn anew: ten distinct letters under a new window extent each (a new glyph scale
    // at every text), in a new escapement each (the same font turned), and every printable
    // character of the code page in a font of a new size each.
    k.push_back({"textout_new_scale_per_window_extent", [](int n) {
                     return pic(repeat(tools(kThin, kSolid, font(-150)), 2 * n, [](int i) {
                         const int e = 9000 + i / 2 % 9000;
                         if (i % 2 == 0)
                             return WmfRecord{0x020C, {std::uint16_t(e * H / W), std::uint16_t(e)}};
                         return distinctLetters(i / 2);
                     }));
                 }, 99990, false, false, true});
    // Texts drawn as outlines: texts of ten small characters under a window stretched four times
    // across, and one text of n characters under a window stretched four times down, all of it
    // within the margin a shape is handed on whole in.
    k.push_back({"outline_texts_small_stretched", [](int n) {
                     Records r = tools(kThin, kSolid, font(-150));
                     r.push_back({0x020C, {std::uint16_t(H), std::uint16_t(W / 4)}});
                     return pic(repeat(r, n, [](int i) {
                         const std::uint16_t x = std::uint16_t(i * 53 % (W / 4 - 600)), y = std::uint16_t(i * 37 % H);
                         return WmfRecord{0x0521, {10, 0x4D57, 0x4D57, 0x4D57, 0x4D57, 0x4D57, y, x}};
                     }));
                 }, 2000});
    k.push_back({"outline_text_long_inside", [](int n) {
                     Records r = tools(kThin, kSolid, font(-60));
                     r.push_back({0x020C, {std::uint16_t(H / 4), std::uint16_t(W)}});
                     WmfRecord t{0x0521, {std::uint16_t(n)}};
                     for (int i = 0; i < (n + 1) / 2; ++i)
                         t.params.push_back(0x6F65);  // "eo"
                     t.params.push_back(std::uint16_t(H / 8));
                     t.params.push_back(0);
                     r.push_back(t);
                     return pic(r);
                 }, 2000});
    k.push_back({"textout_escapement_variants", [](int n) {
                     Records r = tools(kThin, kSolid, font(-150));
                     for (int i = 0; i < n; ++i)
                         r.insert(r.end(), {testing::deleteObject(2), font(-150, 1 + i % 3599), testing::select(2),
                                            distinctLetters(i)});
                     return pic(r);
                 }, 49990, false, false, true});
    k.push_back({"textout_distinct_glyphs_font_sizes", [](int n) {
                     Records r = tools(kThin, kSolid, font(-150));
                     for (int i = 0; i < n; ++i)
                         r.insert(r.end(), {testing::deleteObject(2), font(-(60 + i % 900)), testing::select(2),
                                            everyCharacter(i)});
                     return pic(r);
                 }, 30000, false, false, true});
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
    // Texts at the current point, each after a move.
    k.push_back({"textout_updates_current_small", [](int n) {
                     Records r = tools(kThin, kSolid, font(-150));
                     r.push_back({0x012E, {1}});
                     for (int i = 0; i < n; ++i) {
                         r.push_back({0x0214, {std::uint16_t(i * 37 % H), std::uint16_t(i * 53 % W)}});
                         r.push_back({0x0521, {4, 0x4D57, 0x4D57, 0, 0}});
                     }
                     return pic(r);
                 }, 99990, true});
    // Geometry far outside the 10 x 10 window.
    k.push_back({"faroff_quads", [](int n) {
                     return pic(repeat(join(tools(kThin, kSolid), kSmallWindow), n, [](int) {
                         return testing::polygon({{-2, -32768}, {-1, 32767}, {12, 32767}, {13, -32768}});
                     }));
                 }, 199990, true});
    k.push_back({"faroff_star_1001_winding", [](int n) {
                     Records r = join(tools(testing::nullPen(), kSolid), kSmallWindow);
                     r.push_back({0x0106, {2}});
                     return pic(repeat(r, n, [](int) { return star(1001, 500); }));
                 }, 2000, true});
    k.push_back({"faroff_star_32767_winding", [](int n) {
                     Records r = join(tools(testing::nullPen(), kSolid), kSmallWindow);
                     r.push_back({0x0106, {2}});
                     return pic(repeat(r, n, [](int) { return star(32767, 16383); }));
                 }, 60});
    k.push_back({"faroff_lines", [](int n) {
                     Records r = join(tools(kThin, kSolid), kSmallWindow);
                     for (int i = 0; i < n; ++i) {
                         // Alternately across the window and along its top, just outside.
                         const int y = i % 2 ? -1 : -32768;
                         r.push_back({0x0214, {std::uint16_t(y), std::uint16_t(-32768)}});
                         r.push_back({0x0213, {std::uint16_t(i % 2 ? -1 : 32767), 32767}});
                     }
                     return pic(r);
                 }, 99990});
    k.push_back({"faroff_lines_pen_w1", [](int n) {
                     Records r = join(tools(testing::pen(1, 0, 0, 0), kSolid), kSmallWindow);
                     for (int i = 0; i < n; ++i) {
                         r.push_back({0x0214, {std::uint16_t(i % 2 ? -1 : -32768), std::uint16_t(-32768)}});
                         r.push_back({0x0213, {std::uint16_t(i % 2 ? -1 : 32767), 32767}});
                     }
                     return pic(r);
                 }, 99990});
    k.push_back({"faroff_polylines_100_points", [](int n) {
                     return pic(repeat(join(tools(kThin, kSolid), kSmallWindow), n, [](int i) {
                         WmfRecord r{0x0325, {100}};
                         for (int p = 0; p < 100; ++p) {
                             r.params.push_back(std::uint16_t(p % 2 ? 32767 : -32768));
                             r.params.push_back(std::uint16_t(p % 4 < 2 ? -1 - i % 3 : 11 + i % 3));
                         }
                         return r;
                     }));
                 }, 19000});
    // Curves of huge radii: around the window, and with their outline through it.
    for (auto [function, name] : {std::pair{0x0418, "ellipse"}, {0x061C, "roundrect"}, {0x0817, "arc"},
                                  {0x081A, "pie"}, {0x0830, "chord"}}) {
        for (const bool through : {false, true}) {
            k.push_back({std::string("faroff_") + name + (through ? "_through" : "_around"),
                         [function, through](int n) {
                             return pic(repeat(join(tools(testing::pen(1, 0, 0, 0), kSolid), kSmallWindow), n,
                                               [function, through](int i) {
                                 const int right = through ? 5 + i % 3 : 32767;
                                 std::vector<std::uint16_t> before;
                                 if (function == 0x061C)
                                     before = {std::uint16_t(-1), std::uint16_t(-1)};
                                 else if (function != 0x0418)
                                     before = {std::uint16_t(-32768), 0, 32767, 0};
                                 return box(std::uint16_t(function), -32768, -32768, right, 32767, before);
                             }));
                         },
                         199990});
        }
    }
    k.push_back({"faroff_texts", [](int n) {
                     return pic(repeat(join(tools(kThin, kSolid, font(-1)), kSmallWindow), n, [](int i) {
                         return WmfRecord{0x0521, {10, 0x4D57, 0x4D57, 0x4D57, 0x4D57, 0x4D57,
                                                   std::uint16_t(i % 2 ? -30000 : 20 + i % 100), std::uint16_t(-30000)}};
                     }));
                 }, 199990});
    k.push_back({"faroff_huge_texts", [](int n) {
                     return pic(repeat(join(tools(kThin, kSolid, font(-32768)), kSmallWindow), n, [](int i) {
                         return WmfRecord{0x0521, {10, 0x4D57, 0x4D57, 0x4D57, 0x4D57, 0x4D57,
                                                   std::uint16_t(i % 7), std::uint16_t(-(i % 5))}};
                     }));
                 }, 199990});
    // Fonts of distinct sizes, each used once: for a text drawn nowhere, or for a text drawn.
    for (const bool drawn : {false, true})
        k.push_back({std::string("font_sizes_") + (drawn ? "drawn" : "not_drawn"),
                     [drawn](int n) { return testing::fontSizesWmf(n, drawn); }, 16000});
    // As measured in the program: 16,000 sizes drawn nowhere, 1,000 sizes drawn, and 60 rounded
    // rectangles in a dashed pen a fiftieth of a pixel wide.
    k.push_back({"fonts_16000_sizes_not_drawn", [](int n) { return testing::fontSizesWmf(n, false); }, 16000,
                 false, true});
    k.push_back({"fonts_1000_sizes_drawn", [](int n) { return testing::fontSizesWmf(n, true); }, 1000, false, true});
    k.push_back({"dashed_roundrects_extent_32767", [](int n) { return testing::dashedRoundRectsWmf(n); }, 60, false,
                 true});
    // One record asking much work: one text of 32,767 characters across the view under a window
    // stretched ten times, and one poly-polygon of 60 x 32,767 points.
    k.push_back({"one_text_32767_characters", [](int) { return testing::longTextWmf(); }, 1, false, true});
    k.push_back({"one_polypolygon_60x32767_points", [](int) { return testing::zigzagPolyPolygonWmf(); }, 1, false,
                 true});
    // One poly-polygon of 25 x 32,767 points whose every edge crosses the view, and 40 records of
    // 32,767 one-point polygons outside it.
    k.push_back({"one_polypolygon_25x32767_points_across", [](int) { return testing::acrossPolyPolygonWmf(); }, 1,
                 false, true});
    k.push_back({"polypolygons_40_of_32767_one_point_polygons", [](int) { return testing::onePointPolyPolygonsWmf(); },
                 1, false, true});
    // The object table full of pens, then fonts that find no free slot.
    k.push_back({"object_table_churn", [](int n) {
                     Records r;
                     for (int i = 0; i < 1024; ++i)
                         r.push_back(testing::pen(i % 3, 0, 0, 0));
                     r.reserve(r.size() + std::size_t(n));
                     for (int i = 0; i < n; ++i)
                         r.push_back(longFaceFont(-150 - i % 7));
                     return pic(r, 1440, W, H, 1024);
                 }, 148000});
    // A frame of 15 x 11 units (7.5 x 5.5 inches), rectangles and lines at the logical extremes.
    k.push_back({"frame_15x11_extremes", [](int n) {
                     Records r = tools(testing::pen(1, 0, 0, 0), kSolid);
                     for (int i = 0; i < n; ++i) {
                         r.push_back(testing::rectangle(-32768 + i % 3, -32768, 32767, 32767 - i % 3));
                         r.push_back({0x0214, {std::uint16_t(-32768 + i % 5), std::uint16_t(-32768)}});
                         r.push_back({0x0213, {32767, std::uint16_t(32767 - i % 5)}});
                     }
                     return pic(r, 2, 15, 11);
                 }, 66000});
    // Near the visible part: one rectangle that shows, then ellipses 100 px across lying 10 px below
    // the window (their pen and smoothing reach 2.5 px), side by side.
    k.push_back({"near_miss_ellipses", [](int n) {
                     return pic(repeat(join(tools(kThin, kSolid), {testing::rectangle(300, 300, 1800, 1800)}), n,
                                       [](int i) {
                                           const int left = i * 530 % (W - 1500);
                                           return box(0x0418, left, H + 150, left + 1500, H + 1650);
                                       }));
                 }, 199990});
    // Rounded rectangles across the window, its extent 32,767 units each way (a unit is 0.018 px
    // across, 0.013 px down), hollow, in a dashed pen of w units: one unit, five, and one pixel.
    for (int width : {1, 5, 55})
        k.push_back({"roundrect_dashed_w" + std::to_string(width) + "_extent_32767", [width](int n) {
                         Records r = {{0x020B, {0, 0}}, {0x020C, {32767, 32767}}, testing::pen(width, 0, 0, 0, 1),
                                      testing::select(0), testing::nullBrush(), testing::select(1)};
                         return pic(repeat(r, n, [](int i) {
                             const int in = i % 60 * 250;
                             return box(0x061C, in, in, 32767 - in, 32767 - in, {900, 900});
                         }));
                     }, 199990});
    for (const char* hidpi : {"lineto_thin", "polyline_pen_w15", "rectangle_solid", "ellipse_solid",
                              "polygon_triangle_solid", "textout_small", "textout_large"})
        for (Kind& kind : k)
            if (kind.name == hidpi)
                kind.hidpi = true;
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

enum class Device { Screen, Screen2x, Pdf };
const char* const kDeviceNames[] = {"Screen", "Screen2x", "Pdf"};

// The window's image: at a device pixel ratio of 2, twice as many pixels each way.
QImage windowImage(Device device)
{
    const double ratio = device == Device::Screen2x ? 2 : 1;
    QImage image(windowSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Draws the picture on painter as the window does: white ground, the picture if it may be drawn
// there. Returns the units counted for it (0 when refused).
double drawAsTheWindow(const WmfPicture& picture, QPainter& painter)
{
    painter.fillRect(QRect(QPoint(0, 0), windowSize()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF place = placeOf(picture);
    const bool drawn = picture.paint(painter, place, bench::drawingDeadline(painter));
    painter.setRenderHint(QPainter::Antialiasing, false);
    return drawn ? picture.drawingWork(painter, place, bench::drawingDeadline(painter)) : 0;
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
    if (!ReadWmf(data, picture, bench::readingDeadline()).ok)
        return 0;
    auto accepted = [&](QPainter& p) {
        return picture.drawableOn(p, placeOf(picture), bench::drawingDeadline(p)).ok ? picture.drawingWork(p, placeOf(picture), bench::drawingDeadline(p)) : 0.0;
    };
    if (device != Device::Pdf) {
        QImage image = windowImage(device);
        QPainter p(&image);
        return accepted(p);
    }
    PdfPage page;
    const double units = accepted(page.painter);
    page.finish();
    return units;
}

// ZORV_BENCH_BRIEF=1 (.ci/run-benchmarks, which runs each benchmark program to its end, not for
// its times): pictures of at most BriefMost repeats, each drawn once (--benchmark_min_time
// cannot shorten a MinTime set here).
bool briefRun()
{
    return !qEnvironmentVariableIsEmpty("ZORV_BENCH_BRIEF");
}
constexpr int BriefMost = 64;

// The most repeats of a kind tried: its own most, or fewer when ZORV_WMF_BENCH_MOST says so (a
// reader that accepts pictures it then draws for minutes), or in a brief run.
int mostOf(const Kind& kind)
{
    bool set = false;
    const int cap = qEnvironmentVariableIntValue("ZORV_WMF_BENCH_MOST", &set);
    if (set && cap >= 0)
        return std::min(kind.most, cap);
    return briefRun() ? std::min(kind.most, BriefMost) : kind.most;
}

// The most repeats of kind that are accepted on device (searched once per kind and device).
int largestAccepted(const Kind& kind, Device device)
{
    static std::map<std::pair<std::string, Device>, int> found;
    const auto key = std::pair(kind.name, device);
    if (const auto it = found.find(key); it != found.end())
        return it->second;
    const int most = mostOf(kind);
    int fits = 0, over = most + 1;
    if (unitsOn(kind.make(most), device) > 0) {
        fits = most;
    } else {
        while (over - fits > 1) {
            const int n = (fits + over) / 2;
            (unitsOn(kind.make(n), device) > 0 ? fits : over) = n;
        }
    }
    return found[key] = fits;
}

// What one kind measured on one device, for the table at the end.
struct Measured {
    int repeats = 0;
    double readUnits = 0;
    double units = 0;
    double loadMs = 0;
    double ms = 0;  // read and drawn
    double pdfMB = 0;
    bool read = false;
    bool drawn = false;
};
std::map<std::string, std::map<Device, Measured>>& measured()
{
    static std::map<std::string, std::map<Device, Measured>> all;
    return all;
}

void BM_Draw(benchmark::State& state, const Kind& kind, Device device)
{
    using Clock = std::chrono::steady_clock;
    const int n = kind.fixed ? kind.most : kind.most > 0 ? largestAccepted(kind, device) : 0;
    const QByteArray data = kind.make(n);
    double units = 0;
    double readUnits = 0;
    double bytes = 0;
    int records = 0;
    bool read = false;
    Clock::duration loading{}, all{};
    // Each time as the window's load step and paint: the file read, the picture counted for the
    // device and drawn.
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        WmfPicture picture;
        read = ReadWmf(data, picture, bench::readingDeadline()).ok;
        loading += Clock::now() - start;
        records = picture.recordCount();
        readUnits = picture.drawingWork();
        if (device != Device::Pdf) {
            QImage image = windowImage(device);
            {
                QPainter p(&image);
                units = drawAsTheWindow(picture, p);
            }
            // The images of a kind, to compare the drawings of two builds.
            if (const QString folder = qEnvironmentVariable("ZORV_WMF_BENCH_IMAGES"); !folder.isEmpty())
                image.save(folder + QStringLiteral("/%1-%2.png").arg(QString::fromStdString(kind.name),
                                                                     QString::fromLatin1(kDeviceNames[int(device)])));
        } else {
            PdfPage page;
            units = drawAsTheWindow(picture, page.painter);
            bytes = double(page.finish());
        }
        all += Clock::now() - start;
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Measured& m = measured()[kind.name][device];
    m.repeats = n;
    m.readUnits = readUnits;
    m.units = units;
    m.loadMs = std::chrono::duration<double, std::milli>(loading).count() / iterations;
    m.ms = std::chrono::duration<double, std::milli>(all).count() / iterations;
    m.pdfMB = bytes / 1e6;
    m.read = read;
    m.drawn = units > 0;
    state.counters["repeats"] = n;
    state.counters["read"] = read;
    state.counters["drawn"] = m.drawn;
    state.counters["records"] = records;
    state.counters["units"] = units;
    state.counters["read_units"] = readUnits;
    state.counters["load_ms"] = m.loadMs;
    state.counters["ns_per_unit"] = units > 0 ? (m.ms - m.loadMs) * 1e6 / units : 0;
    if (device == Device::Pdf)
        state.counters["pdf_MB"] = m.pdfMB;
}

// Every kind measured against the shipped diagram on the same device: its time per unit as a
// multiple of the diagram's, flagged when over 4x or under 0.1x.
void printTable()
{
    const auto& all = measured();
    const auto shipped = all.find("shipped");
    if (shipped == all.end()) {
        std::printf("\n(the shipped diagram was not measured: no table)\n");
        return;
    }
    auto perUnit = [](const Measured& m) { return m.units > 0 ? (m.ms - m.loadMs) * 1e6 / m.units : 0.0; };
    std::printf("\n%-40s %-8s %8s %4s %5s %12s %12s %9s %9s %7s %9s\n", "kind", "device", "repeats", "read", "drawn",
                "read_units", "units", "load_ms", "ms", "pdf_MB", "x_shipped");
    std::vector<std::string> flags;
    for (const auto& [name, devices] : all) {
        for (const auto& [device, m] : devices) {
            const auto base = shipped->second.find(device);
            const double ratio =
                base != shipped->second.end() && perUnit(base->second) > 0 ? perUnit(m) / perUnit(base->second) : 0;
            const char* deviceName = kDeviceNames[int(device)];
            std::printf("%-40s %-8s %8d %4d %5d %12.0f %12.0f %9.2f %9.2f %7.2f %9.2f\n", name.c_str(), deviceName,
                        m.repeats, int(m.read), int(m.drawn), m.readUnits, m.units, m.loadMs, m.ms, m.pdfMB, ratio);
            // A kind none of which is accepted (repeats 0) is refused whole: nothing to compare.
            if (m.repeats == 0 && name != "shipped")
                continue;
            if (m.units > 0 && ratio > 4)
                flags.push_back(name + " on " + deviceName + ": " + std::to_string(ratio) + "x, over 4x");
            if (m.units > 0 && ratio > 0 && ratio < 0.1)
                flags.push_back(name + " on " + deviceName + ": " + std::to_string(ratio) + "x, under 0.1x");
        }
    }
    for (const std::string& flag : flags)
        std::printf("FLAG %s\n", flag.c_str());
}

[[maybe_unused]] const bool registered = [] {
    const bool brief = briefRun();
    static const std::vector<Kind> all = kinds();
    for (const Kind& k : all) {
        for (const Device device : {Device::Screen, Device::Screen2x, Device::Pdf}) {
            if (device == Device::Screen2x && !k.hidpi)
                continue;
            benchmark::internal::Benchmark* b =
                benchmark::RegisterBenchmark((std::string(kDeviceNames[int(device)]) + "/" + k.name).c_str(), BM_Draw,
                                             k, device)
                    ->Unit(benchmark::kMillisecond);
            if (k.once || brief)
                b->Iterations(1);
            else
                b->MinTime(0.2);
        }
    }
    return true;
}();

}  // namespace
}  // namespace zorv

// Uses the metafile picture's reading and drawing only (ReadWmf, WmfPicture's work and paint).
int main(int argc, char** argv)
{
    using namespace zorv;
    return RunBenchmarks(argc, argv, FontSubstitutions::Installed, {}, printTable);
}
