#include "core/frmAbout.h"

#include "chemical/frmChemProp.h"
#include "core/HelpViewers.h"
#include "core/Program.h"
#include "platform/Window.h"
#include "Pictures.h"
#include "../app/frmMain.h"
