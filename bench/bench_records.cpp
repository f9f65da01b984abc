// The record dialogs' database steps on tables of 100, 10,000 and 100,000 rows, for the chemical
// and the environment table: the load step with its name list, the reload, a pick and a find of
// the last row's name, and an addition, a change and a deletion through the record-table layer
// (each pointing the binding at the file afresh, as the dialogs do). For the environment dialog
// also, once, the whole OK on a valid environment until the main window is ready again, and the
// dialog's first show.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "chemical/frmChemProp.h"
#include "core/RecordDialogs.h"
#include "app/frmMain.h"
#include "environment/frmEnvProp.h"
#include "platform/Sqlite.h"

namespace zorv {
namespace {

// What differs between the two tables.
struct ChemicalKind {
    using Dialog = frmChemProp;
    static constexpr const char* Name = "Chemical ";
    static constexpr const char* Create =
        "CREATE TABLE Chemicals (ChemName TEXT, W REAL, TC REAL, S REAL, P REAL, logKOW REAL, KOC REAL, "
        "KPM REAL, TH REAL); BEGIN";
    static constexpr const char* Insert = "INSERT INTO Chemicals VALUES (?1, ?2, 25, 1780, 12700, 2.13, 65, 0.5, 170)";
    static inline const std::vector<std::string> Values{"78.11", "25", "1780", "12700", "2.13", "65", "0.5", "170"};
    static std::string& path(SimulationState& st) { return st.ChemDbPath; }
    static auto& slot(Program& p) { return p.forms.frmChemProp; }
    static QComboBox* nameBox(Dialog& d) { return d.cboChemName; }
    static DbResult search(Dialog& d) { return d.Search_DB(); }
    static void pick(Dialog& d) { d.cboChemName_Click(); }
};

struct EnvironmentKind {
    using Dialog = frmEnvProp;
    static constexpr const char* Name = "Environment ";
    static constexpr const char* Create =
        "CREATE TABLE Env (EnvName TEXT, A REAL, Y REAL, YD REAL, VF_1 REAL, VF_2 REAL, LR REAL, THICK REAL, "
        "MDA REAL, MDW REAL, VolRoot REAL, RootLipid REAL, FOC REAL, FOCM REAL, \"DEN(2)\" REAL, \"DEN(3)\" REAL, "
        "\"DEN(4)\" REAL, \"DEN(5)\" REAL); BEGIN";
    static constexpr const char* Insert = "INSERT INTO Env VALUES (?1, ?2, 0.1, 0.05, 0.2, 0.3, 1, 0.00475, 0.43, "
                                          "4.3E-05, 0.01, 0.02, 0.02, 0.56, 1000, 1000, 2650, 1000)";
    static inline const std::vector<std::string> Values{"10000", "0.1",  "0.05", "0.2",  "0.3",  "1",
                                                        "0.00475", "0.43", "4.3E-05", "0.01", "0.02", "0.02",
                                                        "0.56", "1000", "1000", "2650", "1000"};
    static std::string& path(SimulationState& st) { return st.EnvDbPath; }
    static auto& slot(Program& p) { return p.forms.frmEnvProp; }
    static QComboBox* nameBox(Dialog& d) { return d.cboEnvName; }
    static DbResult search(Dialog& d) { return d.Search_envDB(); }
    static void pick(Dialog& d) { d.cboEnvName_Click(); }
};

template <class Kind>
std::string rowName(int i)
{
    return Kind::Name + std::to_string(i);
}

// One program per table and size, its database filled once.
template <class Kind>
struct Bench : ProgramInFolder {
    int rows = 0;

