#include "core/HelpViewers.h"

#include "core/Program.h"
#include "core/frmHelpLarge.h"
