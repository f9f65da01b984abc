// Per-call cost of the display format, the typed-number reader and the numeric-text test.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/model/FormatNum.h"
#include "core/model/NumberText.h"

namespace {

// A fixed mix of inputs: negative and positive, zero, the smallest positive float (1.4e-45), one
// near the largest (3.4e38), and values such as 99999.6 that sit beside a rounding step.
const std::vector<float>& Magnitudes()
{
    static const std::vector<float> values = {-123456.0f, -150.4f, -2.5f, 0.0f,   1.4e-45f, 0.00123f, 0.0123f,
                                              0.5f,       2.5f,    12.34f, 100.0f, 99999.6f, 1234567.0f, 3.4e38f};
    return values;
}

// Beside plain numbers, these include texts that are not plain ones: surrounding spaces, letters,
// a comma, and an exponent of 999.
const std::vector<std::string>& TypicalTexts()
{
    static const std::vector<std::string> texts = {"1",      "2.5",        "78.11",     "0.000125", "1.5E-05",
                                                   "-2.13",  " 1000 ",     "4.3E-05",   "12700",    "abc",
                                                   "1,5",    "3.1E+38",    "1e999",     "0.56",     "123456.789012"};
    return texts;
}

void BM_FormatNum(benchmark::State& state)
{
    const auto& values = Magnitudes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorv::FormatNum(values[i]));
        // Cycles through the inputs so successive calls differ; with 14 values, the index after 13
        // wraps back to 0.
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatNum);

void BM_ReadTypedNumber(benchmark::State& state)
{
    const auto& texts = TypicalTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorv::ReadTypedNumber(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ReadTypedNumber);

void BM_IsNumericText(benchmark::State& state)
{
    const auto& texts = TypicalTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorv::IsNumericText(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_IsNumericText);

void BM_DoubleToText(benchmark::State& state)
{
    // Built before the timed loop, so only DoubleToText is measured. Each value is whatever
    // ReadTypedNumber yields, including for the texts it cannot read.
    std::vector<double> values;
    for (const auto& t : TypicalTexts())
        values.push_back(zorv::ReadTypedNumber(t).value);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorv::DoubleToText(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_DoubleToText);

}  // namespace

BENCHMARK_MAIN();
