// What the analysis concludes: whether the result is qualified (TIg, HICg),
// whether high dispersion adjusts TI, and the TI the result states. Decided
// once, after the regression; the report and every other output only format it.
#pragma once

#include "tieval/workspace/workspace.h"

namespace tieval {

// The outcome of flags 1 to 8 and the characteristics:
// - qualified when flag 1, 2, 5 or 8 is raised, or flag 4 with flag 3, 6 or 7,
//   or flags 6 and 7 together;
// - tiAdjusted when flag 4 is raised and none of 3, 6 and 7: high dispersion
//   alone moves TI to TC + 0.6 HIC (the same single-precision 0.6 as the
//   dispersion threshold; TC 187.1 and HIC 11.0 give 193.7);
// - statedTI is that adjusted TI, otherwise temperatureIndex. An adjusted TI
//   beyond a double is infinite; formatting it is "Overflow".
ResultOutcome resultOutcome(const Workspace& ws);

// Records resultOutcome(ws) as ws.outcome and raises flag 9 when the result is
// qualified. Deciding again gives the same.
void decideOutcome(Workspace& ws);

}  // namespace tieval
