// The diagram window for a computed simulation: its load step (picture read, window centred,
// every label filled), one paint of the whole window with its picture on screen, the picture
// alone, and the print of the window's image onto a page at printer resolution.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "bench/BenchSupport.h"
#include "core/CalcModel.h"
#include "output/frmDiagram.h"
#include "platform/WmfReader.h"
#include "tests/core/CalcModelFixtures.h"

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
        st.CubeSign = "\xC2\xB3";
        st.MicroSign = "\xC2\xB5";
        CalcModel(st);
    }
    frmDiagram& diagram() { return prog->forms.frmDiagram.get(); }
};

Bench& bench()
{
    static Bench b;
    return b;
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
    LoadWmfFile(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"), picture);
    QImage image(600, 439, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.paint(p, QRectF(0, 0, 600, 439));
    }
}

void BM_PictureRead(benchmark::State& state)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    for (auto _ : state) {
        WmfPicture picture;
        benchmark::DoNotOptimize(ReadWmf(data, picture).ok);
    }
}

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
