// The diagram window for a computed simulation: its load step (picture read, window centred,
// every label filled), one paint of the whole window with its picture on screen, the picture
// alone, and the print of the window's image onto a page at printer resolution. Then the shipped
// picture and hostile replacements of it, each on screen (the whole window painted into an image
// of its size), printed to a PDF file, and opened as the Diagram button opens the window: the
// first opening after the file was written, and an opening again.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "bench/BenchSupport.h"
#include "bench/BenchWmf.h"
#include "core/model/CalcModel.h"
#include "output/frmDiagram.h"
#include "platform/QtPrinter.h"
#include "platform/Twips.h"
#include "platform/wmf/WmfReader.h"
#include "tests/core/CalcModelFixtures.h"
#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv {
namespace {

struct Bench : ProgramInFolder {
    Bench()
    {
        QDir().mkpath(folder.path() + QStringLiteral("/Images"));
        QFile::copy(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"),
                    folder.path() + QStringLiteral("/Images/ZorvDiag.wmf"));
        SimulationState& st = prog->st;
        testing::setInputs(st, testing::chemicals().at(0), testing::soils().at(0));
        st.AppVersion = "Version 3.00";
        st.CurChemName = "Atrazine";
        st.CurEnvName = "User defined - Default - version 2.00";
        if (CalcModel(st))
            throw std::runtime_error("the model failed on the benchmark's inputs");
    }
    frmDiagram& diagram() { return prog->forms.frmDiagram.get(); }
    // Puts data in the picture's place and loads the window from it.
    frmDiagram& diagramWith(const QByteArray& data)
    {
        QFile f(folder.path() + QStringLiteral("/Images/ZorvDiag.wmf"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(data);
        f.close();
        frmDiagram& d = diagram();
        d.Form_Load();
        return d;
    }
};

// The program the benchmarks share, owned by the application.
Bench& bench()
{
    return BenchState<Bench>();
}

void BM_DiagramLoadStep(benchmark::State& state)
{
    frmDiagram& d = bench().diagram();
    for (auto _ : state)
        d.Form_Load();
    if (!d.hasPicture())
        state.SkipWithError("the picture was not read");
}

// What the Diagram button costs before the window shows: the window built with its controls and
// its load step run, then its activation's load step (the labels' texts all new).
void BM_DiagramBuildAndActivate(benchmark::State& state)
{
    Program& prog = *bench().prog;
    for (auto _ : state) {
        frmDiagram& d = prog.forms.frmDiagram.get();
        d.Form_Activate();
        prog.forms.frmDiagram.destroy();
        flushDeletes();
    }
}

// One paint of the window as the screen shows it: its ground, the picture and every label.
void BM_DiagramPaint(benchmark::State& state)
{
    frmDiagram& d = bench().diagram();
    QImage image(d.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        d.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PicturePaint(benchmark::State& state)
{
    WmfPicture picture;
    LoadWmfFile(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"), picture, bench::readingDeadline());
    QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.paint(p, QRectF(0, 0, 600, 439), bench::drawingDeadline(p));
    }
}

void BM_PictureRead(benchmark::State& state)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    for (auto _ : state) {
        WmfPicture picture;
        benchmark::DoNotOptimize(ReadWmf(data, picture, bench::readingDeadline()).ok);
    }
}

QByteArray shippedPicture()
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

using Maker = QByteArray (*)();
using Shape = QByteArray (*)(int);

// The shape with the most repeats that is still read (drawn within the drawing budget): the
// costliest picture of that shape the window draws.
QByteArray largestDrawn(Shape shape, int most)
{
    int fits = 0;
    int over = most + 1;
    while (over - fits > 1) {
        const int n = (fits + over) / 2;
        WmfPicture picture;
        (ReadWmf(shape(n), picture, bench::readingDeadline()).ok ? fits : over) = n;
    }
    return shape(fits);
}

// Pictures of other shapes, for the largest of them drawn: two-letter texts in a small font, small
// rectangles and ellipses, polygons in a thin pen.
QByteArray smallTexts(int texts)
{
    std::vector<testing::WmfRecord> records{
        {0x02FB, {std::uint16_t(-150), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}}, testing::select(0)};
    for (int i = 0; i < texts; ++i)
        records.push_back({0x0521, {2, 0x4D57, std::uint16_t(i * 37 % 6585), std::uint16_t(i * 53 % 9000)}});
    return testing::placeableWmf(records, testing::DiagramWidth, testing::DiagramHeight);
}

QByteArray smallShapes(int shapes)
{
    std::vector<testing::WmfRecord> records{testing::pen(15, 0, 0, 0), testing::select(0),
                                            testing::solidBrush(0, 128, 0), testing::select(1)};
    for (int i = 0; i < shapes; ++i) {
        const int x = i * 53 % 8800, y = i * 37 % 6400;
        records.push_back(i % 2 ? testing::rectangle(x, y, x + 150, y + 150)
                                : testing::WmfRecord{0x0418, {std::uint16_t(y + 150), std::uint16_t(x + 150),
                                                              std::uint16_t(y), std::uint16_t(x)}});
    }
    return testing::placeableWmf(records, testing::DiagramWidth, testing::DiagramHeight);
}

QByteArray thinPenPolygons(int polygons)
{
    return testing::widePenPolygonsWmf(polygons, 0);
}

struct PictureCase {
    const char* name;
    Maker make;
};
const PictureCase kPictures[] = {
    {"shipped", shippedPicture},
    {"huge_texts", [] { return testing::hugeTextsWmf(); }},
    {"wide_pen_polygons", [] { return testing::widePenPolygonsWmf(); }},
    {"many_lines", [] { return testing::manyLinesWmf(); }},
    {"huge_texts_largest_drawn", [] { return largestDrawn(testing::hugeTextsWmf, 3500); }},
    {"wide_pen_polygons_largest_drawn", [] { return largestDrawn([](int n) { return testing::widePenPolygonsWmf(n); }, 1950); }},
    {"many_lines_largest_drawn", [] { return largestDrawn(testing::manyLinesWmf, 99991); }},
    {"small_texts_largest_drawn", [] { return largestDrawn(smallTexts, 190000); }},
    {"small_shapes_largest_drawn", [] { return largestDrawn(smallShapes, 190000); }},
    {"thin_pen_polygons_largest_drawn", [] { return largestDrawn(thinPenPolygons, 1950); }},
    {"fonts_16000_sizes_not_drawn", [] { return testing::fontSizesWmf(16000, false); }},
    {"fonts_1000_sizes_drawn", [] { return testing::fontSizesWmf(1000, true); }},
    {"dashed_roundrects_extent_32767", [] { return testing::dashedRoundRectsWmf(60); }},
    {"one_text_32767_characters", [] { return testing::longTextWmf(); }},
    {"one_polypolygon_60x32767_points", [] { return testing::zigzagPolyPolygonWmf(); }},
    {"one_polypolygon_25x32767_points_across", [] { return testing::acrossPolyPolygonWmf(); }},
    {"polypolygons_40_of_32767_one_point_polygons", [] { return testing::onePointPolyPolygonsWmf(); }},
};

// The window opened as the Diagram button opens it: built (its load step), shown (its
// activation's load step) and painted once, then closed. First: the picture file written anew
// before each opening (its time set later); again: the file as the last opening left it.
void BM_DiagramOpen(benchmark::State& state, Maker make, bool again)
{
    Program& prog = *bench().prog;
    bench().diagramWith(make());
    prog.forms.frmDiagram.destroy();
    flushDeletes();
    const QString path = bench().folder.path() + QStringLiteral("/Images/ZorvDiag.wmf");
    int written = 0;
    bool drawn = false;
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            QFile f(path);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QDateTime::currentDateTime().addSecs(++written), QFileDevice::FileModificationTime);
            state.ResumeTiming();
        }
        frmDiagram& d = prog.forms.frmDiagram.get();
        d.show();
        const QPixmap shown = d.grab();  // painted as the window system has it painted
        state.PauseTiming();
        drawn = d.hasPicture() && shown.toImage().pixel(twipsToPixels(8000), twipsToPixels(3000)) != qRgb(255, 255, 255);
        state.ResumeTiming();
        prog.forms.frmDiagram.destroy();
        flushDeletes();
    }
    state.counters["picture"] = drawn ? 1 : 0;
    bench().diagramWith(shippedPicture());
}

// The whole window with the picture read from the file, as the screen shows it.
void BM_PictureOnScreen(benchmark::State& state, Maker make)
{
    const QByteArray data = make();
    WmfPicture picture;
    ReadWmf(data, picture, bench::readingDeadline());
    state.counters["records"] = picture.recordCount();
    state.counters["work"] = picture.drawingWork();
    frmDiagram& d = bench().diagramWith(data);
    QImage image(d.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        d.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["picture"] = d.hasPicture() ? 1 : 0;
    bench().diagramWith(shippedPicture());
}

// The window printed as the print of the diagram prints it, into a PDF file of one page.
void BM_PictureToPdf(benchmark::State& state, Maker make)
{
    if (QtPrinter::hasDefaultPrinter()) {
        state.SkipWithError("a printer is installed: the job would go to it, not to a PDF file");
        return;
    }
    frmDiagram& d = bench().diagramWith(make());
    QTemporaryDir out;
    QtPrinter printer(out.path());
    double bytes = 0;
    for (auto _ : state) {
        if (!printer.begin(QStringLiteral("Zorv bench"))) {
            state.SkipWithError("the print job did not start");
            break;
        }
        d.PrintForm(printer, QPointF(720, 720));
        const PrintOutcome outcome = printer.end();
        state.PauseTiming();
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            break;
        }
        bytes = double(QFileInfo(outcome.pdfPath).size());
        QFile::remove(outcome.pdfPath);
        state.ResumeTiming();
    }
    state.counters["picture"] = d.hasPicture() ? 1 : 0;
    state.counters["pdf_bytes"] = bytes;
    bench().diagramWith(shippedPicture());
}

[[maybe_unused]] const bool registered = [] {
    for (const PictureCase& c : kPictures) {
        benchmark::RegisterBenchmark((std::string("BM_PictureOnScreen/") + c.name).c_str(), BM_PictureOnScreen, c.make)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_PictureToPdf/") + c.name).c_str(), BM_PictureToPdf, c.make)
            ->Unit(benchmark::kMillisecond);
        for (const bool again : {false, true})
            benchmark::RegisterBenchmark((std::string("BM_DiagramOpen/") + c.name + (again ? "/again" : "/first")).c_str(),
                                         BM_DiagramOpen, c.make, again)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

BENCHMARK(BM_DiagramLoadStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagramBuildAndActivate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagramPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    return zorv::RunBenchmarks(argc, argv);
}
