#include "support/RecordProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "core/DbConfirmSheet.h"
#include "core/DbQuestionDialog.h"
#include "support/HeldKeys.h"
#include "support/TempDb.h"

namespace zorv::test {

void RecordProgram::SetUp()
{
    QDir().mkpath(QString::fromStdString(dbPath()).section(u'/', 0, -2));
}

void RecordProgram::holdAltD(Window& dialog, QWidget& focus, const char* sheet)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const qsizetype shownBefore = desktop.shown().size();
    int sheets = 0;
    for (testing::RepeatForm form : testing::RepeatForms) {
        SCOPED_TRACE(testing::NameOf(form));
        focus.setFocus();
        bool stillShown = false;
        drive<DbConfirmSheet>(sheet, [&](DbConfirmSheet& s) {
            EXPECT_EQ(prog.st.DbOpMode, "DELETE_DB");
            QApplication::setActiveWindow(&s);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
            EXPECT_EQ(s.cmdDB_OK->text(), "&Delete");
            testing::RepeatKey(Qt::Key_D, Qt::AltModifier, 20, form);
            stillShown = s.isVisible();
            ++sheets;
            s.cmdDB_Canc->click();
        });
        testing::PressKey(Qt::Key_D, Qt::AltModifier);
        // The sheet gone, the dialog is the active window again and the key still held.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        testing::RepeatKey(Qt::Key_D, Qt::AltModifier, 20, form);
        testing::ReleaseKey(Qt::Key_D, Qt::AltModifier);
        flushDeletes();
        EXPECT_TRUE(stillShown);
    }
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(desktop.shown().mid(shownBefore), (QStringList{sheet, sheet}));
    dialog.hide();
}

void RecordProgram::expectRepeatsChooseNothing(DbQuestionDialog& question)
{
    int tried = 0;
    for (QPushButton* b : {question.cmdDBMess1, question.cmdDBMess2, question.cmdDBMess3})
        if (b->isVisibleTo(&question))
            tried += testing::ExpectRepeatedKeysPressNothing(question, *b);
    EXPECT_GE(tried, 8);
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
