// The result report: on the screen and in the report file beside the test
// data file, rewritten on every showing.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Clears the screen, shows the report of ws.outcome and the characteristics
// and writes it to the report file (the data file's name with ".rep"). Changes
// nothing in the workspace: showing it again gives the same report.
void resultReport(const Workspace& ws, platform::Console& console);

// The report's lines as resultReport writes them to the report file, without
// line ends.
std::vector<std::string> resultReportLines(const Workspace& ws);

}  // namespace tieval
