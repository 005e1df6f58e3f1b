// The regression of the group means on x = 1/(theta + 273.15), the tests of
// equal variances and of linearity, and the thermal endurance
// characteristics TI, TC and HIC with their outcome flags.
#pragma once

#include "tieval/workspace/workspace.h"

namespace tieval {

// From meanLogTime, varLogTime, knownCount, invTemp, totalKnown and
// meanEpsilon: sets chiSquared and linearityF with their degrees of freedom,
// linearityF95, the regression line and its variance, meanInvTemp,
// invTempVariance, grandMeanLogTime, temperatureIndex, tiLowerLimit,
// halvingInterval, lowestTemperature, longestMeanTime and resultFlag(1..5).
// Needs at least three temperatures (k = 2 is "Division by zero"), two known
// times at each (one is "Division by zero") and positive group variances (a
// zero one is "Illegal function call").
void regressionAnalysis(Workspace& workspace);

// resultFlag(4), high dispersion: 0.6 <= ratio <= 1.6 for the dispersion ratio
// (TI - TC) / HIC, both thresholds single-precision values
// (0.60000002384185791015625, 1.60000002384185791015625): the double 0.6 is
// below the lower one (false), the double 1.6 below the upper one (true).
bool isHighDispersion(double ratio);
// resultFlag(5), excessive dispersion: ratio > 1.6 as a single; 1.6 is false.
bool isExcessiveDispersion(double ratio);

}  // namespace tieval
