#include "ChemicalFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "core/RecordDialogs.h"
#include "platform/Sqlite.h"

namespace zorv::test {

void ChemicalProgram::SetUp()
{
    main();  // start-up: ChemDbPath, signs, message table
    QDir().mkpath(QString::fromStdString(dbPath()).section(u'/', 0, -2));
}

void ChemicalProgram::makeDatabase(const std::string& rows)
{
    const std::string error = createDatabase(dbPath(), std::string(ChemicalsTable) + rows);
    ASSERT_EQ(error, "") << error;
}

std::vector<std::vector<DbValue>> ChemicalProgram::storedRows() const
{
    std::vector<std::vector<DbValue>> rows;
    int rc = SQLITE_OK;
    std::string message;
    sqlite::Connection db = sqlite::open(dbPath(), SQLITE_OPEN_READONLY, rc, message);
    if (!db) {
        ADD_FAILURE() << "cannot read " << dbPath() << ": " << message;
        return rows;
    }
    sqlite::Statement stmt = sqlite::prepare(db.get(), "SELECT * FROM \"Chemicals\" ORDER BY rowid", rc);
    if (!stmt) {
        ADD_FAILURE() << "cannot query " << dbPath();
        return rows;
    }
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        std::vector<DbValue> row;
        for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c) {
            switch (sqlite3_column_type(stmt.get(), c)) {
            case SQLITE_INTEGER:
                row.push_back(DbValue::integer(sqlite3_column_int64(stmt.get(), c)));
                break;
            case SQLITE_FLOAT:
                row.push_back(DbValue::real(sqlite3_column_double(stmt.get(), c)));
                break;
            case SQLITE_NULL:
                row.push_back(DbValue::null());
                break;
            default:
                row.push_back(DbValue::text(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> ChemicalProgram::storedNames() const
{
    std::vector<std::string> names;
    for (const auto& row : storedRows())
        names.push_back(row.at(0).toText().value_or("<null>"));
    return names;
}

std::vector<std::string> ChemicalProgram::boxTexts()
{
    return BoxTexts(chem().valueBoxes());
}

void ChemicalProgram::setBoxes(const std::vector<std::string>& texts)
{
    const auto boxes = chem().valueBoxes();
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes[i]->setText(QString::fromStdString(texts[i]));
}

std::vector<std::string> ChemicalProgram::titles() const
{
    std::vector<std::string> out;
    for (const MessageRecord& m : desktop.messages())
        out.push_back(m.title.toStdString());
    return out;
}

}  // namespace zorv::test
