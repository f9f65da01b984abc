#pragma once
// What the record dialogs of both databases share: the properties dialog as the question
// dialog and the confirmation sheet see it (RecordDialogHost), the value rows and their
// captions, the field check of a name and its value boxes, and the reload of the properties
// dialog from its table.

#include "platform/Twips.h"
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RecordTable.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorv {

class Program;
class TitleBand;
struct SimulationState;

// A row caption: the text before a unit sign, the sign (or none) and the text after it.
enum class UnitSign { None, Deg, Cube, Square, Micro };
struct RowCaption {
    const char* label;  // object name of the caption label
    std::string_view before;
    UnitSign sign;
    std::string_view after;
};
// The caption with its unit sign taken from the state (DegSign, CubeSign, SquareSign, MicroSign).
QString CaptionText(const RowCaption& caption, const SimulationState& st);

// The properties dialog that owns a table's binding (frmChemProp, frmEnvProp), as its
// new-record, question and confirmation windows use it.
class RecordDialogHost {
public:
    RecordTable& recordTable() { return *table_; }
    QComboBox* recordNameBox() { return nameBox_; }
    std::span<QLineEdit* const> recordValueBoxes() { return valueBoxes_; }
    QPushButton* recordDeleteButton() { return deleteButton_; }
    TitleBand* recordTitleBand() { return band_; }

protected:
    ~RecordDialogHost() = default;
    // The dialog's controls, set once by its constructor.
    void bindRecordControls(RecordTable& table, QComboBox* nameBox, std::span<QLineEdit* const> boxes,
                            QPushButton* deleteButton, TitleBand* band)
    {
        table_ = &table;
        nameBox_ = nameBox;
        valueBoxes_ = boxes;
        deleteButton_ = deleteButton;
        band_ = band;
    }

private:
    RecordTable* table_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    std::span<QLineEdit* const> valueBoxes_;
    QPushButton* deleteButton_ = nullptr;
    TitleBand* band_ = nullptr;
};

// Controls of the small dialogs (core/DialogParts.h), placed by a TwipsRect; a frame and the name combo.
QPushButton* RecordButton(const char* name, const QString& caption, QWidget* parent, TwipsRect place);
// A label that shows its text as it stands (no rich text, no access key), word-wrapped.
QLabel* RecordLabel(const char* name, const QString& caption, QWidget* parent, TwipsRect place,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A UTF-8 multi-line text as a label shows it: each line break as one LF (platform/LineBreaks.h).
QString ShownText(std::string_view text);
QLineEdit* RecordTextBox(const char* name, QWidget* parent, TwipsRect place);
QGroupBox* RecordFrame(const char* name, const QString& caption, QWidget* parent, TwipsRect place, bool bold);
// An editable name combo box that keeps the text as typed: no completion, typed names are not
// added to the list, and leaving the box does not pick the entry that matches the typed text.
QComboBox* RecordNameCombo(const char* name, QWidget* parent, TwipsRect place);
// Sets the window's font: "MS Sans Serif" 8.25.
void SetDialogFont(QWidget* window);

// The texts of the value boxes, in order.
std::vector<std::string> BoxTexts(std::span<QLineEdit* const> boxes);
// Sets the first texts.size() boxes, in order, each showing the start of its text; the others
// keep their text.
void SetBoxTexts(std::span<QLineEdit* const> boxes, const std::vector<std::string>& texts);

// The field check of a record dialog: the name (step empty only), then each value box by its
// column's kind at 32-bit precision. The first rejection runs the rejection protocol on its
// box and sets ValidationFailed; an accepted record changes nothing.
void CheckRecordFields(Program& prog, QWidget* nameBox, std::span<QLineEdit* const> boxes,
                       const RecordSchema& schema);

// The list of the name combo: every name, in order, added at once. The edit text is left empty.
void FillNameList(QComboBox* combo, const std::vector<std::string>& names);

// Shows a name of the list in the name combo's box, with the list's current row on the first
// entry of exactly that name (a name not listed leaves the current row as it is).
void ShowListedName(QComboBox* combo, const QString& name);

// Shows the binding's current row in the value boxes, up to the first value that is not a number.
void ShowCurrentRow(RecordTable& table, std::span<QLineEdit* const> boxes);

// The listing of a properties dialog's load step: points the binding at the table and fills the
// name list in table order; returns the first row's name (empty when there is none) and leaves
// the binding on the first row. A table that cannot be read lists nothing; a damaged one lists
// the rows read before the damage. Either way the table keeps a notice for the user (which file,
// and why), told once, when the dialog is next opened (TellLoadNotice).
std::string ListRecordsOnLoad(RecordDialogHost& host);
// Tells the notice the dialog's last load step left, if any, once. The main window runs it as it
// opens an input step, before the dialog shows.
void TellLoadNotice(Program& prog, RecordDialogHost& host);

// "Database Not Read": the normal pointer, then "The ... database could not be read: <reason>."
void TellNotRead(Program& prog, const RecordSchema& schema, const DbResult& failure);
// OK of a properties dialog when the look-up could not read the database: the user is told so,
// and that the record is used for this simulation only (the step is accepted all the same).
void TellUsedForSimulationOnly(Program& prog, const RecordSchema& schema, const DbResult& failure);

// The reload of the properties dialog after a confirmed action: points the binding at the table,
// refills the name list in table order, then stands on the first row, or, when positionOnName,
// on the first row named exactly `name`, and shows it (Delete enabled); an empty table shows
// "<Database is empty>", empty boxes and Delete disabled. When no row bears the name, the name
// box stays empty and the boxes keep their texts. When the table cannot be read, nothing of the
// dialog changes and the failure is returned.
DbResult ReloadRecordDialog(RecordDialogHost& host, bool positionOnName, std::string_view name);

inline constexpr std::string_view DatabaseEmptyText = "<Database is empty>";

}  // namespace zorv
