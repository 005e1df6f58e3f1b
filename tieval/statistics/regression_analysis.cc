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

CentredSums centredSums(const WeightedSums& s, int n) {
  CentredSums q;
  q.qxy = stored(s.sxy - quotient(s.sx, n) * s.sy);
  q.qxx = stored(s.sxx - quotient(s.sx, n) * s.sx);
  q.qyy = stored(s.syy - quotient(s.sy, n) * s.sy);
  return q;
}

// Pooled within-group variance s^2 before the epsilon factor, N - k degrees
// of freedom, ln(hours)^2.
double pooledVariance(const Workspace& w, const WeightedSums& s) {
  const int k = w.groupCount;
  const int n = w.totalKnown;
  return stored(quotient(s.ssw, n - k));
}

// Bartlett's chi-squared for equal group variances, from the pooled s^2,
// with k - 1 degrees of freedom.
void bartlettTest(Workspace& w, const WeightedSums& s, double s2) {
  const int k = w.groupCount;
  const int n = w.totalKnown;
  const Real correction = 1 + quotient(s.sinv - quotient(1, n - k), 3 * (k - 1));
  w.chiSquared = stored(quotient((n - k) * naturalLog(s2) - s.slog, correction));
  w.chiSquaredDf = common::checkedInt16(k - 1);
}

// The variances the F test compares, both ln(hours)^2, and what its outcome
// does to the error variance.
struct LinearityTerms {
  double s2e = 0;        // within-group variance with the epsilon factor, N - k df
  double sLin2 = 0;      // mean square of the group means about the line, k - 2 df
  double inflation = 1;  // F / F95 when the means depart from the line, else 1
};

// The F test for departure from linearity: linearityF with its degrees of
// freedom (k - 2, N - k), linearityF95 and flag 3. A significant departure
// inflates the error variance by F / F95; equality is not significant.
LinearityTerms linearityTest(Workspace& w, const CentredSums& q, double s2) {
  const int k = w.groupCount;
  const int n = w.totalKnown;
  LinearityTerms t;
  const double rsq = stored(quotient(squared(q.qxy), Real(q.qyy) * q.qxx));
  t.s2e = stored(w.meanEpsilon * Real(s2));
  t.sLin2 = stored(quotient(1 - Real(rsq), k - 2) * q.qyy);
  w.linearityF = stored(quotient(t.sLin2, t.s2e));
  w.linearityDfDen = common::checkedInt16(n - k);
  w.linearityDfNum = common::checkedInt16(k - 2);
  w.linearityF95 = approxF95({.numerator = w.linearityDfNum, .denominator = w.linearityDfDen});
  const bool departs = w.linearityF > w.linearityF95;
  setFlag(w, ResultFlag::departsFromLinearity, departs);
  if (departs) t.inflation = stored(quotient(w.linearityF, w.linearityF95));
  return t;
}

// The line y = a + b x through the weighted means, and the spread of x.
void regressionLine(Workspace& w, const WeightedSums& s, const CentredSums& q) {
  const int n = w.totalKnown;
  w.grandMeanLogTime = stored(quotient(s.sy, n));
  w.meanInvTemp = stored(quotient(s.sx, n));
  w.regressionSlope = stored(quotient(q.qxy, q.qxx));
  w.regressionIntercept = stored(w.grandMeanLogTime - Real(w.meanInvTemp) * w.regressionSlope);
  w.invTempVariance = stored(quotient(q.qxx, n));
}

// The variance about the line, N - 2 degrees of freedom: the within-group
// part, inflated on a departure from linearity, and the part about the line.
void varianceAboutLine(Workspace& w, const LinearityTerms& t) {
  const int k = w.groupCount;
  const int n = w.totalKnown;
  w.regressionVariance =
      stored(quotient((n - k) * Real(t.s2e) * t.inflation + (k - 2) * Real(t.sLin2), n - 2));
}

// The absolute temperature (K) at which the line gives `hours`.
Real lineKelvin(const Workspace& w, Real hours) {
  return quotient(w.regressionSlope, naturalLog(hours) - w.regressionIntercept);
}

// TI where the line reaches 20000 hours, its lower 95% confidence limit TC,
// and HIC, the kelvin between 20000 and 10000 hours.
void enduranceCharacteristics(Workspace& w) {
  w.temperatureIndex = stored(lineKelvin(w, indexTime) - kelvinOffset);
  w.tiLowerLimit = stored(
      quotient(1, lowerLimitX(w, indexTime, w.meanInvTemp, w.invTempVariance)) -
      kelvinOffset);
  w.halvingInterval = stored(lineKelvin(w, halvedTime) - lineKelvin(w, indexTime));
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

// The lowest ageing temperature and the mean time to end point there.
void lowestAgeing(Workspace& w) {
  const long lowest = lowestTemperatureGroup(w);
  w.lowestTemperature = stored(quotient(1, w.invTemp(lowest)) - kelvinOffset);
  w.longestMeanTime = stored(common::exponential(w.meanLogTime(lowest)));
}

// Flags 1 and 2: TI far below the ageing, a short longest mean time.
void ageingFlags(Workspace& w) {
  setFlag(w, ResultFlag::tiFarBelowAgeing,
          w.lowestTemperature - Real(w.temperatureIndex) > tiBelowAgeingLimit);
  setFlag(w, ResultFlag::shortLongestMeanTime, w.longestMeanTime < shortestLongestMeanTime);
}

// Flags 4 and 5 from the dispersion ratio (TI - TC) / HIC, a stored double
// compared with the single thresholds.
void dispersionFlags(Workspace& w) {
  const double ratio =
      stored(quotient(w.temperatureIndex - Real(w.tiLowerLimit), w.halvingInterval));
  setFlag(w, ResultFlag::highDispersion, isHighDispersion(ratio));
  setFlag(w, ResultFlag::excessiveDispersion, isExcessiveDispersion(ratio));
}

}  // namespace

void regressionAnalysis(Workspace& w) {
  const WeightedSums s = weightedSums(w);
  const double s2 = pooledVariance(w, s);
  bartlettTest(w, s, s2);
  const CentredSums q = centredSums(s, w.totalKnown);
  const LinearityTerms t = linearityTest(w, q, s2);
  regressionLine(w, s, q);
  varianceAboutLine(w, t);
  enduranceCharacteristics(w);
  lowestAgeing(w);
  ageingFlags(w);
  dispersionFlags(w);
}

bool isHighDispersion(double ratio) {
  return highDispersionRatio <= ratio && ratio <= excessiveDispersionRatio;
}

bool isExcessiveDispersion(double ratio) { return ratio > excessiveDispersionRatio; }

}  // namespace tieval
