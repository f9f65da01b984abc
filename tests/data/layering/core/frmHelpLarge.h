#pragma once

#include "HelpViewers.h"
