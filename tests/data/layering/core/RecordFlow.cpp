#include "core/RecordFlow.h"

#include "core/DbConfirmSheet.h"
