#include "core/HelpViewers.h"

#include "core/Program.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"

namespace zorv {

void ShowHelp(Program& prog, HelpViewer viewer)
{
    Window& window = viewer == HelpViewer::Large ? static_cast<Window&>(prog.forms.frmHelpLarge.get())
                                                 : static_cast<Window&>(prog.forms.frmHelpSmall.get());
    prog.desktop.showModal(window);
}

}  // namespace zorv
