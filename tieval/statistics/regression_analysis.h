// The regression of the group means on x = 1/(theta + 273.15), the tests of
// equal variances and of linearity, and the thermal endurance
// characteristics TI, TC and HIC with their outcome flags.
#pragma once

#include "common/arithmetic.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// The hours of the fitted line at TI and at TI - HIC.
constexpr double indexTime = 20000;
constexpr double halvedTime = 10000;

// The checks of the outcome flags. TI more than this below the lowest ageing
// temperature raises tiFarBelowAgeing; equality does not.
constexpr double tiBelowAgeingLimit = 25;  // kelvin
// A longest mean time to end point shorter than this raises shortLongestMeanTime.
constexpr double shortestLongestMeanTime = 5000;  // hours
// The dispersion ratio (TI - TC) / HIC is compared with single-precision
// thresholds: 0.60000002384185791015625 and 1.60000002384185791015625.
constexpr common::Real highDispersionRatio = common::single(0.6f);
constexpr common::Real excessiveDispersionRatio = common::single(1.6f);

// From meanLogTime, varLogTime, knownCount, invTemp, totalKnown and
// meanEpsilon: sets chiSquared and linearityF with their degrees of freedom,
// linearityF95, the regression line and its variance, meanInvTemp,
// invTempVariance, grandMeanLogTime, temperatureIndex, tiLowerLimit,
// halvingInterval, lowestTemperature, longestMeanTime and the flags 1 to 5
// (tiFarBelowAgeing to excessiveDispersion).
// Needs at least three temperatures (k = 2 is "Division by zero"), two known
// times at each (one is "Division by zero") and positive group variances (a
// zero one is "Illegal function call").
void regressionAnalysis(Workspace& workspace);

// Flag 4, high dispersion: 0.6 <= ratio <= 1.6 for the dispersion ratio
// (TI - TC) / HIC, both thresholds single-precision values
// (0.60000002384185791015625, 1.60000002384185791015625): the double 0.6 is
// below the lower one (false), the double 1.6 below the upper one (true).
bool isHighDispersion(double ratio);
// Flag 5, excessive dispersion: ratio > 1.6 as a single; 1.6 is false.
bool isExcessiveDispersion(double ratio);

}  // namespace tieval
