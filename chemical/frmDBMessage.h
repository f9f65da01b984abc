#pragma once
// The chemical database question dialog, "Database Message": the chemical shown in the chemical
// properties dialog is stored under its name with other values. Save variant: Change or Rename;
// delete variant: Database or Simulation (the flow is the shared question dialog's).

#include "core/DbQuestionDialog.h"

namespace zorv {

class frmDBMessage : public DbQuestionDialog {
    Q_OBJECT
public:
    explicit frmDBMessage(Program& prog);

    QLineEdit* txtNewChemNm;
};

}  // namespace zorv
