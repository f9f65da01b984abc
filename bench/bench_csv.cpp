// Time of the CSV export of one computed simulation: the lines and bytes of the file, and the
// whole save (temporary file written, synced to the disk, renamed over the target).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "core/model/CalcModel.h"
#include "output/CsvExport.h"
#include "platform/AtomicFile.h"
#include "tests/core/CalcModelFixtures.h"

namespace {

zorv::SimulationState computedState(const char* chemName)
{
    zorv::SimulationState st = zorv::testing::makeState(zorv::testing::chemicals()[0], zorv::testing::soils()[0]);
    if (zorv::CalcModel(st))
        throw std::runtime_error("the model failed on the benchmark's inputs");
    st.AppVersion = "Version 3.00";
    st.DegSign = "\xC2\xB0";
    st.CubeSign = "\xC2\xB3";
    st.SquareSign = "\xC2\xB2";
    st.MicroSign = "\xC2\xB5";
    st.SimID = "Field 7 trial, plot 3";
    st.SimComments = "Spring application";
    st.CurChemName = chemName;
    st.CurEnvName = "Loam with roots";
    return st;
}

void BM_CsvBytes(benchmark::State& state)
{
    // 0: every text fits Windows-1252; 1: a name that needs the UTF-8 file.
    const zorv::SimulationState st = computedState(state.range(0) ? "\xCE\xA9-atrazine" : "2,4-D");
    for (auto _ : state) {
        QByteArray bytes = zorv::CsvFileBytes(zorv::CsvExportLines(st, "12/16/26", "12:03:44 PM"));
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(state.range(0) ? "UTF-8" : "Windows-1252");
}
BENCHMARK(BM_CsvBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CsvSaveFile(benchmark::State& state)
{
    const zorv::SimulationState st = computedState("Atrazine");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Sim1.csv");
    for (auto _ : state) {
        const auto failure =
            zorv::WriteFileAtomically(path, zorv::CsvFileBytes(zorv::CsvExportLines(st, "12/16/26", "12:03:44 PM")));
        if (failure)
            state.SkipWithError(failure->reason.toStdString().c_str());
    }
}
BENCHMARK(BM_CsvSaveFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
