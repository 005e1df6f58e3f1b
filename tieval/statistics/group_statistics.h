// The per-temperature mean and variance of y = ln(hours), the totals of known
// times and specimens, and the mean variance factor epsilon.
#pragma once

#include "platform/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Re-creates meanLogTime and varLogTime with the elements 0..groupCount and
// fills them group by group: a complete group (knownCount = specimenCount)
// silently with the sample statistics, y = 1, 2, 3 -> mean 2, variance 1; any
// other group (also knownCount > specimenCount) after asking for alpha, beta,
// mu and epsilon, from its known values sorted ascending in place in logTime.
// Adds the counts to totalKnown and totalSpecimens and sets meanEpsilon
// (epsilon is 1 for a complete group). A group with one known time is
// "Division by zero".
void groupStatistics(Workspace& workspace, platform::Console& console);

}  // namespace tieval
