#pragma once
// What the benchmark programs over the program's windows share: a program on the real desktop in
// a temporary program folder of its own, the deletion of destroyed windows, and the main that
// runs the benchmarks (BenchMain.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/frmMain.h"
#include "bench/BenchMain.h"
#include "core/Program.h"
#include "platform/Fonts.h"
#include "platform/QtDesktop.h"

namespace zorv {

// A program whose folder is a new temporary folder, removed with the object.
struct ProgramInFolder {
    QTemporaryDir folder;
    std::unique_ptr<QtDesktop> desktop = std::make_unique<QtDesktop>(folder.path());
    std::unique_ptr<Program> prog = std::make_unique<Program>(*desktop, folder.path(), TouchMainWindow);
};

// Deletes the windows destroyed (deleteLater) since the last call.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zorv
