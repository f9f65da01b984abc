#pragma once
// The main of every benchmark program: the benchmarks the command line asks for, run under a Qt
// application (offscreen unless a platform is set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "platform/Fonts.h"

namespace zorv {

enum class FontSubstitutions { Installed, None };

// Runs the benchmarks the command line asks for, with the program's font substitutions installed
// first (as the program does at its start) unless told otherwise; started is called once the
// application is (to register what needs it), finished after the benchmarks ran (a table).
inline int RunBenchmarks(int argc, char** argv, FontSubstitutions fonts = FontSubstitutions::Installed,
                         const std::function<void()>& started = {}, const std::function<void()>& finished = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (fonts == FontSubstitutions::Installed)
        InstallFontSubstitutions();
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
