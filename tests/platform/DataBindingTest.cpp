// Walking, reading and writing through the data binding on fixture databases made from SQL.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/DataBinding.h"
#include "support/TempDb.h"

namespace zorv {
namespace {

using test::TempDb;

constexpr const char* ChemicalsSchema = R"(
CREATE TABLE "Chemicals" ("ChemName" TEXT, "W" REAL, "TC" REAL, "S" REAL, "P" REAL,
                          "logKOW" REAL, "KOC" REAL, "KPM" REAL, "TH" REAL);
)";

std::string chemicals(const std::string& rows)
{
    return std::string(ChemicalsSchema) + rows;
}

// Opens a binding on the fixture's table and refreshes it; fails the test when that fails.
void open(DataBinding& db, const TempDb& file, const std::string& table = "Chemicals")
{
    db.setDatabaseName(file.path());
    db.setRecordSource(table);
    const DbResult r = db.refresh();
    ASSERT_TRUE(r.ok()) << toString(r.error) << ": " << r.message;
}

// The names of every row, walking from the first row to the end.
std::vector<std::string> walkNames(DataBinding& db)
{
    std::vector<std::string> names;
    for (db.moveFirst(); !db.eof(); db.moveNext())
        names.push_back(db.valueAt(0).toText().value_or("<null>"));
    return names;
}

// The names in rowid order, read by a connection of its own.
std::vector<std::string> namesInFile(const TempDb& file)
{
    std::vector<std::string> names;
    for (const auto& row : file.rows(R"(SELECT "ChemName" FROM "Chemicals" ORDER BY rowid)"))
        names.push_back(row[0].toText().value_or("<null>"));
    return names;
}

DbResult addChemical(DataBinding& db, const std::string& name, double w)
{
    if (DbResult r = db.addNew(); !r)
        return r;
    if (DbResult r = db.setText("ChemName", name); !r)
        return r;
    if (DbResult r = db.setNumber("W", w); !r)
        return r;
    return db.update();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DataBindingWalk, FollowsRowidOrderNotInsertionOrder)
{
    // Rows inserted out of rowid order, then a gap from a deletion and rows added on both sides.
    TempDb file(chemicals(R"(
        INSERT INTO Chemicals (rowid, ChemName) VALUES (5, 'five'), (2, 'two'), (9, 'nine'), (7, 'seven');
        DELETE FROM Chemicals WHERE rowid = 7;
    )"));
    DataBinding db;
    open(db, file);
    EXPECT_EQ(walkNames(db), (std::vector<std::string>{"two", "five", "nine"}));
    EXPECT_EQ(db.rowCount(), 3);

    // Another program puts a row before all others; a refresh shows it first.
    ASSERT_EQ(file.exec("INSERT INTO Chemicals (rowid, ChemName) VALUES (1, 'one')"), "");
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(walkNames(db), (std::vector<std::string>{"one", "two", "five", "nine"}));
}

TEST(DataBindingWalk, OwnDeletesAndInsertsKeepTheWalkEqualToTheFile)
{
    TempDb file(chemicals(R"(
        INSERT INTO Chemicals (ChemName) VALUES ('a'), ('b'), ('c'), ('d');
    )"));
    DataBinding db;
    open(db, file);

    db.moveFirst();
    db.moveNext();  // on b
    ASSERT_TRUE(db.deleteCurrent());
    EXPECT_FALSE(db.hasCurrentRow());
    EXPECT_TRUE(db.valueAt(0).isAbsent());
    db.moveNext();  // the row that followed the deleted one
    EXPECT_EQ(db.valueAt(0).toText(), "c");

    ASSERT_TRUE(addChemical(db, "e", 1.0));
    EXPECT_EQ(db.valueAt(0).toText(), "c") << "adding a row does not move the binding";
    db.moveFirst();
    ASSERT_TRUE(db.deleteCurrent());  // a
    ASSERT_TRUE(addChemical(db, "f", 2.0));

    const std::vector<std::string> expected{"c", "d", "e", "f"};
    EXPECT_EQ(walkNames(db), expected) << "rows held in memory";
    EXPECT_EQ(namesInFile(file), expected) << "rows in the file";
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(walkNames(db), expected) << "rows after a refresh";
}

TEST(DataBindingWalk, DeletingTheLastRowEndsTheWalk)
{
    TempDb file(chemicals("INSERT INTO Chemicals (ChemName) VALUES ('only');"));
    DataBinding db;
    open(db, file);
    ASSERT_TRUE(db.deleteCurrent());
    EXPECT_TRUE(db.eof());
    EXPECT_EQ(db.rowCount(), 0);
    db.moveNext();
    EXPECT_TRUE(db.eof());
    EXPECT_TRUE(namesInFile(file).empty());
}

TEST(DataBindingWalk, EmptyTableStandsOnNoRow)
{
    TempDb file(ChemicalsSchema);
    DataBinding db;
    open(db, file);
    EXPECT_EQ(db.rowCount(), 0);
    EXPECT_TRUE(db.eof());
    EXPECT_TRUE(db.bof());
    EXPECT_TRUE(db.valueAt(0).isAbsent());
    EXPECT_EQ(db.edit().error, DbError::NoCurrentRow);
    EXPECT_EQ(db.deleteCurrent().error, DbError::NoCurrentRow);

    ASSERT_TRUE(addChemical(db, "first", 1.0));
    EXPECT_EQ(db.rowCount(), 1);
    EXPECT_FALSE(db.bof());
    db.moveFirst();
    EXPECT_EQ(db.valueAt(0).toText(), "first");
}

TEST(DataBindingRead, ByNameAndByPositionZero)
{
    TempDb file(chemicals(R"(
        INSERT INTO Chemicals VALUES ('Benzene', 78.11, 25, 1780, 12700, 2.13, 61.7, 0.62, 384);
    )"));
    DataBinding db;
    open(db, file);

    EXPECT_EQ(db.columnNames(),
              (std::vector<std::string>{"ChemName", "W", "TC", "S", "P", "logKOW", "KOC", "KPM", "TH"}));
    EXPECT_EQ(db.valueAt(0).toText(), "Benzene");
    EXPECT_EQ(db.value("ChemName"), db.valueAt(0));
    EXPECT_EQ(db.value("W").toDouble(), 78.11);
    EXPECT_EQ(db.value("logKOW").toDouble(), 2.13);
    EXPECT_EQ(db.valueAt(8).toDouble(), 384.0);
    EXPECT_EQ(db.value("kow").kind(), DbValue::Kind::Absent) << "no prefix match";
    EXPECT_EQ(db.value("LOGKOW").toDouble(), 2.13) << "column names ignore case, as in SQL";

    struct Case {
        const char* what;
        DbValue value;
    };
    const Case absent[] = {
        {"unknown column", db.value("Koc2")},
        {"empty column name", db.value("")},
        {"position past the last column", db.valueAt(9)},
        {"negative position", db.valueAt(-1)},
    };
    for (const Case& c : absent)
        EXPECT_TRUE(c.value.isAbsent()) << c.what;

    db.moveNext();
    EXPECT_TRUE(db.eof());
    EXPECT_TRUE(db.value("ChemName").isAbsent()) << "past the last row";
}

TEST(DataBindingRead, NullTextAndNumberAreTold)
{
    // Values as another program might leave them: NULL, a number typed as text, an integer.
    TempDb file(chemicals(R"(
        CREATE TABLE Loose (Name, Value);
        INSERT INTO Loose VALUES (NULL, '0,5'), (42, 7), ('x', x'00ff');
    )"));
    DataBinding db;
    open(db, file, "Loose");

    EXPECT_TRUE(db.valueAt(0).isNull());
    EXPECT_FALSE(db.valueAt(0).isAbsent());
    EXPECT_FALSE(db.valueAt(0).toText());
    EXPECT_FALSE(db.valueAt(0).toDouble());
    EXPECT_EQ(db.value("Value").kind(), DbValue::Kind::Text);
    EXPECT_FALSE(db.value("Value").toDouble()) << "a text is not read as a number";
    EXPECT_EQ(db.value("Value").toText(), "0,5");

    db.moveNext();
    EXPECT_EQ(db.valueAt(0).kind(), DbValue::Kind::Integer);
    EXPECT_EQ(db.valueAt(0).toText(), "42");
    EXPECT_EQ(db.value("Value").toDouble(), 7.0);

    db.moveNext();
    EXPECT_EQ(db.value("Value").kind(), DbValue::Kind::Blob);
    EXPECT_EQ(db.value("Value").toText(), std::string("\0\xff", 2));
}

TEST(DataBindingValues, DoublesComeBackBitForBit)
{
    const double values[] = {
        0.1, 1e-38, 3.4e38, 12345678901234.5, 1.0 / 3.0, -2.5e-300, 4.9406564584124654e-324,
        100.0, -0.5, 1.7976931348623157e308, 2.13, 61.7, 0.0,
    };
    TempDb file(ChemicalsSchema);
    DataBinding db;
    open(db, file);
    for (double v : values)
        ASSERT_TRUE(addChemical(db, std::to_string(v), v)) << v;

    // Through the binding after a refresh, and as stored, by a connection of its own.
    ASSERT_TRUE(db.refresh());
    db.moveFirst();
    const auto stored = file.rows(R"(SELECT typeof("W"), "W" FROM "Chemicals" ORDER BY rowid)");
    ASSERT_EQ(stored.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i, db.moveNext()) {
        const auto read = db.value("W").toDouble();
        ASSERT_TRUE(read) << values[i];
        EXPECT_TRUE(sameBits(*read, values[i])) << "wrote " << values[i] << ", read " << *read;
        EXPECT_EQ(stored[i][0].toText(), "real") << values[i];
        EXPECT_TRUE(sameBits(*stored[i][1].toDouble(), values[i])) << values[i];
    }

    // The same through edit + update of an existing row.
    db.moveFirst();
    for (double v : values) {
        ASSERT_TRUE(db.edit());
        ASSERT_TRUE(db.setNumber("KOC", v));
        ASSERT_TRUE(db.update());
        ASSERT_TRUE(db.refresh());
        EXPECT_TRUE(sameBits(*db.value("KOC").toDouble(), v)) << v;
    }
}

TEST(DataBindingValues, NaNIsRefusedNotStoredAsNull)
{
    TempDb file(chemicals("INSERT INTO Chemicals (ChemName, W) VALUES ('a', 1.5);"));
    DataBinding db;
    open(db, file);
    ASSERT_TRUE(db.edit());
    EXPECT_EQ(db.setNumber("W", std::numeric_limits<double>::quiet_NaN()).error, DbError::InvalidValue);
    ASSERT_TRUE(db.update());
    EXPECT_EQ(file.rows("SELECT W FROM Chemicals")[0][0].toDouble(), 1.5);
}

TEST(DataBindingValues, NamesAreStoredAndReadLikeAnyOther)
{
    const std::string names[] = {
        "O'Brien's \"best\"",
        "100% pure_grade",
        "a%b_c\\d",
        "Äthylbenzol ß",
        "μ-Chlor-λ-öl",
        "'; DROP TABLE Chemicals; --",
        "  padded  ",
        "",
        "line\r\nbreak",
    };
    TempDb file(ChemicalsSchema);
    DataBinding db;
    open(db, file);
    for (const std::string& name : names)
        ASSERT_TRUE(addChemical(db, name, 1.0)) << name;

    const std::vector<std::string> expected(std::begin(names), std::end(names));
    EXPECT_EQ(namesInFile(file), expected);
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(walkNames(db), expected);
}

TEST(DataBindingNames, ColumnsAndTablesThatNeedQuoting)
{
    TempDb file(R"sql(
        CREATE TABLE "Env" ("EnvName" TEXT, "A" REAL, "VF_1" REAL, "DEN(2)" REAL, "DEN(5)" REAL);
        INSERT INTO "Env" VALUES ('Meadow', 10000, 0.2, 1000, 1100);
        CREATE TABLE "we""ird; table" ("na""me" TEXT, "val ue" REAL);
        INSERT INTO "we""ird; table" VALUES ('x', 1.25);
    )sql");
    DataBinding db;
    open(db, file, "Env");
    EXPECT_EQ(db.value("DEN(2)").toDouble(), 1000.0);
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNumber("DEN(5)", 1234.5));
    ASSERT_TRUE(db.setNumber("VF_1", 0.25));
    ASSERT_TRUE(db.update());
    const auto row = file.rows(R"sql(SELECT "DEN(2)", "DEN(5)", "VF_1" FROM "Env")sql");
    EXPECT_EQ(row[0][0].toDouble(), 1000.0);
    EXPECT_EQ(row[0][1].toDouble(), 1234.5);
    EXPECT_EQ(row[0][2].toDouble(), 0.25);

    open(db, file, "we\"ird; table");
    EXPECT_EQ(db.value("na\"me").toText(), "x");
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNumber("val ue", 2.5));
    ASSERT_TRUE(db.update());
    EXPECT_EQ(file.rows(R"(SELECT "val ue" FROM "we""ird; table")")[0][0].toDouble(), 2.5);
}

TEST(DataBindingNames, MaliciousNamesAreRefusedNotRun)
{
    TempDb file(chemicals(R"(
        INSERT INTO Chemicals (ChemName, W) VALUES ('Benzene', 78.11), ('Toluene', 92.14);
        CREATE TABLE Victim (x);
        INSERT INTO Victim VALUES (1);
    )"));
    const std::string before = file.bytes();

    const std::string sources[] = {
        "Chemicals; DROP TABLE Victim",
        "Chemicals\"; DROP TABLE \"Victim",
        "Victim\" WHERE 0; --",
        "Chemicals WHERE 1=0",
        "(SELECT * FROM Victim)",
        "sqlite_schema",
        std::string("Chemicals\0; DROP TABLE Victim", 29),
    };
    for (const std::string& source : sources) {
        DataBinding db;
        db.setDatabaseName(file.path());
        db.setRecordSource(source);
        const DbResult r = db.refresh();
        EXPECT_EQ(r.error, DbError::NoSuchTable) << source << ": " << r.message;
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.rowCount(), 0);
    }

    DataBinding db;
    open(db, file);
    const std::string columns[] = {
        "W\" = 0; DROP TABLE Victim; --",
        "W = 0, TC",
        "\"W\"",
        "rowid",
    };
    for (const std::string& column : columns) {
        EXPECT_TRUE(db.value(column).isAbsent()) << column;
        ASSERT_TRUE(db.edit());
        EXPECT_EQ(db.setNumber(column, 0).error, DbError::NoSuchColumn) << column;
        EXPECT_EQ(db.setText(column, "x").error, DbError::NoSuchColumn) << column;
        EXPECT_TRUE(db.update()) << "nothing was set, so nothing is written";
    }
    EXPECT_EQ(file.bytes(), before);
    EXPECT_EQ(file.rows("SELECT count(*) FROM Victim")[0][0].toDouble(), 1.0);
}

TEST(DataBindingChange, EditChangesOnlyTheCurrentRowAndStaysOnIt)
{
    TempDb file(chemicals(R"(
        INSERT INTO Chemicals (ChemName, W, TC) VALUES ('benzene', 78.11, 25), ('toluene', 92.14, 25);
    )"));
    DataBinding db;
    open(db, file);
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setText("ChemName", "Benzene"));
    ASSERT_TRUE(db.setNumber("TC", 20));
    ASSERT_TRUE(db.update());
    EXPECT_EQ(db.valueAt(0).toText(), "Benzene");
    EXPECT_EQ(db.value("TC").toDouble(), 20.0);
    EXPECT_EQ(db.value("W").toDouble(), 78.11) << "fields not set keep their value";

    const auto rows = file.rows("SELECT ChemName, W, TC FROM Chemicals ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toText(), "Benzene");
    EXPECT_EQ(rows[0][2].toDouble(), 20.0);
    EXPECT_EQ(rows[1][0].toText(), "toluene");
    EXPECT_EQ(rows[1][2].toDouble(), 25.0);
}

TEST(DataBindingChange, SetNullAndNumberWrittenIntoTextColumn)
{
    TempDb file(chemicals("INSERT INTO Chemicals (ChemName, W) VALUES ('a', 1.5);"));
    DataBinding db;
    open(db, file);
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNull("W"));
    ASSERT_TRUE(db.update());
    EXPECT_TRUE(db.value("W").isNull());
    EXPECT_TRUE(file.rows("SELECT W FROM Chemicals")[0][0].isNull());
}

TEST(DataBindingChange, OutOfSequenceCallsAreRefused)
{
    TempDb file(chemicals("INSERT INTO Chemicals (ChemName, W) VALUES ('a', 1.5);"));
    const std::string before = file.bytes();
    DataBinding db;
    open(db, file);

    EXPECT_EQ(db.setNumber("W", 2).error, DbError::NotEditing);
    EXPECT_EQ(db.update().error, DbError::NotEditing);

    // Moving drops a pending change; the update that follows has nothing to write.
    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setNumber("W", 2));
    db.moveFirst();
    EXPECT_FALSE(db.isEditing());
    EXPECT_EQ(db.update().error, DbError::NotEditing);

    // So does a refresh, and cancelUpdate().
    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("ChemName", "b"));
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(db.update().error, DbError::NotEditing);
    ASSERT_TRUE(db.addNew());
    db.cancelUpdate();
    EXPECT_EQ(db.update().error, DbError::NotEditing);

    EXPECT_EQ(file.bytes(), before);
    EXPECT_EQ(db.rowCount(), 1);
}

TEST(DataBindingChange, FailedUpdateLeavesTheRowAsItWas)
{
    // The trigger writes to a log table and then fails the statement without undoing that
    // write itself (RAISE(FAIL)): only the binding's rollback can put the file back.
    TempDb file(chemicals(R"(
        CREATE TABLE Log (what TEXT);
        CREATE TRIGGER NoNegativeHalfLife AFTER UPDATE ON Chemicals WHEN NEW.TH < 0
        BEGIN
            INSERT INTO Log VALUES ('changed ' || OLD.ChemName);
            SELECT RAISE(FAIL, 'half-life must not be negative');
        END;
        CREATE TRIGGER NoNegativeOnAdd AFTER INSERT ON Chemicals WHEN NEW.TH < 0
        BEGIN
            INSERT INTO Log VALUES ('added ' || NEW.ChemName);
            SELECT RAISE(FAIL, 'half-life must not be negative');
        END;
        INSERT INTO Chemicals (ChemName, W, TH) VALUES ('Benzene', 78.11, 384);
    )"));
    const std::string before = file.bytes();
    DataBinding db;
    open(db, file);

    ASSERT_TRUE(db.edit());
    ASSERT_TRUE(db.setText("ChemName", "Changed"));
    ASSERT_TRUE(db.setNumber("W", 1.0));
    ASSERT_TRUE(db.setNumber("TH", -1.0));
    const DbResult edited = db.update();
    EXPECT_EQ(edited.error, DbError::Constraint) << edited.message;
    EXPECT_FALSE(db.isEditing());
    EXPECT_EQ(db.valueAt(0).toText(), "Benzene") << "the row in memory is unchanged";
    EXPECT_EQ(db.value("W").toDouble(), 78.11);

    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("ChemName", "Bad"));
    ASSERT_TRUE(db.setNumber("TH", -5.0));
    EXPECT_EQ(db.update().error, DbError::Constraint);
    EXPECT_EQ(db.rowCount(), 1);

    EXPECT_EQ(file.bytes(), before);
    EXPECT_TRUE(file.rows("SELECT * FROM Log").empty());
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(walkNames(db), std::vector<std::string>{"Benzene"});
}

TEST(DataBindingChange, StoredValuesAreWhatTheTableMakesOfThem)
{
    // A default and column affinity apply to what is written; the row held in memory shows
    // what the file holds, not what was handed over.
    TempDb file(R"(CREATE TABLE T (Name TEXT, Num REAL, Dflt REAL DEFAULT 2.5);)");
    DataBinding db;
    open(db, file, "T");
    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("Name", "n"));
    ASSERT_TRUE(db.setText("Num", "1.5"));
    ASSERT_TRUE(db.update());
    db.moveFirst();
    EXPECT_EQ(db.value("Num").kind(), DbValue::Kind::Real);
    EXPECT_EQ(db.value("Num").toDouble(), 1.5);
    EXPECT_EQ(db.value("Dflt").toDouble(), 2.5);
}

TEST(DataBindingChange, RefreshSeesWhatOthersWrote)
{
    TempDb file(chemicals("INSERT INTO Chemicals (ChemName, W) VALUES ('a', 1);"));
    DataBinding db;
    open(db, file);
    ASSERT_EQ(file.exec("UPDATE Chemicals SET W = 2; INSERT INTO Chemicals (ChemName) VALUES ('b');"), "");
    EXPECT_EQ(db.value("W").toDouble(), 1.0) << "rows are those of the last refresh";
    ASSERT_TRUE(db.refresh());
    EXPECT_EQ(db.value("W").toDouble(), 2.0);
    EXPECT_EQ(walkNames(db), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace zorv
