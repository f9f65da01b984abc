#pragma once

#include "app/frmMain.h"
