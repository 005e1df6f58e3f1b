// Group means and variances of the property values. The sums are doubles,
// rounded at every step; each formula runs in extended precision.
#include "tieval/destructive/property_group_summary.h"

#include "common/arithmetic.h"

namespace tieval {

using common::quotient;
using common::Real;
using common::squared;
using common::stored;

double propertyGroupSummary(PropertyGroups& groups) {
  double largestProperty = 0;
  for (long j = 1; j <= groups.count; ++j) {
    const int n = groups.groupSize(j);
    double sum = 0;         // S, user's unit
    double sumSquares = 0;  // Q, user's unit^2
    for (long s = 1; s <= n; ++s) {
      const double p = groups.groupProperty.get(j, s);
      sumSquares = stored(Real(p) * p + sumSquares);
      sum = stored(sum + Real(p));
      if (p > largestProperty) largestProperty = p;
    }
    groups.groupMean(j) = stored(quotient(sum, n));
    groups.groupVariance(j) = stored(quotient(sumSquares - n * squared(groups.groupMean(j)), n - 1));
  }
  return largestProperty;
}

}  // namespace tieval
