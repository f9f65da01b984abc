#pragma once
// The environmental parameters window: the environment of the last Compute on two tabs, its
// system parameters and the properties of its phases. Built afresh at every opening; OK
// destroys it.

#include "platform/Window.h"

class QGroupBox;
class QPushButton;

namespace zorv {

class FitLabel;
class Grid;
class Program;
class TabControl;
class TitleBand;

class frmEnvParm : public Window {
    Q_OBJECT
public:
    explicit frmEnvParm(Program& prog);

    void Form_Load() override;
    void LoadGrid1_EP();
    void LoadGrid2_EP();
    void cmdEP_OK_Click();
    void cmdEP_Help_Click();

    static constexpr int TabSystem = 0;
    static constexpr int TabPhases = 1;

    TitleBand* Label1;
    QGroupBox* Frame1;
    FitLabel* LblEnvName;
    TabControl* SSTab1;
    Grid* Grid1;
    Grid* Grid2;
    QPushButton* cmdEP_OK;
    QPushButton* cmdEP_Help;

private:
    Program& prog;
};

}  // namespace zorv
