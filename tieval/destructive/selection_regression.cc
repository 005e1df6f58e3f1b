// The fit through the chosen group means, each weighted by its group size.
// Every sum and every named result is a double, rounded when it is formed;
// within one formula the intermediates stay in extended precision.
#include "tieval/destructive/selection_regression.h"

#include "common/arithmetic.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {

namespace {

using common::quotient;
using common::Real;
using common::squared;
using common::stored;

// Sums over the chosen groups, x = ln(hours), p = group mean.
struct ChosenSums {
  double w = 0;    // sum (n - 1) * v, within-group sum of squares
  std::int16_t n = 0;  // N, specimens
  double sx = 0;   // sum n * x
  double sxx = 0;  // sum n * x * x
  double spp = 0;  // sum n * p * p
  double sxp = 0;  // sum n * p * x
  double sp = 0;   // sum n * p
  double pMin = 0;  // smallest chosen mean
  double pMax = 0;  // largest chosen mean
};

struct CentredSums {
  double qxp = 0;
  double qxx = 0;
  double qpp = 0;
};

ChosenSums chosenSums(const PropertyGroups& g, long first, long last) {
  ChosenSums s;
  s.pMin = g.groupMean(first);
  s.pMax = g.groupMean(first);
  for (long j = first; j <= last; ++j) {
    const int n = g.groupSize(j);
    const Real x = g.groupLogTime(j);
    const Real p = g.groupMean(j);
    s.w = stored(s.w + (n - 1) * Real(g.groupVariance(j)));
    s.n = common::checkedInt16(long{s.n} + n);
    s.sx = stored(s.sx + n * x);
    s.sxx = stored(s.sxx + n * x * x);
    s.spp = stored(s.spp + n * p * p);
    s.sxp = stored(s.sxp + n * p * x);
    s.sp = stored(s.sp + n * p);
    if (g.groupMean(j) < s.pMin) s.pMin = g.groupMean(j);
    if (g.groupMean(j) > s.pMax) s.pMax = g.groupMean(j);
  }
  return s;
}

CentredSums centredSums(const ChosenSums& s) {
  CentredSums q;
  q.qxp = stored(s.sxp - quotient(s.sx, s.n) * s.sp);
  q.qxx = stored(s.sxx - quotient(s.sx, s.n) * s.sx);
  q.qpp = stored(s.spp - quotient(s.sp, s.n) * s.sp);
  return q;
}

}  // namespace

SelectionFit selectionRegression(const Workspace& ws, const PropertyGroups& groups,
                                 std::int16_t firstGroup, std::int16_t groupsIncluded) {
  const int m = groupsIncluded;
  const ChosenSums s = chosenSums(groups, firstGroup, long{firstGroup} + m - 1);
  const CentredSums q = centredSums(s);

  // Mean square of the group means about the line, m - 2 degrees of freedom.
  const double sLin2 =
      stored(quotient(1 - quotient(squared(q.qxp), Real(q.qpp) * q.qxx), m - 2) * q.qpp);

  SelectionFit fit;
  fit.fitSlope = stored(quotient(q.qxp, q.qxx));
  fit.fitIntercept = stored(quotient(s.sp - Real(fit.fitSlope) * s.sx, s.n));
  fit.selectionDfNum = common::checkedInt16(m - 2);
  fit.selectionDfDen = common::checkedInt16(long{s.n} - m);
  // Pooled within-group variance, N - m degrees of freedom.
  const double sW2 = stored(quotient(s.w, s.n - m));
  fit.selectionF = stored(quotient(sLin2, sW2));
  fit.selectionF95 = approxF95({.numerator = fit.selectionDfNum, .denominator = fit.selectionDfDen});
  fit.extrapolation = stored(quotient(s.pMin - Real(ws.endPointValue), Real(s.pMax) - s.pMin));
  return fit;
}

}  // namespace tieval
