#pragma once
// What the chemical and the environment tests share: a program whose record database is one table
// made from SQL in its own temporary program folder (the folder DataFile made, the path the
// program's own) and read back on a connection of the test's own; windows driven on their modal
// show; and small helpers on lists of texts. The main window is built when a test first touches it.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/DataBinding.h"
#include "support/ProgramFixture.h"

class QComboBox;
class QWidget;

namespace zorv {
class DbQuestionDialog;
}

namespace zorv::test {

class RecordProgram : public ProgramFixture {
public:
    // The program's database of this kind of record.
    virtual std::string dbPath() const = 0;
    // Makes the database: the table, then `rows` (SQL).
    void makeRecordDatabase(const std::string& rows);
    // The stored rows, name and values as the engine returns them, in table order.
    std::vector<std::vector<DbValue>> storedRows() const;
    std::vector<std::string> storedNames() const;
    // The values of the stored row `row` (its name left out); -999 for one that is not a number.
    std::vector<double> storedValues(std::size_t row) const;
    // The titles of the messages asked since the start, as UTF-8.
    std::vector<std::string> titles() const;

    // Registers a driver for the next modal show of the window named `name`, of class T.
    template <class T>
    void drive(const char* name, std::function<void(T&)> driver)
    {
        desktop.onShow(QString::fromLatin1(name), [driver](Window& w) { driver(static_cast<T&>(w)); });
    }

    // Alt+D held on `dialog` with the focus on `focus`, once in each repeat form: each hold opens
    // the confirmation sheet named `sheet` once, which stays shown through the repeats until it is
    // cancelled, and no further one. The dialog is shown and made active, and hidden at the end.
    void holdAltD(Window& dialog, QWidget& focus, const char* sheet);
    // The question dialog's choices in the mode set, each pressed only by repeated keys: none is.
    void expectRepeatsChooseNothing(DbQuestionDialog& question);

    void SetUp() override;

protected:
    // `table`: the name of the table the records are stored in; `createTable`: its SQL.
    RecordProgram(const char* table, const char* createTable) : table_(table), createTable_(createTable) {}

private:
    const char* table_;
    const char* createTable_;
};

// `texts` with the text of box `box` replaced by `text`.
std::vector<std::string> with(std::vector<std::string> texts, std::size_t box, const char* text);

// The entries of a list, in order, as UTF-8.
std::vector<std::string> listOf(const QComboBox* combo);

}  // namespace zorv::test
