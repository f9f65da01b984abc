#pragma once
// The new-environment dialog: an empty form for an environment's name and seventeen values. OK
// validates them with the environment rules and hands the texts, as typed, to the environment
// properties dialog; it writes nothing to the table or the simulation state.

#include "environment/EnvValueRows.h"
#include "platform/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

class frmNewEnv : public Window, public EnvValueRows {
    Q_OBJECT
public:
    explicit frmNewEnv(Program& prog);

    void Form_Load() override;

    void CheckFields();
    void UpdateEnvProp();

    void cmdEP_OK_Click();
    void cmdEnvParmCanc_Click();
    void cmdEP_Help_Click();

    TitleBand* Label1;
    QLabel* Label22;
    QLineEdit* txtEnvName;
    QPushButton* cmdEP_OK;
    QPushButton* cmdEnvParmCanc;
    QPushButton* cmdEP_Help;

protected:
    void escapePressed() override { cmdEnvParmCanc_Click(); }

private:
    Program& prog;
};

}  // namespace zorv
