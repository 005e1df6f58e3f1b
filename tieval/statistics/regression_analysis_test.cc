// The regression: the reference results, the tests of equal variances and of
// linearity, the flags 1 to 5 at both sides of their thresholds, failures.
#include "tieval/statistics/regression_analysis.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <vector>

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/failure_of.h"
#include "tieval/statistics/quantiles.h"
#include "tieval/statistics/workspace_fixtures.h"

namespace tieval {
namespace {

using F = ResultFlag;

using fixtures::analysedWorkspace;
using fixtures::invTempOf;
using fixtures::referenceGroups;
using fixtures::roundedTo;
using fixtures::summarisedWorkspace;

// One temperature as group statistics leave it.
struct Summary {
  double celsius;
  // Copied into both the known and the specimen count, so groups built from this type are always
  // complete.
  std::int16_t known;
  double mean;      // ln(hours)
  double variance;  // ln(hours)^2
};

// Fills the inputs of regressionAnalysis directly instead of through groupStatistics, so a test
// can give means and variances that no convenient set of times would produce. The groups keep the
// order given, which matters for ties at the lowest temperature.
Workspace summaryWorkspace(const std::vector<Summary>& groups) {
  Workspace w;
  const auto k = static_cast<std::int16_t>(groups.size());
  w.groupCount = k;
  // A default array ends at index 1, so each one is sized before the loop writes to it; otherwise
  // the second group would fail with "Subscript out of range".
  w.temperatureC.redim(k);
  w.invTemp.redim(k);
  w.knownCount.redim(k);
  w.specimenCount.redim(k);
  w.meanLogTime.redim(k);
  w.varLogTime.redim(k);
  for (long i = 1; i <= k; ++i) {
    // Workspace arrays count groups from 1, the vector from 0.
    const Summary& g = groups[static_cast<std::size_t>(i - 1)];
    w.temperatureC(i) = g.celsius;
    w.invTemp(i) = invTempOf(g.celsius);
    w.knownCount(i) = w.specimenCount(i) = g.known;
    w.meanLogTime(i) = g.mean;
    w.varLogTime(i) = g.variance;
    w.totalKnown = static_cast<std::int16_t>(w.totalKnown + g.known);
  }
  w.totalSpecimens = w.totalKnown;
  // Epsilon multiplies the pooled within-group variance in the test of linearity, so 1 leaves that
  // variance as it is.
  w.meanEpsilon = 1;
  return w;
}

// The reference groups with their statistics rounded as quoted.
std::vector<Summary> referenceSummary() {
  // Three temperatures, five known times each and positive variances meet every precondition of
  // the regression, so a test can break one of them at a time.
  return {{200, 5, 9.209924, 0.0263997}, {220, 5, 8.099998, 0.0191336}, {240, 5, 6.931951, 0.0132825}};
}

// The analysed reference data with the mean epsilon replaced.
Workspace referenceWithEpsilon(double meanEpsilon) {
  // Epsilon has to be replaced between the group statistics and the regression, which reads it; a
  // later change would not reach the variance, TC or the flags.
  Workspace w = summarisedWorkspace(referenceGroups());
  w.meanEpsilon = meanEpsilon;
  regressionAnalysis(w);
  return w;
}

// Recomputes the ratio behind flags 4 and 5 from the stored characteristics: (189.3937 - 187.0801)
// / 10.9897 = 0.2105 for the reference data.
double dispersionRatio(const Workspace& w) {
  return (w.temperatureIndex - w.tiLowerLimit) / w.halvingInterval;
}

TEST(RegressionAnalysis, ReferenceResults) {
  const Workspace w = analysedWorkspace(referenceGroups());
  const struct { const char* name; double value; int decimals; double expected; } cases[] = {
      {"chiSquared", w.chiSquared, 6, 0.418136},
      {"regressionSlope", w.regressionSlope, 2, 13814.78},
      {"regressionIntercept", w.regressionIntercept, 5, -19.96348},
      {"linearityF", w.linearityF, 6, 0.962298},
      {"linearityF95", w.linearityF95, 6, 4.743433},
      {"regressionVariance", w.regressionVariance, 7, 0.0195484},
      {"temperatureIndex", w.temperatureIndex, 3, 189.394},
      {"halvingInterval", w.halvingInterval, 4, 10.9897},
      {"tiLowerLimit", w.tiLowerLimit, 3, 187.080},
      {"lowestTemperature", w.lowestTemperature, 3, 200.000},
      {"longestMeanTime", w.longestMeanTime, 2, 9995.84},
      {"dispersion ratio", dispersionRatio(w), 4, 0.2105},
      {"grandMeanLogTime", w.grandMeanLogTime, 6, 8.080624},
      {"meanInvTemp", w.meanInvTemp, 10, 0.0020300077},
  };
  // Exact comparison works because roundedTo divides a whole number by a power of ten, which gives
  // the same double as the decimal literal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, roundedTo(c.value, c.decimals));
  }
  // With k = 3 groups and N = 15 known times the degrees of freedom are k - 1 = 2, k - 2 = 1 and N
  // - k = 12.
  EXPECT_EQ(2, w.chiSquaredDf);
  EXPECT_EQ(1, w.linearityDfNum);
  EXPECT_EQ(12, w.linearityDfDen);
  EXPECT_EQ(approxF95({.numerator = 1, .denominator = 12}), w.linearityF95);
}

TEST(RegressionAnalysis, AssignsFlagsOneToFiveOnly) {
  Workspace w = summarisedWorkspace(referenceGroups());
  // Raising all nine flags first tells a flag that the regression clears from one that it leaves
  // alone.
  for (long f = 1; f <= 9; ++f) w.resultFlag(f) = flagTrue;
  regressionAnalysis(w);
  for (long f = 1; f <= 5; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(flagFalse, w.resultFlag(f));
  }
  // Flags 6 to 9 belong to other stages, so a regression that reset them would lose their
  // warnings.
  for (long f = 6; f <= 9; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(flagTrue, w.resultFlag(f));
  }
}

TEST(RegressionAnalysis, Failures) {
  // Each case spoils the valid reference summary in one respect only, so the message can be traced
  // to that one cause.
  std::vector<Summary> twoTemperatures = referenceSummary();
  twoTemperatures.pop_back();
  std::vector<Summary> zeroVariance = referenceSummary();
  zeroVariance[1].variance = 0;
  std::vector<Summary> negativeVariance = referenceSummary();
  negativeVariance[2].variance = -0.01;
  std::vector<Summary> oneKnownTime = referenceSummary();
  // The variance stays positive here, so the failure comes from the r - 1 = 0 degrees of freedom
  // and not from the variance.
  oneKnownTime[1].known = 1;
  const struct { const char* name; std::vector<Summary> groups; const char* message; } cases[] = {
      {"k = 2", twoTemperatures, "Division by zero"},
      {"zero group variance", zeroVariance, "Illegal function call"},
      {"negative group variance", negativeVariance, "Illegal function call"},
      {"r = 1", oneKnownTime, "Division by zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace w = summaryWorkspace(c.groups);
    EXPECT_EQ(c.message, testing_support::failureOf([&] { regressionAnalysis(w); }));
  }
}

// The same failure as "k = 2" above, reached from real times through the group statistics: two
// groups leave k - 2 = 0 degrees of freedom for linearity.
TEST(RegressionAnalysis, TwoTemperaturesOfTheReferenceData) {
  std::vector<fixtures::TestGroup> groups = referenceGroups();
  groups.pop_back();
  Workspace w = summarisedWorkspace(groups);
  EXPECT_EQ("Division by zero", testing_support::failureOf([&] { regressionAnalysis(w); }));
}

// Swapping the two means shows that position decides and not size: the result is exp(9.2), about
// 9897 h, in one case and exp(9.0), about 8103 h, in the other.
TEST(RegressionAnalysis, FirstOfEqualLowestTemperaturesGivesLongestMeanTime) {
  const struct { double first, second; } cases[] = {{9.2, 9.0}, {9.0, 9.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Workspace w = summaryWorkspace({{200, 5, c.first, 0.026},
                                    {220, 5, 8.1, 0.019},
                                    {240, 5, 6.93, 0.013},
                                    {200, 5, c.second, 0.030}});
    regressionAnalysis(w);
    EXPECT_DOUBLE_EQ(std::exp(c.first), w.longestMeanTime);
    // The regression takes invTemp and not temperatureC, so the temperature comes back from 1 / x
    // and may miss 200 in the last places; hence the rounding.
    EXPECT_EQ(200.0, roundedTo(w.lowestTemperature, 9));
  }
}

// The lowest temperature has the largest x, here in the second group; taking the first group would
// give exp(6.93), about 1020 h.
TEST(RegressionAnalysis, LowestTemperatureNeedNotComeFirst) {
  Workspace w = summaryWorkspace({{240, 5, 6.93, 0.013}, {200, 5, 9.2, 0.026}, {220, 5, 8.1, 0.019}});
  regressionAnalysis(w);
  EXPECT_DOUBLE_EQ(std::exp(9.2), w.longestMeanTime);
  EXPECT_EQ(200.0, roundedTo(w.lowestTemperature, 9));
}

// Group means on the line y = a + 14000 x through 20000 h at `ti`, with small
// departures so that the fit is not exact.
std::vector<Summary> groupsOnLine(double ti) {
  const double b = 14000;
  // Solves ln(20000) = a + b / (ti + 273.15) for a. For ti = 170, a is about -21.69, and the mean
  // at 200 degrees becomes about 7.91, or 2700 h.
  const double a = std::log(20000.0) - b / (ti + 273.15);
  return {{200, 5, a + b * invTempOf(200) + 0.01, 0.02},
          {220, 5, a + b * invTempOf(220) - 0.02, 0.02},
          {240, 5, a + b * invTempOf(240) + 0.01, 0.02}};
}

TEST(RegressionAnalysis, ExtrapolationAndShortTimeFlags) {
  const struct { double ti; int16_t flag1, flag2; } cases[] = {
      {170, flagTrue, flagTrue},    // 30 K below 200 degrees, about 2700 h there
      {174, flagTrue, flagTrue},    // 26 K
      {176, flagFalse, flagTrue},   // 24 K
      {185, flagFalse, flagFalse},  // 15 K, about 7100 h
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ti);
    Workspace w = summaryWorkspace(groupsOnLine(c.ti));
    regressionAnalysis(w);
    // The tolerance of 0.5 K keeps 174 and 176 on their own sides of 175, where TI lies exactly 25
    // K below the lowest temperature.
    EXPECT_NEAR(c.ti, w.temperatureIndex, 0.5);
    EXPECT_EQ(c.flag1, flagOf(w, F::tiFarBelowAgeing));
    EXPECT_EQ(c.flag2, flagOf(w, F::shortLongestMeanTime));
  }
}

TEST(RegressionAnalysis, ShortTimeFlagAround5000Hours) {
  // The mean log times next to ln(5000) give 5000 h plus or minus a few
  // units in the last place of a double; no mean log time gives 5000 exactly.
  const double y = std::log(5000.0);
  const struct { double mean; int16_t flag2; } cases[] = {
      {y, flagFalse},
      {std::nextafter(y, 0.0), flagTrue},
  };
  for (const auto& c : cases) {
    // Six digits, the stream default, would print both means alike.
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.mean);
    Workspace w = summaryWorkspace({{200, 5, c.mean, 0.026}, {220, 5, 8.1, 0.019}, {240, 5, 6.93, 0.013}});
    regressionAnalysis(w);
    // Neighbouring doubles near ln(5000) differ by about 1.8e-15, which exp turns into about 9e-12
    // h, so both cases fit within 1e-10.
    EXPECT_NEAR(5000, w.longestMeanTime, 1e-10);
    EXPECT_EQ(c.flag2, flagOf(w, F::shortLongestMeanTime));
  }
}

TEST(RegressionAnalysis, LinearityFEqualToF95IsNotSignificant) {
  // linearityF = sLin2 / (meanEpsilon * s2): step meanEpsilon by single units
  // in the last place until linearityF lands exactly on linearityF95.
  const Workspace plain = referenceWithEpsilon(1);
  // F is inversely proportional to epsilon while F95 depends only on the degrees of freedom, so
  // the quotient, about 0.2029, brings F close to F95.
  double epsilon = plain.linearityF / plain.linearityF95;
  // A larger epsilon lowers F, so this loop steps up while F is too high and the next steps back
  // down if F is too low. The limit of 200 steps ends a search that never lands.
  for (int step = 0; step < 200 && referenceWithEpsilon(epsilon).linearityF > plain.linearityF95; ++step) {
    epsilon = std::nextafter(epsilon, 1.0);
  }
  for (int step = 0; step < 200 && referenceWithEpsilon(epsilon).linearityF < plain.linearityF95; ++step) {
    epsilon = std::nextafter(epsilon, 0.0);
  }
  const Workspace equal = referenceWithEpsilon(epsilon);
  // Stops the test if the search missed equality, since the flag check below would then prove
  // nothing about the boundary.
  ASSERT_EQ(equal.linearityF95, equal.linearityF);
  EXPECT_EQ(flagFalse, flagOf(equal, F::departsFromLinearity));

  double smaller = epsilon;
  // Several neighbouring epsilons can round to the same F, so one step down may not be enough to
  // rise above F95.
  while (referenceWithEpsilon(smaller).linearityF == plain.linearityF95) {
    smaller = std::nextafter(smaller, 0.0);
  }
  const Workspace above = referenceWithEpsilon(smaller);
  ASSERT_GT(above.linearityF, above.linearityF95);
  EXPECT_EQ(flagTrue, flagOf(above, F::departsFromLinearity));
}

TEST(RegressionAnalysis, SignificantDepartureWidensTheVariance) {
  // With flag 3 set, s2e * f = sLin2 / linearityF95, so the variance about the
  // line no longer depends on the within-group variance.
  const Workspace plain = referenceWithEpsilon(1);
  long double s2 = 0;  // pooled variance: equal group sizes
  for (long i = 1; i <= 3; ++i) s2 += plain.varLogTime(i) / 3.0L;
  // Epsilon is 1 here, so F times the pooled variance gives back the variance about the line:
  // 0.962298 * 0.0196053 = 0.018866.
  const long double sLin2 = plain.linearityF * s2;
  // Weights the two parts by their 12 and 1 degrees of freedom, which gives about 0.00512.
  const long double expected = (12 * sLin2 / plain.linearityF95 + 1 * sLin2) / 13;
  // These epsilons raise F to about 9.6 and 96, both above 4.74, and must still give the same
  // variance.
  for (double epsilon : {0.1, 0.01}) {
    SCOPED_TRACE(epsilon);
    const Workspace w = referenceWithEpsilon(epsilon);
    EXPECT_EQ(flagTrue, flagOf(w, F::departsFromLinearity));
    EXPECT_NEAR(1.0, static_cast<double>(w.regressionVariance / expected), 1e-12);
  }
  // Not significant: the within-group part enters as it is.
  EXPECT_NEAR(1.0, static_cast<double>(plain.regressionVariance / ((12 * s2 + sLin2) / 13)), 1e-12);
}

TEST(RegressionAnalysis, DispersionFlagsFollowTheRatio) {
  // A larger epsilon widens the confidence limit and so raises (TI - TC) / HIC.
  const struct { double meanEpsilon; int16_t flag4, flag5; } cases[] = {
      {1, flagFalse, flagFalse},   // ratio 0.21
      {4, flagFalse, flagFalse},   // 0.43
      {8, flagTrue, flagFalse},    // 0.65
      {30, flagTrue, flagFalse},   // 1.52
      {40, flagFalse, flagTrue},   // 1.90
      {100, flagFalse, flagTrue},  // 4.68
  };
  // Fourfold epsilon doubles the ratio from 0.21 to 0.43, as a square root would, and later it
  // grows faster. Above the upper threshold flag 5 replaces flag 4, so the two are never raised
  // together.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meanEpsilon);
    const Workspace w = referenceWithEpsilon(c.meanEpsilon);
    SCOPED_TRACE(dispersionRatio(w));
    EXPECT_EQ(c.flag4, flagOf(w, F::highDispersion));
    EXPECT_EQ(c.flag5, flagOf(w, F::excessiveDispersion));
  }
}

TEST(DispersionThresholds, SinglePrecisionBounds) {
  const struct { double ratio; bool high, excessive; } cases[] = {
      {0.5, false, false},
      {0.6, false, false},  // the double 0.6 lies below 0.6f
      {0.60000002384185791015625, true, false},
      {1.0, true, false},
      {1.6, true, false},  // the double 1.6 lies below 1.6f
      {1.60000002384185791015625, true, false},
      {1.6000000238418581, false, true},  // the next double above 1.6f
      {5.0, false, true},
  };
  // Both bounds belong to the high range: 0.6f and 1.6f themselves count as high, and only a ratio
  // beyond 1.6f is excessive.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.ratio);
    EXPECT_EQ(c.high, isHighDispersion(c.ratio));
    EXPECT_EQ(c.excessive, isExcessiveDispersion(c.ratio));
  }
}

}  // namespace
}  // namespace tieval
