#pragma once
// Opening a help page: the opener greys its own title band and sets HelpKey, then calls
// ShowHelp, which builds the viewer (its load step shows the page and band text of HelpKey)
// and shows it modally. The viewer's Close restores the opener's band and empties HelpKey.

#include "core/HelpViewer.h"

namespace zorv {

class Program;

void ShowHelp(Program& prog, HelpViewer viewer);

}  // namespace zorv
