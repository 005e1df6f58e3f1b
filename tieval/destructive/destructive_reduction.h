// Destructive tests: from property values after fixed ageing times to times
// to end point, temperature by temperature, with the user's choice of groups.
#pragma once

#include "platform/console.h"
#include "tieval/control/workspace.h"

namespace tieval {

void destructiveReduction(Workspace& ws, platform::Console& console);

}  // namespace tieval
