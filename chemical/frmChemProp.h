#pragma once
// The chemical properties dialog, the second input step of the main window. It lists the stored
// chemicals, shows the picked one in eight value boxes, validates and accepts the chemical into
// the simulation state (OK), starts the database operations Save and Delete and the New Chemical
// dialog, and puts back what it showed when opened (Cancel). It owns the data binding through
// which every chemical dialog reaches the chemical table.

#include <array>

#include "core/RecordDialogs.h"
#include "core/RecordFlow.h"
#include "core/RecordTable.h"
#include "platform/DataBinding.h"
#include "chemical/ChemValueRows.h"
#include "platform/Window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

// The chemical database's windows, flags and messages.
const RecordWindows& ChemicalWindows();

class frmChemProp : public Window, public RecordDialogHost, public ChemValueRows {
    Q_OBJECT
public:
    explicit frmChemProp(Program& prog);

    void Form_Load() override;

    // Public operations
    void SetFormValues();
    void AssignVar();
    void CheckFields();
    // Finds the name box's text in the table ignoring case (ChemFound). Disables Delete when the
    // table has no rows. Returns the failure of reading the table, if any (ChemFound is then False).
    DbResult Search_DB();
    // Compares the eight boxes with the binding's current row (ValuesMatchDb).
    void CompareFields();

    // Event handlers
    void cboChemName_Click();
    void cmdCPOK_Click();
    void cdmCPCanc_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdNewChem_Click();
    void cmdCPHelp_Click();
    void cboChemName_Change();
    void valueBox_Change(QLineEdit* box);

    // Controls
    TitleBand* Label1;
    QLabel* Label2;
    QComboBox* cboChemName;
    QPushButton* cmdNewChem;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdCPOK;
    QPushButton* cdmCPCanc;
    QPushButton* cmdCPHelp;

    DataBinding dbChemData;
    RecordTable chemTable;


protected:
    void escapePressed() override { cdmCPCanc_Click(); }

private:
    void setUnitCaptions();

    Program& prog;
};

}  // namespace zorv
