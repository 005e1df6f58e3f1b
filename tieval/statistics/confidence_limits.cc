// The two confidence-limit functions; both widen the t value for censoring.
#include "tieval/statistics/confidence_limits.h"

#include "common/arithmetic.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {

using common::naturalLog;
using common::quotient;
using common::Real;
using common::squared;
using common::squareRoot;
using common::stored;

// Widens t when some specimens have no known time; with all known the share is 1 and t is
// unchanged. For 15 known of 20 and t = 1.77, 1/1.77 - 0.25/6.375 = 0.526, giving about 1.90.
double censoredT(const Workspace& w) {
  const int n = w.totalKnown;
  const double t = approxT95(common::checkedInt16(n - 2));
  const Real knownShare = quotient(n, w.totalSpecimens);
  return stored(quotient(1, quotient(1, t) - quotient(1 - knownShare, quotient(n, 8) + 4.5L)));
}

double lowerLimitX(const Workspace& w, double time, double meanInvTemp, double invTempVariance) {
  const int n = w.totalKnown;
  const Real b = w.regressionSlope;           // K
  const Real variance = w.regressionVariance;  // ln(hours)^2
  const double tc = censoredT(w);
  // n * invTempVariance is Qxx.
  const double correctedSlope =
      stored(b - quotient(squared(tc), n * Real(invTempVariance) * b) * variance);
  const Real logTime = naturalLog(time);
  // Where the line itself reaches the time, 1/K.
  const double lineX = stored(quotient(logTime - w.regressionIntercept, b));
  // The spread grows as lineX moves away from the mean inverse temperature.
  const double width = stored(squareRoot(
      quotient(quotient(correctedSlope, b) + quotient(squared(lineX - Real(meanInvTemp)), invTempVariance),
               n) *
      variance));
  // With a positive corrected slope, adding the width raises 1/K, which means a lower temperature:
  // hence the lower limit.
  return stored(quotient(logTime - w.grandMeanLogTime, correctedSlope) + meanInvTemp +
                quotient(tc * Real(width), correctedSlope));
}

double lowerLimitY(const Workspace& w, double x, double meanInvTemp, double invTempVariance) {
  const int n = w.totalKnown;
  const double tc = censoredT(w);
  const double lineY = stored(x * Real(w.regressionSlope) + w.regressionIntercept);  // ln(hours)
  // Narrowest at the mean inverse temperature, where it is tc * sqrt(variance / n).
  const double width = stored(
      tc * squareRoot(quotient(quotient(squared(x - Real(meanInvTemp)), invTempVariance) + 1, n) *
                      Real(w.regressionVariance)));
  // Still ln(hours); a caller wanting hours must take the exponential.
  return stored(lineY - Real(width));
}

}  // namespace tieval
