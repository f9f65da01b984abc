// The table windows over a computed state: building each window with its load step (every grid
// set up and filled, as its opener does), the results window's unit switch, and one paint of
// each window with its grids.
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "bench/BenchSupport.h"
#include "core/model/CalcModel.h"
#include "output/frmChemParm.h"
#include "output/frmEnvParm.h"
#include "output/frmResults.h"
#include "platform/OptionGroup.h"
#include "tests/core/CalcModelFixtures.h"

namespace zorv {
namespace {

struct Bench : ProgramInFolder {
    Bench()
    {
        testing::setInputs(prog->st, testing::chemicals()[0], testing::soils()[0]);
        prog->st.CurChemName = "Atrazine";
        prog->st.CurEnvName = "Loam with roots";
        if (CalcModel(prog->st))
            throw std::runtime_error("the model failed on the benchmark's inputs");
    }
};

// The program the benchmarks share, owned by the application.
Bench& bench()
{
    return BenchState<Bench>();
}

template <class T>
void loadStep(benchmark::State& state, Slot<T> Forms::*slot)
{
    Forms& forms = bench().prog->forms;
    for (auto _ : state) {
        T& window = (forms.*slot).get();
        benchmark::DoNotOptimize(&window);
        state.PauseTiming();
        (forms.*slot).destroy();
        flushDeletes();
        state.ResumeTiming();
    }
}

template <class T>
void paint(benchmark::State& state, Slot<T> Forms::*slot)
{
    Forms& forms = bench().prog->forms;
    T& window = (forms.*slot).get();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        window.render(&painter);
    }
    (forms.*slot).destroy();
    flushDeletes();
}

void BM_LoadResults(benchmark::State& state)
{
    loadStep(state, &Forms::frmResults);
}
void BM_LoadChemParm(benchmark::State& state)
{
    loadStep(state, &Forms::frmChemParm);
}
void BM_LoadEnvParm(benchmark::State& state)
{
    loadStep(state, &Forms::frmEnvParm);
}

// Gram and back to mol: two rewrites of the fifteen cells.
void BM_UnitSwitch(benchmark::State& state)
{
    frmResults& w = bench().prog->forms.frmResults.get();
    for (auto _ : state) {
        w.optUnitConcAmt->select(1);
        w.optUnitConcAmt->select(0);
    }
    bench().prog->forms.frmResults.destroy();
    flushDeletes();
}

void BM_PaintResults(benchmark::State& state)
{
    paint(state, &Forms::frmResults);
}
void BM_PaintChemParm(benchmark::State& state)
{
    paint(state, &Forms::frmChemParm);
}
void BM_PaintEnvParm(benchmark::State& state)
{
    paint(state, &Forms::frmEnvParm);
}

BENCHMARK(BM_LoadResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChemParm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEnvParm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintChemParm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEnvParm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    return zorv::RunBenchmarks(argc, argv);
}
