#pragma once

#include <core/RecordWindows.h>
