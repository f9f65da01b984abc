#pragma once
// The chemical parameters window: the chemical of the last Compute in one read-only table, its
// inputs with the values derived from them. Built afresh at every opening; OK destroys it.

#include "platform/Window.h"

class QGroupBox;
class QPushButton;

namespace zorv {

class FitLabel;
class Grid;
class Program;
class TitleBand;

class frmChemParm : public Window {
    Q_OBJECT
public:
    explicit frmChemParm(Program& prog);

    void Form_Load() override;
    void LoadGrid1_CP();
    void cmdEP_OK_Click();
    void cmdCP_Help_Click();

    TitleBand* Label1;
    QGroupBox* Frame1;
    FitLabel* LblChemName;
    Grid* Grid1;
    QPushButton* cmdEP_OK;
    QPushButton* cmdCP_Help;

private:
    Program& prog;
};

}  // namespace zorv
