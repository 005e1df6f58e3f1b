// Regression, tests and thermal endurance characteristics. Every named result
// below is rounded to a double when it is formed; within one formula the
// intermediates stay in extended precision.
#include "tieval/statistics/regression_analysis.h"

#include "common/arithmetic.h"
#include "tieval/statistics/confidence_limits.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {

namespace {

using common::kelvinOffset;
using common::naturalLog;
using common::quotient;
using common::Real;
using common::squared;
using common::stored;


// Sums over the temperatures weighted by the known counts r. Each is a double
// accumulated step by step, so every partial sum is rounded.
struct WeightedSums {
  double sy = 0;    // sum r * ybar
  double sx = 0;    // sum r * x
  double sxx = 0;   // sum r * x * x
  double sxy = 0;   // sum r * x * ybar
  double syy = 0;   // sum ybar * ybar * r
  double ssw = 0;   // sum (r - 1) * s^2, within-group sum of squares
  double sinv = 0;  // sum 1 / (r - 1)
  double slog = 0;  // sum (r - 1) * ln(s^2)
};

// The centred sums of squares and products.
struct CentredSums {
  double qxy = 0;
  double qxx = 0;
  double qyy = 0;
};

WeightedSums weightedSums(const Workspace& w) {
  WeightedSums s;
  for (long i = 1; i <= w.groupCount; ++i) {
    const int r = w.knownCount(i);
    const Real x = w.invTemp(i);        // 1/K
    const Real y = w.meanLogTime(i);    // ln(hours)
    const Real var = w.varLogTime(i);   // ln(hours)^2
    s.sy = stored(s.sy + r * y);
    s.sx = stored(s.sx + r * x);
    s.sxx = stored(s.sxx + r * x * x);
    s.sxy = stored(s.sxy + r * x * y);
    s.syy = stored(s.syy + y * y * r);
    s.ssw = stored(s.ssw + (r - 1) * var);
    s.sinv = stored(s.sinv + quotient(1, r - 1));
    s.slog = stored(s.slog + (r - 1) * naturalLog(var));
  }
  return s;
}

// Bartlett's statistic for equal group variances, from the pooled s2.
double varianceChiSquared(const WeightedSums& s, double s2, int n, int k) {
  const Real correction = 1 + quotient(s.sinv - quotient(1, n - k), 3 * (k - 1));
  return stored(quotient((n - k) * naturalLog(s2) - s.slog, correction));
}

CentredSums centredSums(const WeightedSums& s, int n) {
  CentredSums q;
  q.qxy = stored(s.sxy - quotient(s.sx, n) * s.sy);
  q.qxx = stored(s.sxx - quotient(s.sx, n) * s.sx);
  q.qyy = stored(s.syy - quotient(s.sy, n) * s.sy);
  return q;
}

// The absolute temperature (K) at which the line gives `hours`.
Real lineKelvin(const Workspace& w, Real hours) {
  return quotient(w.regressionSlope, naturalLog(hours) - w.regressionIntercept);
}

// The group with the largest x, the first of equal ones; 0 if none is positive.
long lowestTemperatureGroup(const Workspace& w) {
  long lowest = 0;
  double largestX = 0;
  for (long i = 1; i <= w.groupCount; ++i) {
    if (w.invTemp(i) > largestX) {
      largestX = w.invTemp(i);
      lowest = i;
    }
  }
  return lowest;
}


}  // namespace

void regressionAnalysis(Workspace& w) {
  const int k = w.groupCount;
  const int n = w.totalKnown;

  const WeightedSums s = weightedSums(w);

  // Pooled within-group variance and the test of equal variances, before the
  // epsilon factor.
  const double s2 = stored(quotient(s.ssw, n - k));
  w.chiSquared = varianceChiSquared(s, s2, n, k);
  w.chiSquaredDf = common::checkedInt16(k - 1);

  const CentredSums q = centredSums(s, n);
  const double rsq = stored(quotient(squared(q.qxy), Real(q.qyy) * q.qxx));

  // Departure from linearity against the within-group variance with epsilon.
  const double s2e = stored(w.meanEpsilon * Real(s2));
  const double sLin2 = stored(quotient(1 - Real(rsq), k - 2) * q.qyy);
  w.linearityF = stored(quotient(sLin2, s2e));
  w.linearityDfDen = common::checkedInt16(n - k);
  w.linearityDfNum = common::checkedInt16(k - 2);

  w.grandMeanLogTime = stored(quotient(s.sy, n));
  w.meanInvTemp = stored(quotient(s.sx, n));
  w.regressionSlope = stored(quotient(q.qxy, q.qxx));
  w.regressionIntercept = stored(w.grandMeanLogTime - Real(w.meanInvTemp) * w.regressionSlope);

  // A significant departure from linearity inflates the error variance by f;
  // equality is not significant.
  w.linearityF95 = approxF95({.numerator = w.linearityDfNum, .denominator = w.linearityDfDen});
  double f = 1;
  const bool departs = w.linearityF > w.linearityF95;
  setFlag(w, ResultFlag::departsFromLinearity, departs);
  if (departs) f = stored(quotient(w.linearityF, w.linearityF95));

  w.invTempVariance = stored(quotient(q.qxx, n));
  w.regressionVariance =
      stored(quotient((n - k) * Real(s2e) * f + (k - 2) * Real(sLin2), n - 2));

  w.temperatureIndex = stored(lineKelvin(w, indexTime) - kelvinOffset);
  w.tiLowerLimit = stored(
      quotient(1, lowerLimitX(w, indexTime, w.meanInvTemp, w.invTempVariance)) -
      kelvinOffset);
  w.halvingInterval = stored(lineKelvin(w, halvedTime) - lineKelvin(w, indexTime));

  const long lowest = lowestTemperatureGroup(w);
  w.lowestTemperature = stored(quotient(1, w.invTemp(lowest)) - kelvinOffset);
  w.longestMeanTime = stored(common::exponential(w.meanLogTime(lowest)));

  setFlag(w, ResultFlag::tiFarBelowAgeing,
          w.lowestTemperature - Real(w.temperatureIndex) > tiBelowAgeingLimit);
  setFlag(w, ResultFlag::shortLongestMeanTime, w.longestMeanTime < shortestLongestMeanTime);
  // The dispersion ratio is a stored double, compared with the single thresholds.
  const double ratio =
      stored(quotient(w.temperatureIndex - Real(w.tiLowerLimit), w.halvingInterval));
  setFlag(w, ResultFlag::highDispersion, isHighDispersion(ratio));
  setFlag(w, ResultFlag::excessiveDispersion, isExcessiveDispersion(ratio));
}

bool isHighDispersion(double ratio) {
  return highDispersionRatio <= ratio && ratio <= excessiveDispersionRatio;
}

bool isExcessiveDispersion(double ratio) { return ratio > excessiveDispersionRatio; }

}  // namespace tieval
