// The main sequence of an analysis, from the file-name dialogue to the RTE
// data file.
#pragma once

#include "platform/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Runs one analysis on `ws`, a freshly created workspace. Returns false when
// no graphics mode works and the program ends without an analysis.
bool analysisDriver(Workspace& ws, platform::Console& console);

}  // namespace tieval
