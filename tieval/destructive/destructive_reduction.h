// Destructive tests: from property values after fixed ageing times to times
// to end point, temperature by temperature, with the user's choice of groups.
#pragma once

#include "platform/console.h"
#include "tieval/control/workspace.h"

namespace tieval {

// For every temperature: orders the ageing-time groups by ascending time,
// plots them and asks for the run of groups to fit until the user accepts one
// (Y); then stores in the workspace the ln(time to end point) of every
// specimen of the chosen groups (logTime, knownCount, specimenCount), the
// selectionRecord and flags 6 to 8. A choice outside groups 1..t or of fewer
// than 3 groups is refused and asked for again; a temperature with fewer than
// 3 ageing times offers no choice and fails. Ends in text mode with the whole
// screen as text window, cleared.
void destructiveReduction(Workspace& ws, platform::Console& console);

}  // namespace tieval
