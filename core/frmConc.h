#pragma once
// The chemical dosage dialog (kg/ha), the fourth input step of the main window. OK validates
// the dosage with the positive field rules held at double precision and stores it as a float;
// Cancel (and Escape) puts back the dosage recorded when the dialog was opened.

#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

class frmConc : public Window {
    Q_OBJECT
public:
    explicit frmConc(Program& prog);

    void Form_Load() override;
    void cmdEmOK_Click();
    void cmdCanc_Click();
    void cmdHelp_Click();
    void Text4_Change();
    // Validates Text4; a rejection sets ValidationFailed and leaves the box emptied or highlighted.
    void CheckDosage();

    TitleBand* Label1;
    QGroupBox* Frame1;
    QLabel* Label15;
    QLineEdit* Text4;
    QPushButton* cmdEmOK;
    QPushButton* cmdCanc;
    QPushButton* cmdHelp;

protected:
    void escapePressed() override { cmdCanc_Click(); }

private:
    Program& prog;
};

}  // namespace zorv
