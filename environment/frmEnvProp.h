#pragma once
// The environment properties dialog, the third input step of the main window. It lists the
// stored environments, shows the picked one in seventeen value boxes with the air density that
// the chemical step computed, validates and accepts the environment into the simulation state
// (OK), starts the database operations Save and Delete and the New Environment dialog, and puts
// back what it showed when opened (Cancel). It owns the data binding through which every
// environment window reaches the environment table.
//
// One stored environment, the stock record DefaultEnvName, is protected: while the name box
// holds exactly that name, Save and Delete are off, and no operation changes or deletes its row.

#include "core/RecordDialogs.h"
#include "core/RecordFlow.h"
#include "environment/EnvValueRows.h"
#include "platform/DataBinding.h"
#include "platform/Window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

// The environment database's windows, flags and messages.
const RecordWindows& EnvironmentWindows();

class frmEnvProp : public Window, public RecordDialogHost, public EnvValueRows {
    Q_OBJECT
public:
    explicit frmEnvProp(Program& prog);

    void Form_Load() override;

    // Public operations
    void SetFormValues_EP();
    // Finds the name box's text in the table ignoring case (EnvFound); disables Delete on an
    // empty table. Returns the failure of reading the table, if any (EnvFound is then False).
    DbResult Search_envDB();
    void AssignValues();
    void CheckFields();
    // Compares the seventeen boxes with the binding's current row (ValuesMatchDb).
    void CompareFields();

    // The stock rule: Save and Delete off while the name box holds exactly DefaultEnvName;
    // otherwise Save on and Delete as deleteAllowed says.
    void applyStockRule(bool deleteAllowed = true);
    // Tells the user that the stock environment is neither changed nor deleted, when name is
    // its name in any letter case; true then.
    bool refuseStockChange(const QString& name);

    // Event handlers
    void cboEnvName_Click();
    void cboEnvName_Change();
    void cboEnvName_LostFocus();
    void cmdEP_OK_Click();
    void cmdEnvParmCanc_Click();
    void cmdEP_Help_Click();
    void cmdNewEnv_Click();
    void cmdSave_Click();
    void cmdDelete_Click();

    // Controls
    TitleBand* Label1;
    QLabel* Label3;
    QComboBox* cboEnvName;
    QPushButton* cmdNewEnv;
    QGroupBox* Frame5;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdEP_OK;
    QPushButton* cmdEnvParmCanc;
    QPushButton* cmdEP_Help;
    // Captions that the load step sets.
    QLabel* Label13;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;

    DataBinding dbEnvData;
    RecordTable envTable;

protected:
    void escapePressed() override { cmdEnvParmCanc_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stockRowMatches();

    Program& prog;
};

}  // namespace zorv
