// Every way the data binding can fail is reported as a value, and leaves the file as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/DataBinding.h"
#include "platform/Sqlite.h"
#include "support/TempDb.h"
#include "support/TimeBounds.h"

namespace zorv {
namespace {

using test::TempDb;
using test::TempFolder;

constexpr const char* Fixture = R"(
CREATE TABLE "Chemicals" ("ChemName" TEXT, "W" REAL, "TC" REAL);
INSERT INTO "Chemicals" VALUES ('Benzene', 78.11, 25), ('Toluene', 92.14, 25);
CREATE TABLE "Keyed" ("Name" TEXT PRIMARY KEY, "W" REAL) WITHOUT ROWID;
)";

// The three writes a dialog makes, each on a fresh position; all must fail with `expected`.
void expectEveryWriteFails(DataBinding& db, DbError expected)
{
    db.moveFirst();
    DbResult r = db.addNew();
    if (r) {
        ASSERT_TRUE(db.setText("ChemName", "New"));
        r = db.update();
    }
    EXPECT_EQ(r.error, expected) << "add: " << toString(r.error) << " " << r.message;

    db.moveFirst();
    r = db.edit();
    if (r) {
        ASSERT_TRUE(db.setNumber("W", 1.0));
        r = db.update();
    }
    EXPECT_EQ(r.error, expected) << "edit: " << toString(r.error) << " " << r.message;

    db.moveFirst();
    r = db.deleteCurrent();
    EXPECT_EQ(r.error, expected) << "delete: " << toString(r.error) << " " << r.message;
}

// An open connection holding a lock on the file until it goes.
class OtherConnection {
public:
    OtherConnection(const std::string& path, const char* sql)
    {
        int rc = SQLITE_OK;
        std::string message;
        db_ = sqlite::open(path, SQLITE_OPEN_READWRITE, rc, message);
        EXPECT_TRUE(db_) << message;
        if (db_) {
            EXPECT_EQ(sqlite::exec(db_.get(), sql), SQLITE_OK) << sqlite3_errmsg(db_.get());
        }
    }
    ~OtherConnection()
    {
        if (db_)
            sqlite::exec(db_.get(), "ROLLBACK");
    }

private:
    sqlite::Connection db_;
};

struct OpenFailure {
    const char* what;
    std::function<std::string(const TempFolder&)> makeFile;  // returns the path to open
    const char* table;
    DbError expected;
};

TEST(DataBindingFailure, RefreshFailuresAreReportedAndTouchNothing)
{
    const OpenFailure cases[] = {
        {"missing file", [](const TempFolder& f) { return f.filePath("absent.mdb"); }, "Chemicals",
         DbError::FileMissing},
        {"text file",
         [](const TempFolder& f) {
             const std::string path = f.filePath("notes.mdb");
             EXPECT_TRUE(test::writeFileBytes(path, "ChemName;W\nBenzene;78.11\n" + std::string(4096, 'x')));
             return path;
         },
         "Chemicals", DbError::NotADatabase},
        {"missing table",
         [](const TempFolder& f) {
             const std::string path = f.filePath("db.mdb");
             EXPECT_EQ(test::createDatabase(path, Fixture), "");
             return path;
         },
         "Chemical", DbError::NoSuchTable},
        {"table without rowid",
         [](const TempFolder& f) {
             const std::string path = f.filePath("db.mdb");
             EXPECT_EQ(test::createDatabase(path, Fixture), "");
             return path;
         },
         "Keyed", DbError::Unsupported},
        {"a folder",
         [](const TempFolder& f) {
             const std::string path = f.filePath("folder.mdb");
             std::filesystem::create_directory(path);
             return path;
         },
         "Chemicals", DbError::CannotOpen},
        {"no database name", [](const TempFolder&) { return std::string(); }, "Chemicals", DbError::NotConfigured},
    };
    for (const OpenFailure& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(folder.isValid());
        const std::string path = c.makeFile(folder);
        const bool existed = !path.empty() && std::filesystem::exists(path);
        const std::string before = existed ? test::readFileBytes(path) : std::string();

        DataBinding db;
        db.setDatabaseName(path);
        db.setRecordSource(c.table);
        const DbResult r = db.refresh();
        EXPECT_EQ(r.error, c.expected) << c.what << ": " << toString(r.error) << " " << r.message;
        EXPECT_FALSE(r.message.empty()) << c.what;
        EXPECT_FALSE(db.isOpen()) << c.what;
        EXPECT_TRUE(db.eof()) << c.what;
        EXPECT_TRUE(db.valueAt(0).isAbsent()) << c.what;
        expectEveryWriteFails(db, DbError::NotOpen);

        if (existed) {
            EXPECT_EQ(test::readFileBytes(path), before) << c.what;
        } else if (!path.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path)) << c.what << ": the file was created";
        }
        // Nothing left beside the file either (no journal, no new database).
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
            ++entries;
        EXPECT_EQ(entries, existed ? 1u : 0u) << c.what;
    }
}

TEST(DataBindingFailure, ReadOnlyFlagRefusesEveryWrite)
{
    TempDb file(Fixture);
    const std::string before = file.bytes();
    DataBinding db;
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    db.setReadOnly(true);
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(db.rowCount(), 2);
    EXPECT_EQ(db.valueAt(0).toText(), "Benzene");

    expectEveryWriteFails(db, DbError::ReadOnly);
    EXPECT_EQ(file.bytes(), before);
    EXPECT_EQ(db.rowCount(), 2);
}

