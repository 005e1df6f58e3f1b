// The thermal endurance graph.
#pragma once

#include "platform/console.h"
#include "tieval/control/workspace.h"

namespace tieval {

// Switches to the graphics mode and draws the graph, leaving "Press ESC to
// finish" in a one-row text window at the top.
void enduranceGraph(Workspace& ws, platform::Console& console);

}  // namespace tieval