    explicit Bench(int rowCount) : rows(rowCount)
    {
        QDir().mkpath(folder.path() + QStringLiteral("/DataFile"));
        int rc = 0;
        std::string message;
        sqlite::Connection db =
            sqlite::open(Kind::path(prog->st), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, message);
        sqlite::exec(db.get(), Kind::Create);
        sqlite::Statement insert = sqlite::prepare(db.get(), Kind::Insert, rc);
        for (int i = 0; i < rowCount; ++i) {
            const std::string name = rowName<Kind>(i);
            sqlite3_bind_text(insert.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert.get(), 2, 50.0 + i * 0.01);
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        sqlite::exec(db.get(), "COMMIT");
    }
    typename Kind::Dialog& dialog() { return Kind::slot(*prog).get(); }
    RecordTable& table() { return dialog().recordTable(); }
};

template <class Kind>
Bench<Kind>& benchFor(int rows)
{
    // Owned by the application: the programs go before it.
    auto& b = BenchState<std::map<int, std::unique_ptr<Bench<Kind>>>>()[rows];
    if (!b)
        b = std::make_unique<Bench<Kind>>(rows);
    return *b;
}

// Building the dialog: its controls, the whole table read, the name list filled, the first row shown.
template <class Kind>
void BM_LoadStep(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto& d = b.dialog();
        benchmark::DoNotOptimize(Kind::nameBox(d)->count());
        state.PauseTiming();
        Kind::slot(*b.prog).destroy();
        flushDeletes();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The reload after a confirmed action: the table read again, the list refilled, a row positioned.
template <class Kind>
void BM_Reload(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    auto& d = b.dialog();
    const std::string last = rowName<Kind>(b.rows - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadRecordDialog(d, true, last).ok());
    state.SetComplexityN(state.range(0));
}

// A pick of the last name in the list: the binding refreshed and walked, the row shown.
template <class Kind>
void BM_Pick(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    auto& d = b.dialog();
    Kind::nameBox(d)->setEditText(QString::fromStdString(rowName<Kind>(b.rows - 1)));
    for (auto _ : state)
        Kind::pick(d);
    state.SetComplexityN(state.range(0));
}

template <class Kind>
void BM_Find(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    auto& d = b.dialog();
    Kind::nameBox(d)->setEditText(QString::fromStdString(rowName<Kind>(b.rows - 1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Kind::search(d).ok());
    state.SetComplexityN(state.range(0));
}

template <class Kind>
void BM_Add(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    RecordTable& table = b.table();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.add("Benchmark addition", Kind::Values).ok());
        state.PauseTiming();
        const bool removed = table.remove("Benchmark addition").ok();
        state.ResumeTiming();
        if (!removed) {
            state.SkipWithError("the added row could not be removed");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

template <class Kind>
void BM_Change(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    RecordTable& table = b.table();
    const std::string last = rowName<Kind>(b.rows - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.change(last, Kind::Values).ok());
    state.SetComplexityN(state.range(0));
}

template <class Kind>
void BM_Delete(benchmark::State& state)
{
    auto& b = benchFor<Kind>(static_cast<int>(state.range(0)));
    RecordTable& table = b.table();
    for (auto _ : state) {
        state.PauseTiming();
        const bool added = table.add("Benchmark deletion", Kind::Values).ok();
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("the row to delete could not be added");
            break;
        }
        benchmark::DoNotOptimize(table.remove("Benchmark deletion").ok());
    }
    state.SetComplexityN(state.range(0));
}

// OK on the stored, unchanged first environment: validation, the copy into the state, the
// lookup and comparison, the dialog destroyed and built again hidden, the main window updated.
void BM_EnvOkToMainWindow(benchmark::State& state)
{
    auto& b = benchFor<EnvironmentKind>(static_cast<int>(state.range(0)));
    frmMain& main = b.prog->forms.frmMain.get();
    for (auto _ : state) {
        state.PauseTiming();
        frmEnvProp& e = b.dialog();
        e.cboEnvName->setEditText(QString::fromStdString(rowName<EnvironmentKind>(0)));
        e.Text5->setText("50");
        state.ResumeTiming();
        e.cmdEP_OK->click();
        flushDeletes();
        benchmark::DoNotOptimize(main.cmdEmis->isEnabled());
    }
    state.SetComplexityN(state.range(0));
}

// The dialog built and shown on screen for the first time, until the window system has it up.
void BM_EnvFirstShow(benchmark::State& state)
{
    auto& b = benchFor<EnvironmentKind>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frmEnvProp& e = b.dialog();
        e.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        e.hide();
        b.prog->forms.frmEnvProp.destroy();
        flushDeletes();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

#define SIZES ->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
#define RECORD_BENCHMARKS(Kind)                   \
    BENCHMARK_TEMPLATE(BM_LoadStep, Kind) SIZES; \
    BENCHMARK_TEMPLATE(BM_Reload, Kind) SIZES;   \
    BENCHMARK_TEMPLATE(BM_Pick, Kind) SIZES;     \
    BENCHMARK_TEMPLATE(BM_Find, Kind) SIZES;     \
    BENCHMARK_TEMPLATE(BM_Add, Kind) SIZES;      \
    BENCHMARK_TEMPLATE(BM_Change, Kind) SIZES;   \
    BENCHMARK_TEMPLATE(BM_Delete, Kind) SIZES;
RECORD_BENCHMARKS(ChemicalKind)
RECORD_BENCHMARKS(EnvironmentKind)
BENCHMARK(BM_EnvOkToMainWindow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvFirstShow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    return zorv::RunBenchmarks(argc, argv, zorv::FontSubstitutions::None);
}
