// Two programs on one database file: a lock of the other one is waited for (and the wait can be
// seen), a lock held too long fails the write and leaves the file as it was, and a new row whose
// name the other one stored meanwhile is refused inside the write itself.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/DataBinding.h"
#include "platform/NameCompare.h"
#include "support/FileFaults.h"
#include "support/TempDb.h"
#include "support/TimeBounds.h"

namespace zorv {
namespace {

using test::OtherProgram;
using test::TempDb;
using test::WallTimeBound;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* Fixture = R"(
CREATE TABLE "Chemicals" ("ChemName" TEXT, "W" REAL);
INSERT INTO "Chemicals" VALUES ('Benzene', 78.11), ('Toluene', 92.14), (17, 1);
)";

// The three writes of the dialogs, each as one step on a refreshed binding.
struct Write {
    const char* what;
    std::function<DbResult(DataBinding&)> run;
    const char* storedAfter;  // the names and molar masses in the file once the write is in
};

std::string stored(const TempDb& file)
{
    std::string text;
    for (const auto& row : file.rows("SELECT ChemName, W FROM Chemicals ORDER BY rowid"))
        text += row[0].toText().value_or("-") + "=" + row[1].toText().value_or("-") + " ";
    return text;
}

const Write Writes[] = {
    {"add",
     [](DataBinding& db) {
         DbResult r = db.addNew();
         if (r)
             r = db.setText("ChemName", "Xylene");
         return r ? db.update() : r;
     },
     "Benzene=78.11 Toluene=92.14 17=1 Xylene=- "},
    {"edit",
     [](DataBinding& db) {
         DbResult r = db.edit();
         if (r)
             r = db.setNumber("W", 1.5);
         return r ? db.update() : r;
     },
     "Benzene=1.5 Toluene=92.14 17=1 "},
    {"delete", [](DataBinding& db) { return db.deleteCurrent(); }, "Toluene=92.14 17=1 "},
};

DataBinding& open(DataBinding& db, const TempDb& file)
{
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    EXPECT_TRUE(db.refresh());
    return db;
}

// Another program reading (a database browser with an open read transaction): every write waits
// for it, by default longer than the 400 ms here; let go within the wait, the write goes through.
TEST(DataBindingContention, AReadLockLetGoWithinTheWaitLetsEveryWriteThrough)
{
    for (const Write& w : Writes) {
        SCOPED_TRACE(w.what);
        TempDb file(Fixture);
        DataBinding db;
        open(db, file);
        OtherProgram reader(file.path(), "BEGIN; SELECT count(*) FROM Chemicals;");
        ASSERT_TRUE(reader.ok());
        const auto start = Clock::now();
        int calls = 0;
        int callsAfterRelease = 0;
        bool released = false;
        db.setLockWaitHook([&] {
            if (released)
                ++callsAfterRelease;
            ++calls;
            if (!released && Clock::now() - start >= milliseconds(400)) {
                reader.release();
                released = true;
            }
        });
        const DbResult r = w.run(db);
        const auto waited = Clock::now() - start;
        EXPECT_TRUE(r) << toString(r.error) << " " << r.message;
        EXPECT_TRUE(released);
        EXPECT_GE(waited, milliseconds(400));
        EXPECT_GT(calls, 1) << "the hook runs while the write waits";
        // Once the lock is gone the next try goes through: no further pause, however slow the
        // machine.
        EXPECT_EQ(callsAfterRelease, 0);
        EXPECT_EQ(stored(file), w.storedAfter);
    }
}

TEST(DataBindingContention, AReadLockHeldLongerThanTheWaitFailsTheWriteAndChangesNothing)
{
    for (const Write& w : Writes) {
        SCOPED_TRACE(w.what);
        TempDb file(Fixture);
        const std::string before = file.bytes();
        DataBinding db;
        open(db, file);
        db.setLockTimeout(milliseconds(250));
        OtherProgram reader(file.path(), "BEGIN; SELECT count(*) FROM Chemicals;");
        ASSERT_TRUE(reader.ok());
        const auto start = Clock::now();
        const DbResult r = w.run(db);
        const auto waited = Clock::now() - start;
        EXPECT_EQ(r.error, DbError::Locked) << r.message;
        EXPECT_GE(waited, milliseconds(250));
        // The wait ends after the timeout set (in a plain build, well before the default one).
        EXPECT_LT(waited, WallTimeBound(milliseconds(2000)));
        reader.release();
        EXPECT_EQ(file.bytes(), before);
        EXPECT_EQ(db.rowCount(), 3);
        EXPECT_EQ(db.value("ChemName").toText(), "Benzene");
        EXPECT_EQ(db.value("W").toDouble(), 78.11);
    }
}

// Two bindings, as two copies of the program, each adding a name after its own refresh: the
// second sees the first's row inside its write transaction and writes nothing.
TEST(DataBindingContention, ANameStoredMeanwhileByAnotherBindingIsRefused)
{
    struct Case {
        const char* first;
        const char* second;
        bool refused;
    };
    const Case cases[] = {
        {"Xylene", "Xylene", true},
        {"Xylene", "XYLENE", true},
        {"\xC3\x84thanol", "\xC3\xA4THANOL", true},  // compared as the look-ups compare names
        {"Xylene", "Xylene ", false},                 // nothing trimmed
        {"Xylene", "Xylol", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        TempDb file(Fixture);
        DataBinding one;
        DataBinding two;
        open(one, file);
        open(two, file);
        for (auto [db, name] : {std::pair{&one, c.first}, std::pair{&two, c.second}}) {
            ASSERT_TRUE(db->addNew());
            ASSERT_TRUE(db->setText("ChemName", name));
            ASSERT_TRUE(db->setNumber("W", db == &one ? 1.0 : 2.0));
            ASSERT_TRUE(db->requireUniqueText("ChemName", NamesEqualIgnoringCase));
        }
        EXPECT_TRUE(one.update());
        const std::string afterFirst = file.bytes();
        const DbResult second = two.update();
        if (c.refused) {
            EXPECT_EQ(second.error, DbError::Duplicate) << second.message;
            EXPECT_EQ(file.bytes(), afterFirst);
            EXPECT_EQ(two.rowCount(), 3) << "the refused row is not held either";
            EXPECT_EQ(file.rows("SELECT count(*) FROM Chemicals")[0][0].toDouble(), 4.0);
        } else {
            EXPECT_TRUE(second) << second.message;
            EXPECT_EQ(file.rows("SELECT count(*) FROM Chemicals")[0][0].toDouble(), 5.0);
        }
    }
}

// The rule looks at every stored row's text: a number stored as a name counts by its text, and
// without the rule a binding adds what it is given.
TEST(DataBindingContention, TheUniqueRuleReadsEveryStoredName)
{
    TempDb file(Fixture);
    DataBinding db;
    open(db, file);
    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("ChemName", "17"));
    ASSERT_TRUE(db.requireUniqueText("ChemName", NamesEqualIgnoringCase));
    EXPECT_EQ(db.update().error, DbError::Duplicate);

    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("ChemName", "Benzene"));
    EXPECT_TRUE(db.update()) << "no rule asked for";
    EXPECT_EQ(db.rowCount(), 4);

    EXPECT_EQ(db.requireUniqueText("ChemName", NamesEqualIgnoringCase).error, DbError::NotEditing);
    ASSERT_TRUE(db.addNew());
    EXPECT_EQ(db.requireUniqueText("Nope", NamesEqualIgnoringCase).error, DbError::NoSuchColumn);
}

}  // namespace
}  // namespace zorv
