#pragma once

#include "app/frmMain.h"
#include "tests/support/ProgramFixture.h"
