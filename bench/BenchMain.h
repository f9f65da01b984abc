#pragma once
// The main of every benchmark program: the benchmarks the command line asks for, run inside the
// program's application owner (platform/Application.h; offscreen unless a platform is set). What
// the benchmarks of a program share (a program in a folder of its own, filled databases) is state
// of that application (BenchState), built where a benchmark first needs it and destroyed before
// the application, never a function's static, which would outlive it.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/Application.h"

namespace zorv {

enum class FontSubstitutions { Installed, None };

// The T shared by the benchmarks of the running program: built by the first call, owned by the
// application until its end.
template <class T>
T& BenchState()
{
    return Application::instance()->once<T>();
}

// Runs the benchmarks the command line asks for, with the program's font substitutions installed
// first (as the program does at its start) unless told otherwise; started is called once the
// application is (to register what needs it), finished after the benchmarks ran (a table). The
// benchmarks' state goes before the application.
inline int RunBenchmarks(int argc, char** argv, FontSubstitutions fonts = FontSubstitutions::Installed,
                         const std::function<void()>& started = {}, const std::function<void()>& finished = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv,
                    fonts == FontSubstitutions::Installed ? Application::Look::FontSubstitutions
                                                          : Application::Look::Plain);
    if (started)
        started();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (finished)
        finished();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zorv
