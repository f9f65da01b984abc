#include "core/CalcModel.h"

#include <QString>
#include <cmath>

#include "core/NumberText.h"
#include "core/Program.h"
#include <core/Forms.h>
