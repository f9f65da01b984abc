// Time of one whole model run on realistic inputs (a pesticide in an agricultural topsoil).
#include <benchmark/benchmark.h>

#include "core/model/CalcModel.h"
#include "tests/core/CalcModelFixtures.h"

namespace {

void BM_CalcModel(benchmark::State& state) {
    const auto& chem = zorv::testing::chemicals()[static_cast<std::size_t>(state.range(0))];
    zorv::SimulationState st = zorv::testing::makeState(chem, zorv::testing::soils()[0]);
    for (auto _ : state) {
        auto failure = zorv::CalcModel(st);
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(st.HLLeachDays);
        benchmark::ClobberMemory();
    }
    state.SetLabel(chem.name);
}
BENCHMARK(BM_CalcModel)->DenseRange(0, 3);

void BM_CalcModelFailing(benchmark::State& state) {
    // Stops at step 48 (no pore air and no pore water): the failure path, with its message text.
    zorv::SimulationState st = zorv::testing::makeState(zorv::testing::chemicals()[0], zorv::testing::soils()[0]);
    st.VolFrac[1] = st.VolFrac[2] = 0;
    for (auto _ : state) {
        auto failure = zorv::CalcModel(st);
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(BM_CalcModelFailing);

}  // namespace

BENCHMARK_MAIN();
