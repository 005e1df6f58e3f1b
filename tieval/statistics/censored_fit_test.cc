// The censored maximum-likelihood fit: Nelson's motorettes against R's
// survival package (tests/likelihood/censored_fit.R prints the values below
// from the same times), complete data against the least-squares line, the
// default censoring time, and every reason the data give no fit.
#include "tieval/statistics/censored_fit.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tieval/statistics/workspace_fixtures.h"

namespace tieval {
namespace {

using fixtures::invTempOf;

// One temperature by its hours: the known times, the specimens and the
// censoring time given (0: none).
struct Hours {
  double celsius;
  std::vector<double> known;
  int specimens;
  double censoredAt = 0;
};

// Turns hours into the form the fit reads: each known time becomes its natural logarithm, so it
// must be above zero, while the censoring time stays in hours. The order of temperatures and of
// times is kept, and the tests rely on that when they pair results with their input by index.
std::vector<CensoredGroup> groupsOf(const std::vector<Hours>& temperatures) {
  std::vector<CensoredGroup> groups;
  for (const Hours& t : temperatures) {
    CensoredGroup g;
    g.celsius = t.celsius;
    g.invTemp = invTempOf(t.celsius);
    g.specimens = t.specimens;
    for (double h : t.known) g.logTimes.push_back(std::log(h));
    // A zero leaves the optional empty, which the fit treats as "not given" and replaces with the
    // longest known time.
    if (t.censoredAt > 0) g.censoredAtHours = t.censoredAt;
    groups.push_back(g);
  }
  return groups;
}

// Nelson's Class-B motorettes: ten at each temperature, the survivors
// withdrawn at 8064, 5448, 1680 and 528 hours.
std::vector<Hours> motorettes() {
  // 17 of the 40 specimens have known times; at 150 degrees there are none, so that temperature
  // enters by its censoring time alone. Known times are listed in ascending order because a later
  // test takes the last one as the longest.
  return {
      {150, {}, 10, 8064},
      {170, {1764, 2772, 3444, 3542, 3780, 4860, 5196}, 10, 5448},
      {190, {408, 408, 1344, 1344, 1440}, 10, 1680},
      {220, {408, 408, 504, 504, 504}, 10, 528},
  };
}

// What R's survreg and uniroot give, to 17 digits; NaN where R fits nothing.
struct Reference {
  // The cases fill these fields by position, so their order must match the braces below. The third
  // error belongs to ln sigma, not to sigma.
  double a, b, sigma, aError, bError, logSigmaError, logLikelihood;
  double ti, hic, tiError, wald, profile;
  // One element per temperature, in the order of the data; a NaN mean marks a temperature that
  // must have no fit of its own.
  std::vector<double> means, sds;
};

// The tolerance scales with the size of the expected value, taken absolute because a and the
// log-likelihood are negative: for a = -13.86, 1e-9 allows a difference of about 1.4e-8.
void expectRelative(double expected, double actual, double tolerance, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(expected, actual, tolerance * std::fabs(expected));
}

TEST(CensoredFit, AgreesWithSurvivalPackageOnTheMotorettes) {
  const double none = std::nan("");
  std::vector<Hours> three = motorettes();
  // Dropping 150 degrees removes ten survivors and no known time, yet TI moves from 144.5 to
  // 135.3. The normals fitted to the remaining temperatures alone keep their reference values.
  three.erase(three.begin());
  const struct {
    const char* name;
    std::vector<Hours> data;
    Reference r;
  } cases[] = {
      {"all four temperatures", motorettes(),
       {-13.857503513965746, 9924.8585589566937, 0.59678748532558545, 2.1798313358733568,
        1005.2430411090858, 0.18267203082579844, -27.143882606153085, 144.54547958581202,
        12.550997199351684, 4.6331252880993414, 136.92466665156124, 136.79218104922469,
        {none, 8.3709372655096583, 7.4557159245562854, 6.2707610196349934},
        {none, 0.46684479339355434, 0.91972449553627023, 0.16765130489130986}}},
      {"without 150 degrees", three,
       {-10.46867224190682, 8320.3076020840217, 0.60403345073664105, 2.771622428589037,
        1283.8469991896243, 0.18331506797050309, -24.473787186267373, 135.26558705786363,
        14.385483571781378, 7.9442018760124444, 122.19853778886987, 117.59548631903506,
        {8.3709372655096583, 7.4557159245562854, 6.2707610196349934},
        {0.46684479339355434, 0.91972449553627023, 0.16765130489130986}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LikelihoodFit fit = censoredFit(groupsOf(c.data));
    // A result without a fit holds no numbers, so the test stops here instead of comparing them.
    ASSERT_TRUE(fit.fitted) << fit.reason;
    const double tight = 1e-9;
    expectRelative(c.r.a, fit.a, tight, "a");
    expectRelative(c.r.b, fit.b, tight, "b");
    expectRelative(c.r.sigma, fit.sigma, tight, "sigma");
    expectRelative(c.r.aError, fit.aError, 1e-7, "se a");
    expectRelative(c.r.bError, fit.bError, 1e-7, "se b");
    expectRelative(c.r.logSigmaError, fit.logSigmaError, 1e-7, "se ln sigma");
    expectRelative(c.r.logLikelihood, fit.logLikelihood, 1e-12, "log-likelihood");
    expectRelative(c.r.ti, fit.temperatureIndex, tight, "TI");
    expectRelative(c.r.hic, fit.halvingInterval, tight, "HIC");
    expectRelative(c.r.tiError, fit.tiError, 1e-7, "se TI");
    EXPECT_NEAR(c.r.wald, fit.waldLimit, 1e-6);
    ASSERT_TRUE(fit.profileLimitFound) << fit.profileReason;
    EXPECT_NEAR(c.r.profile, fit.profileLimit, 1e-6);
    // The loop below indexes the reference lists by group, so a differing count must end the test
    // first.
    ASSERT_EQ(c.r.means.size(), fit.groups.size());
    for (std::size_t i = 0; i < fit.groups.size(); ++i) {
      SCOPED_TRACE(c.data[i].celsius);
      const CensoredGroupFit& g = fit.groups[i];
      EXPECT_EQ(c.data[i].specimens - static_cast<int>(c.data[i].known.size()), g.censored);
      EXPECT_EQ(c.data[i].censoredAt, g.censoredAtHours);
      EXPECT_TRUE(g.censoredAtGiven);
      // 150 degrees has no normal of its own, although its survivors still count in the common
      // line.
      ASSERT_EQ(!std::isnan(c.r.means[i]), g.fitted) << g.reason;
      if (!g.fitted) continue;
      expectRelative(c.r.means[i], g.mean, tight, "mean");
      expectRelative(c.r.sds[i], g.sd, 1e-8, "sd");
    }
  }
}

// With every time known the likelihood is that of least squares: the line of
// the standard's regression, and sigma^2 = RSS / N.
TEST(CensoredFit, CompleteDataGiveTheLeastSquaresLine) {
  const std::vector<std::vector<fixtures::TestGroup>> cases = {
      fixtures::referenceGroups(),
      {{180, {5100, 6300, 4800, 7000}}, {200, {1900, 2500, 2100}}, {220, {700, 820, 640, 900, 760}},
       {240, {260, 300, 240}}},
  };
  for (const auto& groups : cases) {
    SCOPED_TRACE(groups.front().hours.front());
    const Workspace w = fixtures::analysedWorkspace(groups);
    // The empty list gives no censoring times; none is needed, as every specimen has a known time.
    const LikelihoodFit fit = censoredFit(censoredGroups(w, {}));
    ASSERT_TRUE(fit.fitted) << fit.reason;
    EXPECT_NEAR(w.regressionIntercept, fit.a, 1e-11 * std::fabs(w.regressionIntercept));
    EXPECT_NEAR(w.regressionSlope, fit.b, 1e-11 * w.regressionSlope);
    double rss = 0;
    for (long i = 1; i <= w.groupCount; ++i) {
      for (long j = 1; j <= w.knownCount(i); ++j) {
        // The residuals are taken from the workspace's regression line, not from the fitted one,
        // so the check of sigma does not depend on the fit's own a and b.
        rss += std::pow(w.logTime.get(i, j) - w.regressionIntercept - w.regressionSlope * w.invTemp(i), 2);
      }
    }
    // Maximum likelihood divides by N, not by the N - 2 of the regression variance: the second
    // case has 15 times, so RSS / 15 and not RSS / 13.
    EXPECT_NEAR(rss / w.totalKnown, fit.sigma * fit.sigma, 1e-11 * rss / w.totalKnown);
    EXPECT_NEAR(w.temperatureIndex, fit.temperatureIndex, 1e-8);
    EXPECT_NEAR(w.halvingInterval, fit.halvingInterval, 1e-8);
    EXPECT_EQ(0, fit.censored);
    EXPECT_LT(fit.profileLimit, fit.temperatureIndex);
    for (const CensoredGroupFit& g : fit.groups) EXPECT_EQ(0, g.censoredAtHours);
  }
}

// Without a censoring time the unknown specimens are censored at the
// temperature's longest known time.
TEST(CensoredFit, CensoringDefaultsToTheLongestKnownTime) {
  std::vector<Hours> given = motorettes();
  // 150 degrees has no known time: there is no default to fall back on, and back() on its empty
  // list would be undefined.
  given.erase(given.begin());
  std::vector<Hours> implied = given;
  // Replaces 5448, 1680 and 528 hours with 5196, 1440 and 504, the values the fit has to find by
  // itself for the other copy.
  for (Hours& t : given) t.censoredAt = t.known.back();
  for (Hours& t : implied) t.censoredAt = 0;
  const LikelihoodFit a = censoredFit(groupsOf(given));
  const LikelihoodFit b = censoredFit(groupsOf(implied));
  ASSERT_TRUE(b.fitted) << b.reason;
  EXPECT_DOUBLE_EQ(a.b, b.b);
  EXPECT_DOUBLE_EQ(a.sigma, b.sigma);
  for (std::size_t i = 0; i < b.groups.size(); ++i) {
    SCOPED_TRACE(given[i].celsius);
    EXPECT_FALSE(b.groups[i].censoredAtGiven);
    // Compared with a tolerance because the group holds only logarithms, and exp(ln(5196)) need
    // not give back exactly 5196.
    EXPECT_NEAR(given[i].known.back(), b.groups[i].censoredAtHours, 1e-9);
  }
}

// A specimen censored far beyond the line puts the survival function deep in
// its tail at the start; the fit still ends at finite numbers.
TEST(CensoredFit, CensoringFarInTheTailStaysFinite) {
  // ln(1e30) is about 69 while the known times at 180 degrees lie near 8.6, so with their small
  // spread the survivor starts hundreds of sigmas out. There the survival probability underflows
  // to zero as a double, and its plain logarithm would be minus infinity.
  const LikelihoodFit fit = censoredFit(groupsOf({
      {180, {5100, 6300, 4800, 7000}, 5, 1e30},
      {200, {1900, 2500, 2100}, 3},
      {220, {700, 820, 640, 900, 760}, 5},
  }));
  ASSERT_TRUE(fit.fitted) << fit.reason;
  EXPECT_TRUE(std::isfinite(fit.logLikelihood));
  EXPECT_TRUE(std::isfinite(fit.temperatureIndex));
  EXPECT_GT(fit.sigma, 1);  // the one survivor stretches the spread
}

// The hours of the line y = -20 + 13800 x at `celsius`.
double onLine(double celsius) { return std::exp(-20 + 13800 * invTempOf(celsius)); }

TEST(CensoredFit, SaysWhyTheDataGiveNoFit) {
  // Temperatures without known times do not count towards the three, even with a censoring time.
  // The 150.5 case has three usable temperatures besides, so only the missing censoring time can
  // stop it. In the last case the residuals vanish, and the likelihood grows without bound as
  // sigma shrinks.
  const struct {
    const char* reason;
    std::vector<Hours> data;
  } cases[] = {
      {"fewer than 3 temperatures with known times",
       {{180, {5100, 6300}, 2}, {200, {1900, 2500}, 2}}},
      {"fewer than 3 temperatures with known times",
       {{180, {5100, 6300}, 2}, {200, {1900, 2500}, 2}, {220, {}, 4, 900}}},
      {"all known times are equal",
       {{180, {1000, 1000}, 2}, {200, {1000}, 3}, {220, {1000, 1000}, 2}}},
      {"no known time and no censoring time at temperature 150.5 (\"censored_at\" in the answers)",
       {{150.5, {}, 10}, {180, {5100, 6300}, 2}, {200, {1900, 2500}, 2}, {220, {700, 800}, 2}}},
      {"more known times than specimens at temperature 200",
       {{180, {5100, 6300}, 2}, {200, {1900, 2500}, 1}, {220, {700, 800}, 2}}},
      {"the likelihood has no maximum: the known times lie exactly on a straight line",
       {{180, {onLine(180)}, 1}, {200, {onLine(200), onLine(200)}, 2}, {220, {onLine(220)}, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const LikelihoodFit fit = censoredFit(groupsOf(c.data));
    // Finding no fit still counts as a completed computation, and the result keeps one entry per
    // temperature.
    EXPECT_TRUE(fit.computed);
    EXPECT_FALSE(fit.fitted);
    EXPECT_EQ(c.reason, fit.reason);
    EXPECT_EQ(c.data.size(), fit.groups.size());
  }
}

// A temperature alone: the reasons its censored normal has no fit.
TEST(CensoredFit, SaysWhyATemperatureAloneHasNoFit) {
  // With one known time of 5000, the censoring time decides. Survivors withdrawn at 3000 agree
  // with a mean of ln(5000) and ever smaller sigma, so no maximum exists; survivors at 9000 become
  // impossible as sigma shrinks, which keeps it above zero.
  const struct {
    const char* reason;
    Hours data;
  } cases[] = {
      {"no known time", {150, {}, 10, 8064}},
      {"a single known time", {180, {5000}, 1}},
      {"all known times are equal", {180, {5000, 5000}, 2}},
      {"the likelihood has no maximum (sigma tends to zero)", {180, {5000}, 4, 3000}},
      {"", {180, {5000}, 4, 9000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Three complete temperatures follow the one under test, so the whole data set has enough
    // known times whatever that one lacks.
    std::vector<Hours> data{c.data, {200, {1900, 2500}, 2}, {220, {700, 800}, 2}, {240, {260, 300}, 2}};
    const LikelihoodFit fit = censoredFit(groupsOf(data));
    EXPECT_EQ(c.reason, fit.groups.front().reason);
    // A temperature has either a fit or a reason, never both and never neither.
    EXPECT_EQ(std::string(c.reason).empty(), fit.groups.front().fitted);
  }
}

}  // namespace
}  // namespace tieval
