// The per-temperature mean and variance of y = ln(hours), the totals of known
// times and specimens, and the mean variance factor epsilon.
#pragma once

#include <cstdint>
#include <functional>

#include "tieval/workspace/workspace.h"

namespace tieval {

// One temperature whose specimens did not all reach the end point.
struct IncompleteGroup {
  long temperature = 0;        // i, 1..groupCount
  double celsius = 0;          // temperatureC(i), degrees Celsius
  std::int16_t specimens = 0;  // n = specimenCount(i), specimens aged
  std::int16_t known = 0;      // r = knownCount(i), known times to end point
};

// Where the coefficients of the incomplete groups come from. groupStatistics
// calls it once for each incomplete group, in ascending i, and for no complete
// group; a failure it throws ends the group statistics. The console dialogue
// (coefficientDialogue in tieval/control/) asks the user; a batch run answers
// from a file:
//   groupStatistics(ws, [&](const IncompleteGroup& g) { return answerFor(g.celsius); });
using CoefficientSource = std::function<TableCoefficients(const IncompleteGroup&)>;

// Re-creates meanLogTime, varLogTime and typedCoefficients with the elements
// 0..groupCount and fills them group by group: a complete group (knownCount =
// specimenCount) silently with the sample statistics, y = 1, 2, 3 -> mean 2,
// variance 1; any other group (also knownCount > specimenCount) with alpha,
// beta, mu and epsilon from `coefficients` (kept in typedCoefficients), from
// its known values sorted ascending in place in logTime.
// Adds the counts to totalKnown and totalSpecimens and sets meanEpsilon
// (epsilon is 1 for a complete group). A group with one known time is
// "Division by zero".
void groupStatistics(Workspace& workspace, const CoefficientSource& coefficients);

}  // namespace tieval
