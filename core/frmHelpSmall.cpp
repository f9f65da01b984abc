#include "core/frmHelpSmall.h"

#include <QPushButton>

namespace zorv {

frmHelpSmall::frmHelpSmall(Program& prog_)
    : HelpViewerWindow(prog_, HelpViewer::Small, "frmHelpSmall", 6375, 4890, 3855, "Command1", 2640, 4320),
      Command1(closeButton)
{
    connect(Command1, &QPushButton::clicked, this, &frmHelpSmall::Command1_Click);
}

void frmHelpSmall::Command1_Click()
{
    closeViewer();
}

}  // namespace zorv
