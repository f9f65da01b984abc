// The record-table layer over the binding, on the chemical schema: finding by name ignoring case,
// exact positioning, comparing typed values with the stored row, and the three writes, each one
// transaction that leaves the file as it was when it fails.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChemicalFixture.h"
#include "chemical/ChemicalSchema.h"
#include "core/RecordTable.h"

namespace zorv::test {
namespace {

class RecordTableTest : public ::testing::Test {
public:
    void open(const std::string& rows = ThreeChemicals)
    {
        db = std::make_unique<TempDb>(std::string(ChemicalsTable) + rows);
        ASSERT_TRUE(db->ok());
        path = db->path();
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const auto& row : db->rows("SELECT ChemName FROM Chemicals ORDER BY rowid"))
            out.push_back(row.at(0).toText().value_or("<null>"));
        return out;
    }

    std::unique_ptr<TempDb> db;
    std::string path;
    DataBinding binding;
    RecordTable table{binding, ChemicalSchema(), path};
};

TEST_F(RecordTableTest, FindComparesWholeNamesIgnoringCase)
{
    open(std::string(ThreeChemicals)
         + "INSERT INTO Chemicals VALUES ('benzene', 1, 1, 1, 1, 1, 1, 1, 1);\n"
           "INSERT INTO Chemicals VALUES ('O''Brien 50% _x_', 2, 2, 2, 2, 2, 2, 2, 2);\n"
           "INSERT INTO Chemicals VALUES ('Äthylenglykol', 3, 3, 3, 3, 3, 3, 3, 3);\n");
    struct Case {
        const char* sought;
        bool found;
        const char* rowFound;  // the name of the row the binding then stands on
    };
    const Case cases[] = {
        {"Benzene", true, "Benzene"},
        {"BENZENE", true, "Benzene"},  // the first of two case variants wins
        {"benzene", true, "Benzene"},
        {"Benzene ", false, nullptr},  // nothing is trimmed
        {" Benzene", false, nullptr},
        {"Benz", false, nullptr},      // whole text, not a prefix
        {"Benz%", false, nullptr},     // no pattern matching
        {"B_nzene", false, nullptr},
        {"o'brien 50% _X_", true, "O'Brien 50% _x_"},
        {"äTHYLENGLYKOL", true, "Äthylenglykol"},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        const RecordFind f = table.find(c.sought);
        EXPECT_TRUE(f.result) << c.sought;
        EXPECT_EQ(f.found, c.found) << c.sought;
        if (c.rowFound)
            EXPECT_EQ(table.currentName().value_or(""), c.rowFound) << c.sought;
        else
            EXPECT_TRUE(binding.eof()) << c.sought;
    }
}

TEST_F(RecordTableTest, FindOnAnEmptyTableReportsIt)
{
    open("");
    const RecordFind f = table.find("Benzene");
    EXPECT_TRUE(f.result);
    EXPECT_FALSE(f.found);
    EXPECT_TRUE(f.tableEmpty);
}

TEST_F(RecordTableTest, ExactPositioningCountsCaseAndBlanks)
{
    open(std::string(ThreeChemicals) + "INSERT INTO Chemicals VALUES ('benzene', 1, 1, 1, 1, 1, 1, 1, 1);\n");
    ASSERT_TRUE(table.pointAtTable());
    EXPECT_TRUE(table.moveToExactName("benzene"));
    EXPECT_EQ(table.currentValueTexts().at(0), "1");
    EXPECT_TRUE(table.moveToExactName("Phenol"));
    EXPECT_EQ(table.currentValueTexts(), PhenolTexts);
    EXPECT_FALSE(table.moveToExactName("phenol"));
    EXPECT_TRUE(binding.eof());
    EXPECT_FALSE(table.moveToExactName("Phenol "));
}

TEST_F(RecordTableTest, ComparisonIsExactInDoublePrecision)
{
    open();
    ASSERT_TRUE(table.find("Benzene").found);
    struct Case {
        const char* what;
        std::size_t box;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"as stored", 0, "78.11", true},
        {"trailing zero", 0, "78.110", true},
        {"exponent form", 2, "1.78e3", true},
        {"leading number of a longer text", 2, "1780 g", true},
        {"comma ends the number", 6, "0,5", false},
        {"smallest difference", 0, "78.11000000000001", false},
        {"the float nearest to the stored value", 4, "2.1300001144409180", false},
        {"letters read as 0", 6, "abc", false},
        {"beyond the double range", 3, "1e999", false},
        {"blanks before the number", 1, "  25", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts = BenzeneTexts;
        texts[c.box] = c.text;
        EXPECT_EQ(table.currentMatches(texts), c.matches) << c.what;
    }
}

TEST_F(RecordTableTest, StoredValuesThatAreNotNumbersDiffer)
{
    open("INSERT INTO Chemicals VALUES ('Odd', 1, NULL, 'abc', 4, 5, 6, 7, 8);\n"
         "INSERT INTO Chemicals VALUES ('Zero', 0, 0, 0, 0, 0, 0, 0, 0);\n");
    ASSERT_TRUE(table.find("Odd").found);
    EXPECT_FALSE(table.currentMatches(std::vector<std::string>{"1", "", "abc", "4", "5", "6", "7", "8"}));
    // The boxes show values up to the first that is not a number.
    EXPECT_EQ(table.currentValueTexts(), std::vector<std::string>{"1"});
    ASSERT_TRUE(table.find("Zero").found);
    // An empty or non-numeric box reads as 0 and matches a stored 0.
    EXPECT_TRUE(table.currentMatches(std::vector<std::string>{"", "x", "0", "0.0", "-0", "0e5", "0", "0"}));
}

TEST_F(RecordTableTest, NamesAreListedInTableOrderLeavingOutUnreadableOnes)
{
    open(std::string(ThreeChemicals) + "INSERT INTO Chemicals VALUES (NULL, 1, 1, 1, 1, 1, 1, 1, 1);\n"
                                       "INSERT INTO Chemicals VALUES ('Aniline', 1, 1, 1, 1, 1, 1, 1, 1);\n");
    ASSERT_TRUE(table.pointAtTable());
    EXPECT_EQ(table.names(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol", "Aniline"}));
    EXPECT_FALSE(table.find("").found);  // a missing name is never found
}

TEST_F(RecordTableTest, AddStoresTheExactDoubleOfEachTypedText)
{
    open();
    const std::vector<std::string> typed{"1.50", "-40", "1e3", ".1", "12", "0.1m", "3E-38", "  7"};
    ASSERT_TRUE(table.add("O'Brien \"50%\" _x_ Ä", typed));
    const auto rows = db->rows("SELECT * FROM Chemicals ORDER BY rowid");
    ASSERT_EQ(rows.size(), 4u);
    const auto& row = rows[3];
    EXPECT_EQ(row[0], DbValue::text("O'Brien \"50%\" _x_ Ä"));
    const double expected[] = {1.5, -40, 1000, 0.1, 12, 0.1, 3e-38, 7};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(row[i + 1].kind(), DbValue::Kind::Real) << i;
        EXPECT_EQ(row[i + 1].toDouble(), expected[i]) << i;
    }
    // Found again by any case and compared equal with the texts as typed.
    ASSERT_TRUE(table.find("o'brien \"50%\" _X_ ä").found);
    EXPECT_TRUE(table.currentMatches(typed));
}

// Two copies of the program, each with its own binding and table on the one file, both add a
// name neither found: the later addition finds the earlier one's row and writes nothing.
TEST_F(RecordTableTest, AddOfANameAnotherTableStoredMeanwhileWritesNothing)
{
    open();
    DataBinding otherBinding;
    RecordTable other(otherBinding, ChemicalSchema(), path);
    ASSERT_FALSE(table.find("Xylene").found);
    ASSERT_FALSE(other.find("xylene").found);
    ASSERT_TRUE(other.add("xylene", PhenolTexts));
    const std::string before = db->bytes();
    const DbResult r = table.add("XYLENE", TolueneTexts);
    EXPECT_EQ(r.error, DbError::Duplicate) << r.message;
    EXPECT_EQ(db->bytes(), before);
    EXPECT_EQ(names(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol", "xylene"}));
    // A name stored by nobody else still goes in, by either table.
    EXPECT_TRUE(table.add("Xylol", TolueneTexts));
    EXPECT_EQ(other.add("xylol ", TolueneTexts).error, DbError::None) << "nothing is trimmed";
    EXPECT_EQ(other.add("XYLOL", TolueneTexts).error, DbError::Duplicate);
}

TEST_F(RecordTableTest, ChangeWritesTheSpellingAndValuesOverTheFirstMatch)
{
    open(std::string(ThreeChemicals) + "INSERT INTO Chemicals VALUES ('BENZENE', 1, 1, 1, 1, 1, 1, 1, 1);\n");
    bool found = false;
    ASSERT_TRUE(table.change("benzene", TolueneTexts, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(names(), (std::vector<std::string>{"benzene", "Toluene", "Phenol", "BENZENE"}));
    ASSERT_TRUE(table.find("benzene").found);
    EXPECT_TRUE(table.currentMatches(TolueneTexts));

    const DbResult missing = table.change("Xylene", TolueneTexts, &found);
    EXPECT_EQ(missing.error, DbError::NoCurrentRow);
    EXPECT_FALSE(found);
}

TEST_F(RecordTableTest, RemoveDeletesOnlyTheFirstMatch)
{
    open(std::string(ThreeChemicals) + "INSERT INTO Chemicals VALUES ('toluene', 1, 1, 1, 1, 1, 1, 1, 1);\n");
    ASSERT_TRUE(table.remove("TOLUENE"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Benzene", "Phenol", "toluene"}));
    EXPECT_EQ(table.remove("Xylene").error, DbError::NoCurrentRow);
    EXPECT_EQ(names(), (std::vector<std::string>{"Benzene", "Phenol", "toluene"}));
}

// Each way of failing, for each write: the result says why and the file is byte for byte unchanged.
TEST_F(RecordTableTest, FailedWritesLeaveTheFileAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(RecordTableTest&)> spoil;
        DbError expected;
    };
    const Case cases[] = {
        {"read-only", [](RecordTableTest& t) { t.binding.setReadOnly(true); }, DbError::ReadOnly},
        {"missing", [](RecordTableTest& t) { t.path = t.db->path() + ".gone"; }, DbError::FileMissing},
        {"not a database",
         [](RecordTableTest& t) {
             t.path = t.db->folder().filePath("text.mdb");
             ASSERT_TRUE(writeFileBytes(t.path, "this is not a database file, only text\n"));
         },
         DbError::NotADatabase},
        {"no such table",
         [](RecordTableTest& t) {
             t.path = t.db->folder().filePath("other.mdb");
             ASSERT_EQ(createDatabase(t.path, "CREATE TABLE Other (x);"), "");
         },
         DbError::NoSuchTable},
    };
    using Write = std::function<DbResult(RecordTable&)>;
    const std::pair<const char*, Write> writes[] = {
        {"add", [](RecordTable& t) { return t.add("Xylene", TolueneTexts); }},
        {"change", [](RecordTable& t) { return t.change("Benzene", TolueneTexts); }},
        {"remove", [](RecordTable& t) { return t.remove("Benzene"); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, write] : writes) {
            open();
            binding.setReadOnly(false);
            c.spoil(*this);
            const std::string before = readFileBytes(path);
            const DbResult r = write(table);
            EXPECT_EQ(r.error, c.expected) << c.what << " " << name << ": " << toString(r.error);
            EXPECT_EQ(readFileBytes(path), before) << c.what << " " << name;
        }
    }
}

TEST(RecordTableMessages, PromptsNameTheDatabaseAndTheReason)
{
    const RecordSchema& s = ChemicalSchema();
    EXPECT_EQ(DbNotChangedPrompt(s, {DbError::ReadOnly, "x"}),
              "The chemical database could not be changed: the database file is read-only.");
    EXPECT_EQ(DbNotReadPrompt(s, {DbError::FileMissing, "x"}),
              "The chemical database could not be read: the database file is missing.");
    EXPECT_EQ(DbNotChangedPrompt(s, {DbError::NoCurrentRow, ""}),
              "The chemical database could not be changed: the chemical is no longer stored in it.");
    EXPECT_EQ(DbNotReadPrompt(s, {DbError::NoSuchTable, ""}),
              "The chemical database could not be read: the file holds no table \"Chemicals\".");
    EXPECT_EQ(DbNotChangedPrompt(s, {DbError::DiskFull, ""}),
              "The chemical database could not be changed: the disk is full.");
    EXPECT_EQ(DbNotChangedPrompt(s, {DbError::FolderReadOnly, ""}),
              "The chemical database could not be changed: the folder of the database file cannot be written.");
    EXPECT_EQ(DbNotReadPrompt(s, {DbError::JournalLeftOver, ""}),
              "The chemical database could not be read: an interrupted change left a journal file beside it, and "
              "the folder cannot be written to undo that change.");
    EXPECT_EQ(DbNotChangedPrompt(s, {DbError::Duplicate, ""}),
              "The chemical database could not be changed: the chemical was stored meanwhile by another program.");
    EXPECT_EQ(DbNotReadFilePrompt(s, {DbError::NotADatabase, ""}, "/p/DataFile/dbChem_ZORV.mdb"),
              "The chemical database could not be read: the file is not a database or is damaged.\r\n"
              "File: /p/DataFile/dbChem_ZORV.mdb");
    EXPECT_EQ(DbDamagedFilePrompt(s, 0, "/f"), "The chemical database is damaged: no chemical could be read.\r\nFile: /f");
    EXPECT_EQ(DbDamagedFilePrompt(s, 1, "/f"),
              "The chemical database is damaged: only the first chemical could be read.\r\nFile: /f");
    EXPECT_EQ(DbDamagedFilePrompt(s, 1493, "/f"),
              "The chemical database is damaged: only the first 1493 chemicals could be read.\r\nFile: /f");
    EXPECT_EQ(DbUsedForSimulationOnlyPrompt(s, {DbError::Locked, ""}),
              "The chemical database could not be read: the database is in use by another program.\r\n"
              "The chemical is used for this simulation only.");
}

}  // namespace
}  // namespace zorv::test
