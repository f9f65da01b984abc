#pragma once
// Upper bounds on wall time, for the few checks where time is the point: a wait must end (a lock
// held by another program is given up after its timeout, it is never waited for forever). A
// sanitizer build runs several times slower, more so on a loaded machine, so its bounds are
// wider by ZORV_TEST_TIME_SCALE (set by the build). Checks of how much work something does count
// that work instead; times belong in the benchmarks.

#include <chrono>

#ifndef ZORV_TEST_TIME_SCALE
#define ZORV_TEST_TIME_SCALE 1
#endif

namespace zorv::test {

inline constexpr int TimeScale = ZORV_TEST_TIME_SCALE;

// The bound for a plain build, widened for this build.
template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> WallTimeBound(std::chrono::duration<Rep, Period> plain)
{
    return plain * TimeScale;
}

}  // namespace zorv::test
