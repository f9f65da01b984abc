#pragma once

#include "core/Program.h"
