// Confidence limits: the t value widened for unknown times, the lower limit
// of x at a time and of y at an x, one curve read both ways.
#include "tieval/statistics/confidence_limits.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/failure_of.h"
#include "tieval/statistics/quantiles.h"
#include "tieval/statistics/workspace_fixtures.h"

namespace tieval {
namespace {

using fixtures::analysedWorkspace;
using fixtures::referenceGroups;
using fixtures::roundedTo;

// The t value is taken at known - 2 degrees of freedom, and its reciprocal is reduced in
// proportion to the unknown share. For 12 of 15 that share is 1 - 12/15 = 0.2 and the t value is
// approxT95(10) = 1.814698. The row 12 of 12 has the same t value and no widening.
TEST(CensoredT, WidensTheTValueForUnknownTimes) {
  const struct { std::int16_t known, specimens; double tc; } cases[] = {
      {15, 15, 1.772556},  // complete: approxT95(13)
      {12, 15, 1.931537},  // 1 / (1 / 1.814698 - 0.2 / 6)
      {12, 12, 1.814698},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.known << " of " << c.specimens);
    Workspace w;
    w.totalKnown = c.known;
    w.totalSpecimens = c.specimens;
    EXPECT_EQ(c.tc, roundedTo(censoredT(w), 6));
  }
  Workspace complete;
  complete.totalKnown = complete.totalSpecimens = 15;
  // Compared without rounding: with no unknown times the result must be the very double approxT95
  // returns, with no residue from the correction.
  EXPECT_EQ(approxT95(13), censoredT(complete));
}

TEST(LowerLimitX, ReferenceLimitOfTI) {
  const Workspace w = analysedWorkspace(referenceGroups());
  const double x = lowerLimitX(w, 20000, w.meanInvTemp, w.invTempVariance);
  EXPECT_EQ(0.002172828, roundedTo(x, 9));
  EXPECT_EQ(187.080, roundedTo(1 / x - 273.15, 3));
  // regressionAnalysis forms tiLowerLimit in extended precision and rounds once at the end. The
  // division is done in long double here for the same reason, since a quotient already rounded to
  // a double could miss exact equality.
  EXPECT_EQ(w.tiLowerLimit, static_cast<double>(1 / static_cast<long double>(x) - 273.15));
}

TEST(LowerLimitX, NegativeRootIsIllegal) {
  // b' = 1 - 1.77^2 / 15 * 100 < 0, and the line reaches the time at xbar.
  Workspace w;
  w.totalKnown = w.totalSpecimens = 15;
  // Slope 1 and intercept 0 make the line y = x, so xbar = ln(20000) lies exactly on it. The large
  // variance then brings b' to about -19.9, opposite in sign to b.
  w.regressionSlope = 1;
  w.regressionIntercept = 0;
  w.regressionVariance = 100;
  const double xbar = std::log(20000.0);
  EXPECT_EQ("Illegal function call",
            testing_support::failureOf([&] { lowerLimitX(w, 20000, xbar, 1); }));
}

TEST(LowerLimitY, ClosestToTheLineAtTheMeanX) {
  const Workspace w = analysedWorkspace(referenceGroups());
  const double xbar = w.meanInvTemp, v = w.invTempVariance;
  // Vertical distance from the line down to its lower limit at x.
  auto gap = [&](double x) {
    return x * w.regressionSlope + w.regressionIntercept - lowerLimitY(w, x, xbar, v);
  };
  // The 15 is N, the known times of the reference groups. At the mean x only the uncertainty of
  // the mean itself is left in the gap.
  EXPECT_NEAR(censoredT(w) * std::sqrt(w.regressionVariance / 15), gap(xbar), 1e-12);
  // A large step for this scale: near 460 K it is about 20 K.
  const double d = 1e-4;  // 1/K
  EXPECT_GT(gap(xbar + d), gap(xbar));
  EXPECT_GT(gap(xbar - d), gap(xbar));
  // The gap depends on the squared distance from xbar, so both sides widen alike.
  EXPECT_NEAR(gap(xbar + d), gap(xbar - d), 1e-12);
}

TEST(ConfidenceLimits, OneCurveReadBothWays) {
  const struct { std::int16_t totalSpecimens; double hours; } cases[] = {
      {15, 20000}, {15, 5000}, {15, 100000}, {18, 20000}, {18, 1000}, {20, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.totalSpecimens << " specimens, " << c.hours << " h");
    Workspace w = analysedWorkspace(referenceGroups());
    // Changed after the analysis, so the line and its variances stay those of 15 known times and
    // only censoredT grows, as with 15 of 18 known.
    w.totalSpecimens = c.totalSpecimens;
    const double xbar = w.meanInvTemp, v = w.invTempVariance;
    const double x = lowerLimitX(w, c.hours, xbar, v);
    // Feeding the x found for a time back into lowerLimitY must return ln(hours), so the two
    // functions have to use the same t value and variance terms.
    EXPECT_NEAR(std::log(c.hours), lowerLimitY(w, x, xbar, v), 1e-12);
  }
}

TEST(ConfidenceLimits, ReferenceCurveAtTI) {
  const Workspace w = analysedWorkspace(referenceGroups());
  const double x = lowerLimitX(w, 20000, w.meanInvTemp, w.invTempVariance);
  // The expected value is ln(20000) to 13 decimals, the same round trip pinned to a number.
  EXPECT_EQ(9.9034875525361,
            roundedTo(lowerLimitY(w, x, w.meanInvTemp, w.invTempVariance), 13));
}

}  // namespace
}  // namespace tieval
