// Temperature-group statistics: complete groups by the sample formulas,
// incomplete groups from the ordered known values and their table
// coefficients.
#include "tieval/statistics/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "common/arithmetic.h"

namespace tieval {

namespace {

using common::quotient;
using common::Real;
using common::squared;
using common::stored;

// Sample mean and variance. The sums are doubles, so each partial sum is
// rounded to a double; they start from meanLogTime(i) and varLogTime(i) and
// end in them.
void completeGroupStatistics(Workspace& w, long i) {
  const int r = w.knownCount(i);
  double sum = w.meanLogTime(i), sumOfSquares = w.varLogTime(i);  // double sums
  const std::span<const double> row = w.logTime.row(i, std::max(r, 0));
  for (long j = 1; j <= r; ++j) {
    const Real y = row[static_cast<std::size_t>(j)];
    sum = stored(sum + y);
    sumOfSquares = stored(sumOfSquares + y * y);
  }
  w.meanLogTime(i) = sum;
  w.varLogTime(i) = sumOfSquares;
  w.meanLogTime(i) = stored(quotient(w.meanLogTime(i), r));
  w.varLogTime(i) = stored(quotient(w.varLogTime(i) - r * squared(w.meanLogTime(i)), r - 1));
}

// Whether every sort gives what the selection sort gives: so when values that
// compare equal are the same double. Only +0 beside -0, or a NaN, breaks
// that; the loaders never store either, but a workspace can hold them.
bool equalValuesAreIdentical(const std::vector<double>& y) {
  bool plusZero = false, minusZero = false;
  for (double v : y) {
    if (std::isnan(v)) return false;
    if (v == 0) (std::signbit(v) ? minusZero : plusZero) = true;
  }
  return !(plusZero && minusZero);
}

// Selection sort: only a strictly smaller value displaces the smallest found
// so far, so +0 before -0 stays before it.
void selectionSort(std::vector<double>& y) {
  for (std::size_t j = 0; j < y.size(); ++j) {
    std::size_t smallest = j;
    for (std::size_t m = j + 1; m < y.size(); ++m) {
      if (y[m] < y[smallest]) smallest = m;
    }
    std::swap(y[j], y[smallest]);
  }
}

// logTime(i, 1..r) in ascending order, in place, as the selection sort leaves
// it; by std::sort where that gives the same, since the selection sort takes
// r^2 / 2 steps, seconds for 32767 known times.
void sortKnownTimes(Workspace& w, long i, int r) {
  std::vector<double> y;
  for (long j = 1; j <= r; ++j) y.push_back(w.logTime.get(i, j));
  if (equalValuesAreIdentical(y)) {
    std::sort(y.begin(), y.end());
  } else {
    selectionSort(y);
  }
  for (long j = 1; j <= r; ++j) w.logTime.set(i, j, y[static_cast<std::size_t>(j - 1)]);
}

// Mean and variance from the ordered known values y(1) <= ... <= y(r). S1 and
// S2 are double sums, rounded at each step. With r = 0 the longest time is the
// unused element 0, which is zero, and both results are zero.
void incompleteGroupStatistics(Workspace& w, long i, const TableCoefficients& c) {
  const int r = w.knownCount(i);
  const Real longest = w.logTime.get(i, r);  // y(r), ln(hours)
  double s1 = 0;                             // all known values but the largest
  for (long j = 1; j <= r - 1; ++j) s1 = stored(s1 + w.logTime.get(i, j));
  double s2 = 0;  // squared distances to the largest
  for (long j = 1; j <= r - 1; ++j) s2 = stored(s2 + squared(longest - w.logTime.get(i, j)));
  w.meanLogTime(i) = stored(quotient(c.mu, r - 1) * s1 + (1 - Real(c.mu)) * longest);
  w.varLogTime(i) = stored(c.alpha * Real(s2) + c.beta * squared((r - 1) * longest - s1));
}

}  // namespace

void groupStatistics(Workspace& w, const CoefficientSource& coefficients) {
  const std::int16_t k = w.groupCount;
  w.meanLogTime.redim(k);
  w.varLogTime.redim(k);
  w.typedCoefficients.redim(k);
  double epsilonSum = 0;  // a double sum like the others, rounded at each step
  for (long i = 1; i <= k; ++i) {
    double epsilon = 1;
    if (w.knownCount(i) == w.specimenCount(i)) {
      completeGroupStatistics(w, i);
    } else {
      const TableCoefficients c =
          coefficients({i, w.temperatureC(i), w.specimenCount(i), w.knownCount(i)});
      sortKnownTimes(w, i, w.knownCount(i));
      incompleteGroupStatistics(w, i, c);
      epsilon = c.epsilon;
      w.typedCoefficients(i) = c;
    }
    w.totalKnown = common::checkedInt16(long{w.totalKnown} + w.knownCount(i));
    w.totalSpecimens = common::checkedInt16(long{w.totalSpecimens} + w.specimenCount(i));
    epsilonSum = stored(epsilonSum + Real(epsilon));
  }
  w.meanEpsilon = stored(quotient(epsilonSum, k));
}

}  // namespace tieval
