// One record's work in the metafile player: what a character drawn as an outline costs in each
// installed face, and how long the records whose work grows with them take, read, counted and drawn.
//
// Outline/FACE: for every printable Latin-1 character, the outline of a text of 64 of them made in
// the face at 100 pixels and mapped under a mapping that stretches it down seven times, as the
// walker makes a text's outline (wmf::TextOutline, then the mapping and its bounds); reported
// for the face's slowest character (made and cut): the time per character to make its outline
// (made_ns: its glyph's outline loaded from the font once per text, then copied), to make it in a
// text of its own (loaded_ns: as each glyph of a text of distinct glyphs, loaded) and to cut it to
// a view that a third of the text crosses (cut_ns), its outline's elements, and the times against
// the units the count charges when the walker announces an outline glyph made, a distinct one
// (made and loaded), and cut (x_made, x_loaded, x_cut: over 1, the charge is too low for that face). The
// table at the end gives every face, slowest first.
//
// Points/mapped, Points/cut: the walker's work for each point of a poly-polygon of 60 x 32,767
// points in the view, mapped to the device and bounded, and of one of 25 x 32,767 points whose
// every edge crosses the view, mapped and cut, against what they are charged (x_charged: over 1,
// the charge is too low).
//
// Record/KIND/DEVICE: a picture of one such record (a text of 32,767 '@' across the Diagram
// window's view, a poly-polygon of 60 x 32,767 points, WmfTestSupport.h) read, counted and drawn
// as the Diagram window draws it (a 600 x 439 image) and as the print draws it (a PDF page):
// read_ms, ms (read, counted and drawn), and whether it was read and drawn.
//
//     bench_wmf_record --benchmark_filter='Outline/'
//
// Faces not installed system-wide can be measured by giving fontconfig a folder of them
// (FONTCONFIG_FILE naming a configuration that includes it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchWmf.h"
#include "platform/Fonts.h"
#include "platform/wmf/WmfClip.h"
#include "platform/wmf/WmfCounter.h"
#include "platform/wmf/WmfReader.h"
#include "platform/wmf/WmfText.h"
#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv {
namespace {

using Clock = std::chrono::steady_clock;

// The Diagram window's mapping of a 9000 x 900 window: a unit is 0.067 pixels across, 0.49 down.
QTransform stretched()
{
    return QTransform::fromScale(600.0 / 9000, 439.0 / 900);
}

// The font as the walker builds it for a text in the face: 100 pixels.
QFont faceFont(const QString& family)
{
    QFont font(family);
    font.setWeight(QFont::Normal);
    font.setPixelSize(100);
    return font;
}

constexpr int Repeats = 64;

// The outline of text, made and mapped as the walker makes a text's outline.
QPainterPath outlineOf(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const wmf::Deadline untimed;
    wmf::Steps steps(untimed);
    const QPainterPath path = wmf::TextOutline(text, font, metrics, QPointF(0, 80), metrics.horizontalAdvance(text), steps);
    const QPainterPath device = stretched().map(path);
    benchmark::DoNotOptimize(device.boundingRect());
    return device;
}

// The outline of Repeats copies of c: its glyph's outline loaded from the font once, and copied
// to each place.
QPainterPath made(const QFont& font, QChar c)
{
    return outlineOf(font, QString(Repeats, c));
}

// Repeats texts of c alone: each loads its glyph's outline from the font, as each glyph of a text
// of distinct glyphs does.
void loaded(const QFont& font, QChar c)
{
    for (int i = 0; i < Repeats; ++i)
        outlineOf(font, QString(c));
}

// A view that the middle of the outline crosses, a third of its width: the cut flattens and cuts
// that third, and passes over the rest.
QRectF viewAcross(const QPainterPath& device)
{
    const QRectF bounds = device.boundingRect();
    return QRectF(bounds.left() + bounds.width() / 3, bounds.top(), bounds.width() / 3, bounds.height() / 2);
}

// The least time of a few runs of work, in nanoseconds: what it costs on a machine that nothing
// else loads.
double nanosecondsOf(const std::function<void()>& work, int runs)
{
    double least = 1e300;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        least = std::min(least, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return least;
}

struct FaceCost {
    QChar slowest;
    double madeNs = 0;    // per character: its outline made and mapped
    double loadedNs = 0;  // ... in a text of its own, its outline loaded from the font
    double cutNs = 0;     // per character: its outline cut, a third of the text showing
    double elements = 0;  // per character
    double total() const { return madeNs + loadedNs + cutNs; }
};
std::map<std::string, FaceCost>& faceCosts()
{
    static std::map<std::string, FaceCost> all;
    return all;
}

FaceCost costOf(const QFont& font, QChar c, int runs)
{
    FaceCost cost;
    cost.slowest = c;
    cost.madeNs = nanosecondsOf([&] { made(font, c); }, runs) / Repeats;
    cost.loadedNs = nanosecondsOf([&] { loaded(font, c); }, runs) / Repeats;
    const QPainterPath device = made(font, c);
    const QRectF view = viewAcross(device);
    cost.cutNs = nanosecondsOf([&] { benchmark::DoNotOptimize(wmf::ClipPath(device, view)); }, runs) / Repeats;
    cost.elements = double(device.elementCount()) / Repeats;
    return cost;
}

// The face's slowest printable Latin-1 character, made and cut.
FaceCost slowestCharacter(const QFont& font)
{
    FaceCost slowest;
    for (int code = 0x21; code <= 0xFF; ++code) {
        if (code >= 0x7F && code <= 0xA0)
            continue;
        const FaceCost cost = costOf(font, QChar::fromLatin1(char(code)), 3);
        if (cost.total() > slowest.total())
            slowest = cost;
    }
    return slowest;
}

void BM_Outline(benchmark::State& state, const QString& family)
{
    const QFont font = faceFont(family);
    const QChar c = slowestCharacter(font).slowest;
    FaceCost cost;
    for (auto _ : state)
        cost = costOf(font, c, 10);
    faceCosts()[family.toStdString()] = cost;
    state.counters["char"] = c.unicode();
    state.counters["made_ns"] = cost.madeNs;
    state.counters["cut_ns"] = cost.cutNs;
    state.counters["elements"] = cost.elements;
    state.counters["loaded_ns"] = cost.loadedNs;
    state.counters["x_made"] = cost.madeNs / wmf::OutlineCharacterWork;
    state.counters["x_loaded"] = cost.loadedNs / (wmf::OutlineCharacterWork + wmf::OutlineLoadWork);
    state.counters["x_cut"] = cost.cutNs / wmf::OutlineCutWork;
}

// The walker's work for each point of a poly-polygon record, walked for the Diagram window's
// screen with nothing drawn: the whole record in the view (its points mapped to the device and
// bounded, against MappedPointWork), or every edge crossing it (its points mapped and the shape
// cut, against MappedPointWork and the cut's charge a point).
void BM_Points(benchmark::State& state, bool across)
{
    const testing::WmfRecord record = across ? testing::acrossPolyPolygon() : testing::zigzagPolyPolygon();
    const wmf::PictureData picture = testing::decodedPicture(
        {testing::pen(0, 0, 0, 0), testing::select(0), testing::solidBrush(0, 0, 200), testing::select(1), record},
        QRectF(0, 0, testing::DiagramWidth, testing::DiagramHeight));
    const auto* shape = std::get_if<wmf::PolyPolygon>(&picture.records.back());
    const double points = shape ? double(shape->points.size()) : 1;
    QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const wmf::Device device = wmf::Device::of(painter);
    double ns = 0;
    for (auto _ : state) {
        ns = nanosecondsOf([&] {
            wmf::FontCache fonts;
            testing::NothingDrawn back;  // the walker's own work alone
            benchmark::DoNotOptimize(wmf::Walk(picture, fonts, QRectF(0, 0, 600, 439), device, back));
        }, 3) / points;
    }
    const double charged = wmf::MappedPointWork + (across ? wmf::CutPointWork : 0);
    state.counters["ns_per_point"] = ns;
    state.counters["x_charged"] = ns / charged;
}

// A record's picture read, counted and drawn on the Diagram window's screen or a PDF page.
enum class Device { Screen, Pdf };

void BM_Record(benchmark::State& state, QByteArray (*make)(), Device device)
{
    const QByteArray data = make();
    double readMs = 0, ms = 0;
    bool read = false, drawn = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        WmfPicture picture;
        read = ReadWmf(data, picture, bench::readingDeadline()).ok;
        readMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const QRectF place(0, 0, 600, 439);
        if (device == Device::Screen) {
            QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            drawn = picture.paint(p, place, bench::drawingDeadline(p));
        } else {
            QBuffer buffer;
            testing::drawOnPage(buffer, QSize(600, 439), [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                drawn = picture.paint(p, place, bench::drawingDeadline(p));
            });
        }
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["read_ms"] = readMs / n;
    state.counters["ms"] = ms / n;
    state.counters["read"] = read;
    state.counters["drawn"] = drawn;
}

void printTable()
{
    const auto& all = faceCosts();
    if (all.empty())
        return;
    std::vector<std::pair<std::string, FaceCost>> faces(all.begin(), all.end());
    std::sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.second.total() > b.second.total(); });
    std::printf("\n%-32s %5s %9s %10s %10s %9s %7s %8s %7s\n", "face", "char", "elements", "made_ns", "loaded_ns",
                "cut_ns", "x_made", "x_loaded", "x_cut");
    for (const auto& [name, c] : faces)
        std::printf("%-32s %5d %9.1f %10.0f %10.0f %9.0f %7.2f %8.2f %7.2f\n", name.c_str(), c.slowest.unicode(),
                    c.elements, c.madeNs, c.loadedNs, c.cutNs, c.madeNs / wmf::OutlineCharacterWork,
                    c.loadedNs / (wmf::OutlineCharacterWork + wmf::OutlineLoadWork), c.cutNs / wmf::OutlineCutWork);
    std::printf("charged per outline glyph: %.0f units made, %.0f more for a distinct one, loaded, %.0f cut\n",
                wmf::OutlineCharacterWork, wmf::OutlineLoadWork, wmf::OutlineCutWork);
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("Points/mapped", BM_Points, false)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("Points/cut", BM_Points, true)->Unit(benchmark::kMillisecond)->Iterations(1);
    for (const char* name : {"long_text_32767", "polypolygon_60x32767"}) {
        QByteArray (*make)() = std::string(name) == "long_text_32767" ? +[] { return testing::longTextWmf(); }
                                                                      : +[] { return testing::zigzagPolyPolygonWmf(); };
        for (const auto& [device, deviceName] : {std::pair{Device::Screen, "Screen"}, {Device::Pdf, "Pdf"}})
            benchmark::RegisterBenchmark((std::string("Record/") + name + "/" + deviceName).c_str(), BM_Record, make, device)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    return true;
}();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    using namespace zorv;
    return RunBenchmarks(argc, argv, FontSubstitutions::Installed, [] {
        // The faces are known once the application is: registered here.
        static std::vector<QString> families;
        for (const QString& family : QFontDatabase::families())
            families.push_back(family);
        for (const QString& family : families)
            benchmark::RegisterBenchmark(("Outline/" + family.toStdString()).c_str(), BM_Outline, family)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.1);
    }, printTable);
}
