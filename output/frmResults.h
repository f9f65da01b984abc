#pragma once
// The results window: the outcome of the last Compute in four tables, one per tab (Summary,
// Concentration with its mol/gram switch, Transfer and Loss Processes, Residence Time), under
// the names of the chemical and the environment. Built afresh at every opening; OK destroys it.

#include "platform/Window.h"

class QGroupBox;
class QPushButton;

namespace zorv {

class FitLabel;
class Grid;
class OptionGroup;
class Program;
class TabControl;
class TitleBand;

class frmResults : public Window {
    Q_OBJECT
public:
    explicit frmResults(Program& prog);

    void Form_Load() override;

    void LoadGrid4_R();
    void LoadGrdTrans_R();
    void LoadGrid2_R();
    void LoadGrid6_R();
    void LoadGridResidence();

    void optUnitConcAmt_Click(int index);
    void cmdEP_OK_Click();
    void cmdR_Help_Click();

    // Tabs of SSTab1.
    static constexpr int TabSummary = 0;
    static constexpr int TabConcentration = 1;
    static constexpr int TabTransfer = 2;
    static constexpr int TabResidence = 3;

    TitleBand* Label1;
    QGroupBox* fmChem;
    FitLabel* lblChemName;
    QGroupBox* fmEnv;
    FitLabel* lblEnvName;
    TabControl* SSTab1;
    Grid* Grid6;
    Grid* Grid4;
    QGroupBox* fmUnitsCA;
    OptionGroup* optUnitConcAmt;
    Grid* Grid2;
    Grid* grdTrans;
    Grid* grdResidence;
    QPushButton* cmdEP_OK;
    QPushButton* cmdR_Help;

private:
    Program& prog;
};

}  // namespace zorv
