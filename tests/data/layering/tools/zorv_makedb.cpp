#include "tools/SqlText.h"

#include <bench/BenchSupport.h>
#include <sqlite3.h>

#include "core/Program.h"
