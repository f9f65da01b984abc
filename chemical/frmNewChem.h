#pragma once
// The new-chemical dialog: an empty form for a chemical's name and eight values. OK validates
// them with the chemical rules and hands the texts, as typed, to the chemical properties dialog;
// it writes nothing to the table or the simulation state.

#include <array>
#include <span>

#include "chemical/ChemValueRows.h"
#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

class frmNewChem : public Window, public ChemValueRows {
    Q_OBJECT
public:
    explicit frmNewChem(Program& prog);

    void Form_Load() override;

    void CheckFields();
    void UpdateChemProp();

    void cmdCPOK_Click();
    void cdmCPCanc_Click();
    void cmdCPHelp_Click();

    TitleBand* Label1;
    QLabel* Label2;
    QLineEdit* txtChemName;
    QGroupBox* Frame1;
    QPushButton* cmdCPOK;
    QPushButton* cdmCPCanc;
    QPushButton* cmdCPHelp;


protected:
    void escapePressed() override { cdmCPCanc_Click(); }

private:
    Program& prog;
};

}  // namespace zorv
