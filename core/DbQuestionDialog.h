#pragma once
// The question dialog of a record database: the record shown in the properties dialog is
// stored under its name (ignoring case) with other values, and the user pressed Save or Delete.
// The save variant (DbOpMode "SAVE") offers Change or Rename to a new name; the delete variant
// (any other mode) offers Database or Simulation. Each choice sets the mode, destroys this
// dialog and shows the confirmation sheet; Cancel returns to the properties dialog.
//
// A database's own dialog (frmDBMessage, frmEnvDBMessage) derives from this class with its
// texts, control places and the windows it works with; the flow is written once here.

#include <string>
#include <string_view>

#include "core/RecordDialogs.h"
#include "core/RecordFlow.h"
#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

struct DbQuestionTexts {
    std::string_view saveStatement;      // Label2, save variant
    std::string_view deleteStatement;    // Label2, delete variant
    std::string_view saveFirstOption;    // Label3, save variant
    std::string_view deleteFirstOption;  // Label3, delete variant
    std::string_view renameInstruction;  // Label6
    std::string_view simulationOption;   // Label5
    std::string_view wayBack;            // Label4
    std::string_view newNameCaption;     // Label7
    // The four Rename entries of the message table, written at each press of Rename.
    std::string_view nameIncomplete;
    std::string_view titleNameIncomplete;
    std::string_view nameDuplicate;
    std::string_view titleNameDuplicate;
    std::string_view saveHelpKey;
    std::string_view deleteHelpKey;
};

struct DbQuestionLayout {
    const char* windowName;
    int width;
    int height;
    const char* newNameBoxName;  // "txtNewChemNm", "Text1"
    TwipsRect band, frame5, image1, label2, frame1, label3, frame4, label6, label7, newNameBox, frame2, label5,
        frame3, label4;
    TwipsRect firstButton, middleButton, cancelButton, helpButton;
    // Tab order after the name box: Help, Cancel, Simulation, the first button, Rename (right to
    // left); otherwise the buttons from left to right.
    bool tabFromHelp = false;
};

class DbQuestionDialog : public Window {
    Q_OBJECT
public:
    void Form_Load() override;

    void cmdDBMess1_Click();     // Change or Database
    void cmdDBMess2_Click();     // Rename
    void cmdDBMess3_Click();     // Simulation
    void cmdDBMessCanc_Click();  // Cancel
    void cmdDBOpHelp_Click();    // Help
    void newName_Change();

    // Finds the typed new name in the table ignoring case; sets the found flag and returns the
    // failure of reading the table, if any.
    DbResult searchNewName();

    bool saveVariant() const { return saveVariant_; }

    TitleBand* Label1;
    QGroupBox* Frame5;
    QLabel* Image1;
    QLabel* Label2;
    QGroupBox* Frame1;
    QLabel* Label3;
    QGroupBox* Frame4;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* newNameBox;
    QGroupBox* Frame2;
    QLabel* Label5;
    QGroupBox* Frame3;
    QLabel* Label4;
    QPushButton* cmdDBMess1;
    QPushButton* cmdDBMess2;
    QPushButton* cmdDBMess3;
    QPushButton* cmdDBMessCanc;
    QPushButton* cmdDBOpHelp;

protected:
    DbQuestionDialog(Program& prog, const RecordWindows& windows, const DbQuestionLayout& layout,
                     const DbQuestionTexts& texts);

    // The properties dialog, the found flag and the new name of this window's database.
    RecordDialogHost& host();
    bool& foundFlag();
    std::string& newRecordName();
    void destroySelf();
    void showConfirmSheet();
    // A database may refuse a choice (mode "CHANGE", "DELETE_DB", ...) before the sheet opens; it
    // tells the user why and returns true, and the dialog stays as it is.
    virtual bool refuseHandOver(const char* /*mode*/) { return false; }

    void escapePressed() override { cmdDBMessCanc_Click(); }

    Program& prog;

private:
    void handOver(const char* mode);
    void rejectNewName(const std::string& prompt, const std::string& title);

    const RecordWindows& windows_;
    const DbQuestionTexts& texts_;
    bool saveVariant_ = false;
};

}  // namespace zorv
