#pragma once
// The confirmation sheet of a record database: it shows the record's name and values with a
// statement of what is about to happen (by DbOpMode: "ADD"/"ADD_R", "CHANGE", "DELETE_DB",
// anything else a deletion from the simulation only), and its OK carries it out on the table,
// reloads the properties dialog and closes. What it shows is what OK writes.
//
// When the table operation cannot be carried out, the user is told why and the properties
// dialog keeps what it showed (no reload). A database's own sheet (frmDatabaseOp, frmDbOpEnv)
// derives from this class with its texts, places and value rows.

#include <string>
#include <string_view>
#include <vector>

#include "core/RecordDialogs.h"
#include "core/RecordWindows.h"
#include "platform/FitLabel.h"
#include "platform/Twips.h"
#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

struct DbSheetModeTexts {
    std::string_view band;         // title band
    std::string_view statement;    // beside the icon
    std::string_view instruction;  // below it
    std::string_view okCaption;
};

struct DbConfirmSheetTexts {
    DbSheetModeTexts add;         // "ADD", "ADD_R"
    DbSheetModeTexts change;      // "CHANGE"
    DbSheetModeTexts deleteDb;    // "DELETE_DB"
    DbSheetModeTexts deleteSim;   // any other code
    std::string_view nameCaption;  // "Chemical Name"
    std::string_view helpKey;      // "DB_OP"
};

struct DbConfirmSheetLayout {
    const char* windowName;
    int width;
    int height;
    const char* bandName;         // "Label3", "Label23"
    const char* statementName;    // "Label1"
    const char* instructionName;  // "Label2", "Label24"
    const char* nameFrameName;    // "Frame1", "Frame5"
    const char* nameCaptionName;  // "Label4", "Label22"
    const char* nameLabelName;    // "Label5", "Label27"
    TwipsRect band, image, statement, instruction, nameFrame, nameCaption, nameLabel;
    TwipsRect okButton, cancelButton, helpButton;
};

class DbConfirmSheet : public Window {
    Q_OBJECT
public:
    void Form_Load() override;

    void FormSettings();
    // The value labels take the texts of the properties dialog's boxes, unchanged.
    void SetFrames();
    // The value labels take the stored values of the row named by the name label (found
    // ignoring case). When that row cannot be read, the labels keep "##", the user is told, and
    // the sheet is withdrawn: it is not to be shown.
    void SetFrames_DEL();

    // Shows the sheet modally, the one way its openers show it. A withdrawn sheet is not shown:
    // it closes at once as its Cancel does, so nothing is asked that could not be carried out.
    void showModally();
    bool withdrawn() const { return withdrawn_; }

    void cmdDB_OK_Click();
    void cmdDB_Canc_Click();
    void cmdDB_Help_Click();

    // The table operations on the name and values the sheet shows; each returns its failure.
    DbResult searchName();  // sets the found flag; the binding stands on the row found
    DbResult addRecord();
    DbResult changeRecord();
    DbResult deleteRecord();
    // Refills the properties dialog from the table (by DbOpMode: the row named on the sheet
    // after an addition or change, else the first row).
    DbResult reloadHost();

    QString nameShown() const;
    std::vector<std::string> valuesShown() const;

    TitleBand* band;
    QLabel* Image1;
    QLabel* statement;
    QLabel* instruction;
    QGroupBox* nameFrame;
    QLabel* nameCaption;
    FitLabel* nameLabel;  // the name shown whole, wrapped or in smaller type
    QPushButton* cmdDB_OK;
    QPushButton* cmdDB_Canc;
    QPushButton* cmdDB_Help;

protected:
    DbConfirmSheet(Program& prog, const RecordWindows& windows, const DbConfirmSheetLayout& layout,
                   const DbConfirmSheetTexts& texts);

    // The value labels in column order, made by the derived sheet in its own frames; each shows
    // "##" until filled. Makes a right-aligned label with a transparent background.
    QLabel* makeValueLabel(const char* name, QWidget* parent, TwipsRect place);
    std::vector<QLabel*> valueLabels;

    // Sets the captions that carry unit signs; run by the load step before FormSettings.
    virtual void setUnitCaptions() {}
    // The properties dialog, the found flag and the new name of this window's database.
    RecordDialogHost& host();
    bool& foundFlag();
    std::string& newRecordName();
    void destroySelf();
    // Runs after the properties dialog was refilled from the table.
    virtual void afterReload() {}

    void escapePressed() override { cmdDB_Canc_Click(); }

    Program& prog;

private:
    const RecordWindows& windows_;
    const DbConfirmSheetTexts& texts_;
    bool withdrawn_ = false;
};

}  // namespace zorv
