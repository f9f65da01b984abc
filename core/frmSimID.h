#pragma once
// The simulation identifier dialog: the user's name or a simulation identifier and optional
// comments, the first input step of the main window. Nothing is validated and there is no
// Cancel: OK accepts whatever the boxes hold, and Enter answers OK.

#include "platform/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

class frmSimID : public Window {
    Q_OBJECT
public:
    explicit frmSimID(Program& prog);

    void Form_Load() override;
    void cmdUseOK_Click();
    void cmdHelp_Click();

    TitleBand* lblUseID;
    QLabel* lbUseNm;
    QLineEdit* txtUseNm;
    QLabel* lblAddCom;
    QLineEdit* txtComments;
    QPushButton* cmdUseOK;
    QPushButton* cmdHelp;

private:
    Program& prog;
};

}  // namespace zorv
