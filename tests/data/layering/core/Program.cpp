#include "core/Program.h"

#include <app/frmMain.h>
#include <platform/Window.h>

#include "tests/support/ProgramFixture.h"
