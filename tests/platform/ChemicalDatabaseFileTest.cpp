// The shipped chemical database: its SQL text builds a table the chemical dialogs can use, with
// plausible values, and the build tool never overwrites an existing database.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "platform/DataBinding.h"
#include "platform/NameCompare.h"
#include "support/TempDb.h"
#include "support/ToolRun.h"

namespace zorv {
namespace {

const std::string SqlPath = std::string(ZORV_SOURCE_DIR) + "/DataFile/dbChem_ZORV.sql";
const std::string ToolPath = std::string(ZORV_BINARY_DIR) + "/zorv_makedb";

test::ToolRun runTool(const std::string& sql, const std::string& target)
{
    return test::RunTool(QString::fromStdString(ToolPath), {QString::fromStdString(sql), QString::fromStdString(target)});
}

TEST(ChemicalDatabaseFile, RowsArePlausibleAndConsistent)
{
    test::TempDb file(test::readFileBytes(SqlPath), "dbChem_ZORV.mdb");
    ASSERT_TRUE(file.ok());
    DataBinding db;
    db.setDatabaseName(file.path());
    db.setRecordSource("Chemicals");
    db.setReadOnly(true);
    ASSERT_TRUE(db.refresh());

    ASSERT_EQ(db.columnNames(),
              (std::vector<std::string>{"ChemName", "W", "TC", "S", "P", "logKOW", "KOC", "KPM", "TH"}));
    EXPECT_GE(db.rowCount(), 12);

    // Ionizable acids sorb far less than their neutral form's Kow suggests.
    const std::set<std::string> acids{"2,4-D", "Pentachlorophenol"};
    std::vector<std::string> names;
    for (db.moveFirst(); !db.eof(); db.moveNext()) {
        const std::string name = db.valueAt(0).toText().value_or("");
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        for (const std::string& seen : names)
            EXPECT_FALSE(NamesEqualIgnoringCase(seen, name)) << "duplicate of " << seen;
        names.push_back(name);

        for (const char* column : {"W", "TC", "S", "P", "logKOW", "KOC", "KPM", "TH"}) {
            const DbValue v = db.value(column);
            ASSERT_EQ(v.kind(), DbValue::Kind::Real) << column << " is stored as a REAL";
            const double x = *v.toDouble();
            if (std::string(column) != "logKOW") {
                EXPECT_GT(x, 3e-38) << column;  // the dialogs' magnitude rule
                EXPECT_LT(x, 3e38) << column;
            }
        }
        const double w = *db.value("W").toDouble();
        const double tc = *db.value("TC").toDouble();
        const double logKow = *db.value("logKOW").toDouble();
        const double koc = *db.value("KOC").toDouble();
        const double kmw = *db.value("KPM").toDouble();
        EXPECT_GT(w, 30);
        EXPECT_LT(w, 1000);
        EXPECT_GE(tc, 0);
        EXPECT_LE(tc, 40);
        EXPECT_GE(logKow, -3);
        EXPECT_LE(logKow, 12);
        EXPECT_LT(kmw, koc) << "mineral matter sorbs less than organic carbon";

        // The sorption line of the file's source [SHP], log Koc = log Kow - 0.21, within one log
        // unit for neutral compounds.
        const double expected = logKow - 0.21;
        if (acids.count(name))
            EXPECT_LT(std::log10(koc), expected);
        else
            EXPECT_NEAR(std::log10(koc), expected, 1.0);
    }
}

TEST(ChemicalDatabaseFile, ToolBuildsANewFileAndNeverOverwrites)
{
    ASSERT_TRUE(std::filesystem::exists(ToolPath)) << "build zorv_makedb first";
    test::TempFolder folder;
    ASSERT_TRUE(folder.isValid());

    const std::string target = folder.filePath("dbChem_ZORV.mdb");
    ASSERT_TRUE(test::EndedWith(runTool(SqlPath, target), 0));
    DataBinding db;
    db.setDatabaseName(target);
    db.setRecordSource("Chemicals");
    ASSERT_TRUE(db.refresh());
    EXPECT_GE(db.rowCount(), 12);

    // A user's database (here changed by the user) is left exactly as it is.
    ASSERT_TRUE(db.addNew());
    ASSERT_TRUE(db.setText("ChemName", "My own chemical"));
    ASSERT_TRUE(db.update());
    const std::string users = test::readFileBytes(target);
    EXPECT_TRUE(test::EndedWith(runTool(SqlPath, target), 0));
    EXPECT_EQ(test::readFileBytes(target), users);

    // Even a file that is not a database is not replaced.
    const std::string other = folder.filePath("other.mdb");
    ASSERT_TRUE(test::writeFileBytes(other, "not a database"));
    EXPECT_TRUE(test::EndedWith(runTool(SqlPath, other), 0));
    EXPECT_EQ(test::readFileBytes(other), "not a database");

    // Broken SQL fails and leaves neither the target nor a temporary file behind.
    const std::string badSql = folder.filePath("bad.sql");
    ASSERT_TRUE(test::writeFileBytes(badSql, "CREATE TABLE T (a); INSERT INTO Nowhere VALUES (1);"));
    const std::string failed = folder.filePath("failed.mdb");
    // The tool's failure: status 1 and a message naming the SQL file.
    const test::ToolRun bad = runTool(badSql, failed);
    EXPECT_TRUE(test::EndedWith(bad, 1));
    EXPECT_TRUE(bad.standardError.contains(QByteArray::fromStdString(badSql))) << bad.standardError.toStdString();
    const std::string missing = folder.filePath("missing.sql");
    const test::ToolRun unread = runTool(missing, failed);
    EXPECT_TRUE(test::EndedWith(unread, 1));
    EXPECT_TRUE(unread.standardError.contains(QByteArray::fromStdString("cannot read " + missing)))
        << unread.standardError.toStdString();
    EXPECT_FALSE(std::filesystem::exists(failed));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 3u) << "dbChem_ZORV.mdb, other.mdb, bad.sql and nothing else";
}

}  // namespace
}  // namespace zorv
