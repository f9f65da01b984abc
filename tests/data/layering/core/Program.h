#pragma once

#include "core/model/CalcModel.h"
