#include "core/frmHelpLarge.h"

#include <QPushButton>

namespace zorv {

frmHelpLarge::frmHelpLarge(Program& prog_)
    : HelpViewerWindow(prog_, HelpViewer::Large, "frmHelpLarge", 8895, 6120, 5055, "cmdClose", 3900, 5520),
      cmdClose(closeButton)
{
    connect(cmdClose, &QPushButton::clicked, this, &frmHelpLarge::cmdClose_Click);
}

void frmHelpLarge::cmdClose_Click()
{
    closeViewer();
}

}  // namespace zorv
