#include "app/frmMain.h"

#include "chemical/frmChemProp.h"
#include "core/MainWindow.h"
#include "output/frmResults.h"
#include "platform/Window.h"