TEST(DataBindingFailure, ExclusiveLockOfAnotherConnectionFailsTheRefreshAfterTheLockTimeout)
{
    TempDb file(Fixture);
    const std::string before = file.bytes();
    {
        OtherConnection other(file.path(), "BEGIN EXCLUSIVE; UPDATE Chemicals SET W = 0;");
        DataBinding db;
        db.setDatabaseName(file.path());
        db.setRecordSource("Chemicals");
        db.setLockTimeout(std::chrono::milliseconds(300));
        const auto start = std::chrono::steady_clock::now();
        const DbResult r = db.refresh();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.error, DbError::Locked) << r.message;
        EXPECT_GE(waited, std::chrono::milliseconds(300)) << "the lock is waited for";
        EXPECT_LT(waited, test::WallTimeBound(std::chrono::seconds(2))) << "the wait ends, it never hangs";
        expectEveryWriteFails(db, DbError::NotOpen);
    }
    EXPECT_EQ(file.bytes(), before);
}

TEST(DataBindingFailure, WriteTransactionOfAnotherConnectionFailsEveryWrite)
{
    TempDb file(Fixture);
    const std::string before = file.bytes();
    DataBinding db;
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    ASSERT_TRUE(db.refresh());
    db.setLockTimeout(std::chrono::milliseconds(100));  // the lock outlasts every wait here
    {
        // A pending write: others may still read, nobody else may write.
        OtherConnection other(file.path(), "BEGIN IMMEDIATE; UPDATE Chemicals SET TC = 30;");
        ASSERT_TRUE(db.refresh()) << "reading is still allowed";
        expectEveryWriteFails(db, DbError::Locked);
        EXPECT_EQ(db.rowCount(), 2);
        EXPECT_EQ(db.value("W").toDouble(), 78.11);
    }
    EXPECT_EQ(file.bytes(), before);

    // Once the other connection has gone, the same binding writes again.
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNumber("W", 78.0));
    EXPECT_TRUE(db.update());
    EXPECT_EQ(file.rows("SELECT W FROM Chemicals ORDER BY rowid")[0][0].toDouble(), 78.0);
}

TEST(DataBindingFailure, RowDeletedByAnotherProgramSinceTheRefresh)
{
    TempDb file(Fixture);
    DataBinding db;
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    ASSERT_TRUE(db.refresh());
    ASSERT_EQ(file.exec("DELETE FROM Chemicals WHERE ChemName = 'Benzene'"), "");
    const std::string before = file.bytes();

    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNumber("W", 1.0));
    EXPECT_EQ(db.update().error, DbError::RowGone);
    EXPECT_EQ(db.deleteCurrent().error, DbError::RowGone);
    EXPECT_EQ(file.bytes(), before);
    EXPECT_EQ(db.rowCount(), 2) << "the rows held are still those of the last refresh";
}

TEST(DataBindingFailure, FileRemovedAfterTheRefreshIsSeenAtTheNextRefresh)
{
    TempDb file(Fixture);
    DataBinding db;
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    ASSERT_TRUE(db.refresh());
    std::filesystem::remove(file.path());
    EXPECT_EQ(db.refresh().error, DbError::FileMissing);
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

// A damaged file is read as far as it goes: the rows before the damage are held, in table order,
// the damage is reported beside them, and nothing is written into the file.
TEST(DataBindingFailure, DamagedFileHoldsTheRowsBeforeTheDamageAndRefusesWrites)
{
    std::string sql = "CREATE TABLE \"Chemicals\" (\"ChemName\" TEXT, \"W\" REAL);\n";
    for (int i = 1; i <= 3000; ++i)
        sql += "INSERT INTO Chemicals VALUES ('Chemical " + std::to_string(i) + "', " + std::to_string(i) + ");\n";
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> spoil;  // the whole file's bytes -> the damaged ones
    };
    const Case cases[] = {
        {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"a page in the middle overwritten",
         [](const std::string& b) {
             std::string out = b;
             const std::size_t page = 4096;
             const std::size_t middle = (b.size() / page / 2) * page;
             for (std::size_t i = 0; i < page; ++i)
                 out[middle + i] = static_cast<char>(0xA5);
             return out;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDb file(sql);
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(test::writeFileBytes(file.path(), c.spoil(file.bytes())));
        const std::string before = file.bytes();

        DataBinding db;
        db.setDatabaseName(file.path());
        db.setRecordSource("Chemicals");
        const DbResult r = db.refresh();
        ASSERT_TRUE(r) << toString(r.error) << " " << r.message;
        EXPECT_EQ(db.readDamage().error, DbError::NotADatabase) << db.readDamage().message;
        EXPECT_GT(db.rowCount(), 500);
        EXPECT_LT(db.rowCount(), 3000);
        int n = 0;
        for (db.moveFirst(); !db.eof(); db.moveNext()) {
            ++n;
            ASSERT_EQ(db.valueAt(0).toText(), "Chemical " + std::to_string(n));
            ASSERT_EQ(db.value("W").toDouble(), n);
        }
        EXPECT_EQ(n, db.rowCount());
        expectEveryWriteFails(db, DbError::NotADatabase);
        EXPECT_EQ(file.bytes(), before);
        EXPECT_FALSE(std::filesystem::exists(file.path() + "-journal"));

        // The next refresh reads it again; a whole file reads without damage.
        ASSERT_TRUE(db.refresh());
        EXPECT_FALSE(db.readDamage().ok());
        TempDb whole(sql);
        db.setDatabaseName(whole.path());
        ASSERT_TRUE(db.refresh());
        EXPECT_TRUE(db.readDamage().ok());
        EXPECT_EQ(db.rowCount(), 3000);
    }
}

}  // namespace
}  // namespace zorv
