#pragma once
// The large help viewer, for the help pages of the main window, the chemical and environment
// dialogs, the database dialogs, the print dialog, the chemical parameters and New Features.

#include "core/HelpViewerWindow.h"

namespace zorv {

class frmHelpLarge : public HelpViewerWindow {
    Q_OBJECT
public:
    explicit frmHelpLarge(Program& prog);

    QPushButton* cmdClose;
    void cmdClose_Click();
};

}  // namespace zorv
