// The result report: on the screen and in the report file beside the test
// data file, rewritten on every showing.
#pragma once

#include "platform/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Clears the screen, shows the report and writes it to the report file (the
// data file's name with ".rep"). Sets resultFlag(9) when the result is qualified.
void resultReport(Workspace& ws, platform::Console& console);

}  // namespace tieval
