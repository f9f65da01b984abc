#include "output/frmResults.h"

#include "app/frmMain.h"
#include "core/Program.h"
