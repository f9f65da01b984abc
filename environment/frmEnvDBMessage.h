#pragma once
// The environment database question dialog, "Database Message": the environment shown in the
// environment properties dialog is stored under its name with other values. Save variant: Change
// or Rename; delete variant: Database or Simulation (the flow is the shared question dialog's).
// Neither Change nor Database is handed on for the stock environment.

#include "core/DbQuestionDialog.h"

namespace zorv {

class frmEnvDBMessage : public DbQuestionDialog {
    Q_OBJECT
public:
    explicit frmEnvDBMessage(Program& prog);

    QLineEdit* Text1;

protected:
    bool refuseHandOver(const char* mode) override;
};

}  // namespace zorv
