#include "chemical/frmChemProp.h"

#include "core/MainWindow.h"
#include "output/frmResults.h"
