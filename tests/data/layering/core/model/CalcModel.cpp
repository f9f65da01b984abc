#include "core/model/CalcModel.h"

#include <QString>
#include <cmath>

#include "NumberText.h"
#include "core/Program.h"
#include <core/Forms.h>
