// Finding the graphics mode the adapter offers.
#pragma once

#include "platform/terminal/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Tries the VGA, the two EGA and the Hercules graphics modes in turn and records the first that works
// with its geometry, leaving the screen in text mode. When none works, shows
// why, waits for a key and returns false: the program then ends.
bool graphicsModeProbe(Workspace& ws, platform::Console& console);

}  // namespace tieval
