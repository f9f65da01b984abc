#pragma once

#include "core/RecordFlow.h"
