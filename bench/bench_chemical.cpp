// The chemical dialog's database steps on tables of 100, 10,000 and 100,000 rows: the load step
// with its name list, a find of the last row's name, and an addition, a change and a deletion
// through the record-table layer (each pointing the binding at the file afresh, as the dialogs do).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chemical/frmChemProp.h"
#include "core/MessageTable.h"
#include "core/Program.h"
#include "core/RecordDialogs.h"
#include "platform/QtDesktop.h"
#include "platform/Sqlite.h"

namespace zorv {
namespace {

const std::vector<std::string> Values{"78.11", "25", "1780", "12700", "2.13", "65", "0.5", "170"};

std::string rowName(int i)
{
    return "Chemical " + std::to_string(i);
}

// One program per table size, its chemical database filled once.
struct Bench {
    QTemporaryDir folder;
    std::unique_ptr<QtDesktop> desktop;
    std::unique_ptr<Program> prog;
    int rows = 0;

    explicit Bench(int rowCount) : rows(rowCount)
    {
        desktop = std::make_unique<QtDesktop>(folder.path());
        prog = std::make_unique<Program>(*desktop, folder.path());
        QDir().mkpath(folder.path() + QStringLiteral("/DataFile"));
        prog->st.ChemDbPath = (folder.path() + QStringLiteral("/DataFile/dbChem_ZORV.mdb")).toStdString();
        prog->st.Msg.MsgStyleWarn = "48";
        prog->st.Msg.MsgStyleQuery = "33";
        FillMessageTable(prog->st.Msg);
        int rc = 0;
        std::string message;
        sqlite::Connection db = sqlite::open(prog->st.ChemDbPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, message);
        sqlite::exec(db.get(),
                     "CREATE TABLE Chemicals (ChemName TEXT, W REAL, TC REAL, S REAL, P REAL, logKOW REAL, KOC REAL, "
                     "KPM REAL, TH REAL); BEGIN");
        sqlite::Statement insert =
            sqlite::prepare(db.get(), "INSERT INTO Chemicals VALUES (?1, ?2, 25, 1780, 12700, 2.13, 65, 0.5, 170)", rc);
        for (int i = 0; i < rowCount; ++i) {
            const std::string name = rowName(i);
            sqlite3_bind_text(insert.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert.get(), 2, 50.0 + i * 0.01);
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        sqlite::exec(db.get(), "COMMIT");
    }
    frmChemProp& chem() { return prog->forms.frmChemProp.get(); }
};

Bench& benchFor(int rows)
{
    static std::map<int, std::unique_ptr<Bench>> benches;
    auto& b = benches[rows];
    if (!b)
        b = std::make_unique<Bench>(rows);
    return *b;
}

// Building the dialog: its controls, the whole table read, the name list filled, the first row shown.
void BM_LoadStep(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frmChemProp& c = b.chem();
        benchmark::DoNotOptimize(c.cboChemName->count());
        state.PauseTiming();
        b.prog->forms.frmChemProp.destroy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The reload after a confirmed action: the table read again, the list refilled, a row positioned.
void BM_Reload(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    frmChemProp& c = b.chem();
    const std::string last = rowName(b.rows - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadRecordDialog(c, true, last).ok());
    state.SetComplexityN(state.range(0));
}

void BM_Find(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    frmChemProp& c = b.chem();
    c.cboChemName->setEditText(QString::fromStdString(rowName(b.rows - 1)));
    for (auto _ : state) {
        c.Search_DB();
        benchmark::DoNotOptimize(b.prog->st.ChemFound);
    }
    state.SetComplexityN(state.range(0));
}

void BM_Add(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    RecordTable& table = b.chem().chemTable;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.add("Benchmark addition", Values).ok());
        state.PauseTiming();
        table.remove("Benchmark addition");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Change(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    RecordTable& table = b.chem().chemTable;
    const std::string last = rowName(b.rows - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.change(last, Values).ok());
    state.SetComplexityN(state.range(0));
}

void BM_Delete(benchmark::State& state)
{
    Bench& b = benchFor(static_cast<int>(state.range(0)));
    RecordTable& table = b.chem().chemTable;
    for (auto _ : state) {
        state.PauseTiming();
        table.add("Benchmark deletion", Values);
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.remove("Benchmark deletion").ok());
    }
    state.SetComplexityN(state.range(0));
}

#define SIZES ->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(BM_LoadStep) SIZES;
BENCHMARK(BM_Reload) SIZES;
BENCHMARK(BM_Find) SIZES;
BENCHMARK(BM_Add) SIZES;
BENCHMARK(BM_Change) SIZES;
BENCHMARK(BM_Delete) SIZES;

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
