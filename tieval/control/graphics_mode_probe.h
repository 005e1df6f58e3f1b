// Finding the graphics mode the adapter offers.
#pragma once

#include "platform/terminal/console.h"

namespace tieval {

// Tries the graphics mode the graphs will be drawn in (the first that the
// adapter offers of VGA, the two EGA modes and Hercules: platform::
// graphicsModeOf), leaving the screen in text mode. When there is none,
// shows why, waits for a key and returns false: the program then ends.
bool graphicsModeProbe(platform::Console& console);

}  // namespace tieval
