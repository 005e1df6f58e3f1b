// The thermal endurance graph.
#pragma once

#include "platform/terminal/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Switches to the adapter's graphics mode (platform::graphicsModeOf) and
// draws the graph: ln(hours) from 10 to 100000 hours against the temperature
// from TI - 20 upwards, increasing to the right, with the regression line, its
// lower 95% confidence curve (dashed), the means and the single times as
// circles and a legend; leaves "Press ESC to finish" in a one-row text window
// at the top. The picture is also written as
// a palette PNG beside the data file ("C:\DATA\TEST1.DAT" -> "C:\DATA\TEST1.png");
// a host error there ends the program like any file error.
void enduranceGraph(Workspace& ws, platform::Console& console);

}  // namespace tieval
