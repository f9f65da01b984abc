#include "frmResults.h"

#include <chemical/frmChemProp.h>

#include "../core/Program.h"
#include "app/frmMain.h"
#include "core/Program.h"
#include "platform/wmf/WmfReader.h"
