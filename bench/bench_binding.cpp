// Timing of the data binding on chemical tables of 100, 10,000 and 100,000 rows: the steps the
// chemical dialogs take (refresh and walk, find by walking, add, edit + update, delete).
// The files live in a temporary folder on the ordinary disk; every change is committed (and
// synced) to the file as in real use.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataBinding.h"
#include "platform/NameCompare.h"
#include "platform/Sqlite.h"

namespace {

using zorv::DataBinding;

const char* const ValueColumns[] = {"W", "TC", "S", "P", "logKOW", "KOC", "KPM", "TH"};

std::string chemicalName(long i)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Chemical %07ld", i);
    return buffer;
}

// A folder holding one chemical table of `rows` rows, removed at the end of the run.
class Table {
public:
    explicit Table(long rows)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        path_ = folder_ + "/dbChem_ZORV.mdb";

        int rc = SQLITE_OK;
        std::string message;
        auto db = zorv::sqlite::open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, message);
        if (!db)
            std::abort();
        zorv::sqlite::exec(db.get(), R"sql(
            CREATE TABLE "Chemicals" ("ChemName" TEXT, "W" REAL, "TC" REAL, "S" REAL, "P" REAL,
                                      "logKOW" REAL, "KOC" REAL, "KPM" REAL, "TH" REAL);
            BEGIN;)sql");
        auto insert = zorv::sqlite::prepare(db.get(), "INSERT INTO Chemicals VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)", rc);
        for (long i = 0; i < rows; ++i) {
            const std::string name = chemicalName(i);
            sqlite3_bind_text(insert.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
            for (int c = 2; c <= 9; ++c)
                sqlite3_bind_double(insert.get(), c, 0.1 * static_cast<double>(i) + c);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(insert.get());
        }
        insert.reset();
        zorv::sqlite::exec(db.get(), "COMMIT");
    }
    ~Table() { std::filesystem::remove_all(folder_); }

    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

void refreshOrDie(DataBinding& db)
{
    if (!db.refresh())
        std::abort();
}

void pointAt(DataBinding& db, const Table& table)
{
    db.setDatabaseName(table.path());
    db.setRecordSource("Chemicals");
    refreshOrDie(db);
}

void moveTo(DataBinding& db, long index)
{
    db.moveFirst();
    for (long i = 0; i < index; ++i)
        db.moveNext();
}

bool setAll(DataBinding& db, const std::string& name, double base)
{
    bool ok = static_cast<bool>(db.setText("ChemName", name));
    for (const char* column : ValueColumns)
        ok = ok && db.setNumber(column, base += 1.0);
    return ok;
}

// Refresh, then walk every row reading its name (the reload of the name list).
void BM_RefreshAndWalk(benchmark::State& state)
{
    const Table table(state.range(0));
    DataBinding db;
    pointAt(db, table);
    for (auto _ : state) {
        refreshOrDie(db);
        std::size_t total = 0;
        for (db.moveFirst(); !db.eof(); db.moveNext())
            total += db.valueAt(0).toText()->size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}

// Refresh, then find a name by walking and comparing ignoring case; the sought name is the last
// row's in another case, so the whole table is walked.
void findBenchmark(benchmark::State& state, const std::string& sought)
{
    const Table table(state.range(0));
    DataBinding db;
    pointAt(db, table);
    for (auto _ : state) {
        refreshOrDie(db);
        bool found = false;
        for (db.moveFirst(); !db.eof(); db.moveNext()) {
            if (zorv::NamesEqualIgnoringCase(*db.valueAt(0).toText(), sought)) {
                found = true;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

void BM_FindByWalk(benchmark::State& state)
{
    std::string sought = chemicalName(state.range(0) - 1);
    for (char& c : sought)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    findBenchmark(state, sought);
}

// The same with a non-ASCII name that is not stored: every comparison lower-cases both texts.
void BM_FindByWalkNonAscii(benchmark::State& state)
{
    findBenchmark(state, "Äthylbenzol");
}

// addNew, nine fields, update. The added row is deleted again outside the timing, so the table
// keeps its size.
void BM_Add(benchmark::State& state)
{
    const long rows = state.range(0);
    const Table table(rows);
    DataBinding db;
    pointAt(db, table);
    for (auto _ : state) {
        if (!db.addNew() || !setAll(db, "Added chemical", 1.0) || !db.update())
            std::abort();
        state.PauseTiming();
        moveTo(db, rows);  // the new row is the last one
        if (!db.deleteCurrent())
            std::abort();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

// edit, nine fields, update on the middle row.
void BM_EditUpdate(benchmark::State& state)
{
    const long rows = state.range(0);
    const Table table(rows);
    DataBinding db;
    pointAt(db, table);
    moveTo(db, rows / 2);
    double base = 0;
    for (auto _ : state) {
        if (!db.edit() || !setAll(db, "Edited chemical", base += 10.0) || !db.update())
            std::abort();
    }
    state.SetComplexityN(rows);
}

// deleteCurrent on the middle row; a row is added again outside the timing.
void BM_Delete(benchmark::State& state)
{
    const long rows = state.range(0);
    const Table table(rows);
    DataBinding db;
    pointAt(db, table);
    for (auto _ : state) {
        state.PauseTiming();
        moveTo(db, rows / 2);
        state.ResumeTiming();
        if (!db.deleteCurrent())
            std::abort();
        state.PauseTiming();
        if (!db.addNew() || !setAll(db, "Refilled chemical", 1.0) || !db.update())
            std::abort();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

#define ZORV_SIZES ->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

BENCHMARK(BM_RefreshAndWalk) ZORV_SIZES;
BENCHMARK(BM_FindByWalk) ZORV_SIZES;
BENCHMARK(BM_FindByWalkNonAscii) ZORV_SIZES;
BENCHMARK(BM_Add) ZORV_SIZES;
BENCHMARK(BM_EditUpdate) ZORV_SIZES;
BENCHMARK(BM_Delete) ZORV_SIZES;

}  // namespace

BENCHMARK_MAIN();
