// The result report: on the screen and in the report file beside the test
// data file, rewritten on every showing.
#pragma once

#include "platform/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Clears the screen, shows the report of ws.outcome and the characteristics
// and writes it to the report file (the data file's name with ".rep"). Changes
// nothing in the workspace: showing it again gives the same report.
void resultReport(const Workspace& ws, platform::Console& console);

}  // namespace tieval
