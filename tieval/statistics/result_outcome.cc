// The outcome decision: the qualification rule and the high-dispersion
// adjustment of TI, over the flags that the reduction and the regression set.
#include "tieval/statistics/result_outcome.h"

#include "common/arithmetic.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval {

namespace {

using F = ResultFlag;

bool qualifiedResult(const Workspace& ws) {
  const auto is = [&ws](F f) { return isRaised(ws, f); };
  return is(F::tiFarBelowAgeing) || is(F::shortLongestMeanTime) ||
         (is(F::highDispersion) && (is(F::departsFromLinearity) || is(F::extrapolated) ||
                                    is(F::selectionDepartsAt95))) ||
         is(F::excessiveDispersion) || (is(F::extrapolated) && is(F::selectionDepartsAt95)) ||
         is(F::selectionDepartsAt995);
}

// High dispersion without a departure from linearity or a selection warning.
bool highDispersionAlone(const Workspace& ws) {
  return isRaised(ws, F::highDispersion) && !isRaised(ws, F::departsFromLinearity) &&
         !isRaised(ws, F::extrapolated) && !isRaised(ws, F::selectionDepartsAt95);
}

// TC + 0.6 HIC, in extended precision, rounded once. Not checked here: a TI
// beyond a double is infinite, and stating it is "Overflow" where an output
// formats it (the report, in its stage).
double adjustedTI(const Workspace& ws) {
  return static_cast<double>(ws.halvingInterval * highDispersionRatio + ws.tiLowerLimit);
}

}  // namespace

ResultOutcome resultOutcome(const Workspace& ws) {
  ResultOutcome outcome;
  outcome.qualified = qualifiedResult(ws);
  outcome.tiAdjusted = highDispersionAlone(ws);
  outcome.statedTI = outcome.tiAdjusted ? adjustedTI(ws) : ws.temperatureIndex;
  return outcome;
}

void decideOutcome(Workspace& ws) {
  ws.outcome = resultOutcome(ws);
  if (ws.outcome.qualified) raiseFlag(ws, F::qualifiedResult);
}

}  // namespace tieval
