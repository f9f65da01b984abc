#include "support/RecordProgram.h"

#include <QComboBox>
#include <QDir>

#include "app/frmMain.h"
#include "support/TempDb.h"

namespace zorv::test {

void RecordProgram::SetUp()
{
    prog.forms.frmMain.get();  // start-up: the database paths, signs, message table
    QDir().mkpath(QString::fromStdString(dbPath()).section(u'/', 0, -2));
}

void RecordProgram::makeRecordDatabase(const std::string& rows)
{
    const std::string error = createDatabase(dbPath(), std::string(createTable_) + rows);
    ASSERT_EQ(error, "") << error;
}

std::vector<std::vector<DbValue>> RecordProgram::storedRows() const
{
    return QueryRows(dbPath(), "SELECT * FROM \"" + std::string(table_) + "\" ORDER BY rowid");
}

std::vector<std::string> RecordProgram::storedNames() const
{
    std::vector<std::string> names;
    for (const auto& row : storedRows())
        names.push_back(row.at(0).toText().value_or("<null>"));
    return names;
}

std::vector<double> RecordProgram::storedValues(std::size_t row) const
{
    std::vector<double> out;
    const auto rows = storedRows();
    for (std::size_t i = 1; i < rows.at(row).size(); ++i)
        out.push_back(rows.at(row)[i].toDouble().value_or(-999));
    return out;
}

std::vector<std::string> RecordProgram::titles() const
{
    std::vector<std::string> out;
    for (const MessageRecord& m : desktop.messages())
        out.push_back(m.title.toStdString());
    return out;
}

std::vector<std::string> with(std::vector<std::string> texts, std::size_t box, const char* text)
{
    texts[box] = text;
    return texts;
}

std::vector<std::string> listOf(const QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

}  // namespace zorv::test
