// Lower one-sided 95% confidence limits of the regression line y = a + b x
// (y = ln(hours), x = 1/K), read horizontally (lowerLimitX) and vertically
// (lowerLimitY). Meaningful only after regressionAnalysis.
#pragma once

#include "tieval/workspace/workspace.h"

namespace tieval {

// The t value approxT95(N - 2) widened for incomplete data; equal to it when
// totalKnown = totalSpecimens. N = 12 of 15 specimens: 1.931537.
double censoredT(const Workspace& workspace);

// The reciprocal absolute temperature (1/K) of the lower confidence limit of
// the temperature at which the line reaches `time` hours; the temperature is
// 1 / result - 273.15. A negative square-root argument (b' and b of opposite
// sign) is "Illegal function call".
double lowerLimitX(const Workspace& workspace, double time, double meanInvTemp,
                   double invTempVariance);

// The lower confidence bound of y = ln(hours) at x (1/K); at x = meanInvTemp it
// is a + b x - censoredT * sqrt(regressionVariance / N).
double lowerLimitY(const Workspace& workspace, double x, double meanInvTemp,
                   double invTempVariance);

}  // namespace tieval
