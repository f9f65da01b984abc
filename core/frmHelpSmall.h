#pragma once
// The small help viewer, for the help pages of the identifier and dosage dialogs, the
// environmental parameters, the results and the diagram.

#include "core/HelpViewerWindow.h"

namespace zorv {

class frmHelpSmall : public HelpViewerWindow {
    Q_OBJECT
public:
    explicit frmHelpSmall(Program& prog);

    QPushButton* Command1;
    void Command1_Click();
};

}  // namespace zorv
