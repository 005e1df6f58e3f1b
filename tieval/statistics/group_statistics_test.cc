// Group statistics: complete groups by the sample formulas, incomplete groups
// from their ordered values and the coefficients their source gives, the
// totals, the mean epsilon and the failures.
#include "tieval/statistics/group_statistics.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/failure_of.h"
#include "tieval/statistics/workspace_fixtures.h"

namespace tieval {
namespace {

using fixtures::loadedWorkspace;
using fixtures::roundedTo;
using testing_support::failureOf;

// A coefficient source that gives the same coefficients to every incomplete
// group and keeps the groups it was asked for.
struct FixedCoefficients {
  explicit FixedCoefficients(TableCoefficients given) : coefficients(given) {}
  CoefficientSource source() {
    return [this](const IncompleteGroup& group) {
      asked.push_back(group);
      return coefficients;
    };
  }
  TableCoefficients coefficients;
  std::vector<IncompleteGroup> asked;
};

// For workspaces of complete groups only: a question is a test failure.
const CoefficientSource noQuestions = [](const IncompleteGroup& group) {
  ADD_FAILURE() << "coefficients asked for group " << group.temperature;
  return TableCoefficients{};
};

// A workspace with one group per entry whose y values are given directly, at
// 200, 220, 240, ... degrees Celsius.
struct YGroup {
  std::vector<double> y;
  std::int16_t specimens = 0;  // 0: complete
};
Workspace workspaceOfY(const std::vector<YGroup>& groups) {
  Workspace w;
  const auto k = static_cast<std::int16_t>(groups.size());
  w.groupCount = k;
  w.temperatureC.redim(k);
  w.knownCount.redim(k);
  w.specimenCount.redim(k);
  w.logTime.redim(k, 8);
  for (long i = 1; i <= k; ++i) {
    const YGroup& g = groups[static_cast<std::size_t>(i - 1)];
    w.temperatureC(i) = 180.0 + 20.0 * static_cast<double>(i);
    w.knownCount(i) = static_cast<std::int16_t>(g.y.size());
    w.specimenCount(i) = g.specimens == 0 ? w.knownCount(i) : g.specimens;
    for (long j = 1; j <= w.knownCount(i); ++j) w.logTime.set(i, j, g.y[static_cast<std::size_t>(j - 1)]);
  }
  return w;
}

std::vector<double> storedY(const Workspace& w, long i) {
  std::vector<double> y;
  for (long j = 1; j <= w.knownCount(i); ++j) y.push_back(w.logTime.get(i, j));
  return y;
}

TEST(GroupStatistics, CompleteGroupsSilently) {
  const struct { std::vector<double> y; double mean, variance; } cases[] = {
      {{1, 2, 3}, 2, 1},
      {{3, 1, 2}, 2, 1},
      {{5, 5}, 5, 0},
      {{-1, 1}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.y));
    Workspace w = workspaceOfY({{c.y}});
    groupStatistics(w, noQuestions);
    EXPECT_EQ(c.mean, w.meanLogTime(1));
    EXPECT_EQ(c.variance, w.varLogTime(1));
    EXPECT_EQ(c.y, storedY(w, 1));  // complete groups keep their order
    EXPECT_EQ(1.0, w.meanEpsilon);
  }
}

TEST(GroupStatistics, PartialSumsAreDoubles) {
  // 1e17 + 1 rounds back to 1e17 in the stored sum, so the 1 is lost; an
  // extended-precision sum would keep it and give 1/3.
  Workspace w = workspaceOfY({{{1e17, 1, -1e17}}});
  groupStatistics(w, noQuestions);
  EXPECT_EQ(0.0, w.meanLogTime(1));
}

TEST(GroupStatistics, ReferenceGroups) {
  Workspace w = loadedWorkspace(fixtures::referenceGroups());
  groupStatistics(w, noQuestions);
  const struct { long i; double mean, variance; } cases[] = {
      {1, 9.209924, 0.0263997},
      {2, 8.099998, 0.0191336},
      {3, 6.931951, 0.0132825},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(c.mean, roundedTo(w.meanLogTime(c.i), 6));
    EXPECT_EQ(c.variance, roundedTo(w.varLogTime(c.i), 7));
  }
  EXPECT_EQ(3, w.meanLogTime.upper());
  EXPECT_EQ(3, w.varLogTime.upper());
  EXPECT_EQ(0.0, w.meanLogTime(0));
  EXPECT_EQ(15, w.totalKnown);
  EXPECT_EQ(15, w.totalSpecimens);
  EXPECT_EQ(1.0, w.meanEpsilon);
}

TEST(GroupStatistics, ArraysAreCreatedAfresh) {
  Workspace w = workspaceOfY({{{1, 2, 3}}, {{4, 6}}});
  w.meanLogTime.redim(5);
  w.meanLogTime(1) = 100;  // left over: must not enter the sums
  w.varLogTime.redim(5);
  w.varLogTime(2) = 100;
  groupStatistics(w, noQuestions);
  EXPECT_EQ(2, w.meanLogTime.upper());
  EXPECT_EQ(2, w.varLogTime.upper());
  EXPECT_EQ(2.0, w.meanLogTime(1));
  EXPECT_EQ(5.0, w.meanLogTime(2));
  EXPECT_EQ(2.0, w.varLogTime(2));
}

TEST(GroupStatistics, TotalsAddToWhatTheyHeld) {
  Workspace w = workspaceOfY({{{1, 2, 3}}, {{1, 2, 3}, 5}});
  w.totalKnown = 4;
  w.totalSpecimens = 10;
  FixedCoefficients given({0, 0, 0, 1});
  groupStatistics(w, given.source());
  EXPECT_EQ(4 + 6, w.totalKnown);
  EXPECT_EQ(10 + 8, w.totalSpecimens);
}

// The groups asked for, as (temperature, celsius, specimens, known).
std::string askedText(const std::vector<IncompleteGroup>& asked) {
  std::string text;
  for (const IncompleteGroup& g : asked) {
    text += "(" + std::to_string(g.temperature) + ", " + std::to_string(g.celsius) + ", " +
            std::to_string(g.specimens) + ", " + std::to_string(g.known) + ")";
  }
  return text;
}

TEST(GroupStatistics, IncompleteGroupFromOrderedValues) {
  Workspace w = workspaceOfY({{{3, 1, 2}, 5}});
  FixedCoefficients given({0.5, 0.25, 0.9, 1.3});
  groupStatistics(w, given.source());
  EXPECT_EQ((std::vector<double>{1, 2, 3}), storedY(w, 1));
  // S1 = 3, S2 = 5: mean = 0.9 / 2 * 3 + (1 - 0.9) * 3, variance = 5 * 0.5 + 9 * 0.25.
  EXPECT_DOUBLE_EQ(1.5 * 0.9 + 3 * (1 - 0.9), w.meanLogTime(1));
  EXPECT_EQ(4.75, w.varLogTime(1));
  EXPECT_EQ(3, w.totalKnown);
  EXPECT_EQ(5, w.totalSpecimens);
  EXPECT_EQ(1.3, w.meanEpsilon);
  EXPECT_EQ(askedText({{1, 200, 5, 3}}), askedText(given.asked));
}

TEST(GroupStatistics, IncompleteMeanAndVarianceFollowTheCoefficients) {
  const struct { double alpha, beta, mu; double mean, variance; } cases[] = {
      {0, 0, 0, 3, 0},      // mu = 0: the longest time alone
      {0, 0, 1, 1.5, 0},    // mu = 1: the mean of the shorter ones
      {1, 0, 0, 3, 5},      // S2 = (3 - 1)^2 + (3 - 2)^2
      {0, 1, 0, 3, 9},      // ((r - 1) * 3 - S1)^2 = (6 - 3)^2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.beta << " " << c.mu);
    Workspace w = workspaceOfY({{{2, 3, 1}, 6}});
    FixedCoefficients given({c.alpha, c.beta, c.mu, 1});
    groupStatistics(w, given.source());
    EXPECT_EQ(c.mean, w.meanLogTime(1));
    EXPECT_EQ(c.variance, w.varLogTime(1));
  }
}

TEST(GroupStatistics, SelectionSortKeepsTheFirstOfEqualValues) {
  // +0 and -0 compare equal; only a strictly smaller value moves ahead, so
  // +0 stays before -0.
  Workspace w = workspaceOfY({{{2, 0.0, -0.0, 1}, 7}});
  FixedCoefficients given({1, 1, 1, 1});
  groupStatistics(w, given.source());
  const std::vector<double> y = storedY(w, 1);
  EXPECT_EQ((std::vector<double>{0, 0, 1, 2}), y);
  EXPECT_FALSE(std::signbit(y[0]));
  EXPECT_TRUE(std::signbit(y[1]));
}

TEST(GroupStatistics, MoreKnownThanSpecimensIsIncomplete) {
  Workspace w = workspaceOfY({{{3, 1, 2}, 2}});
  FixedCoefficients given({0.5, 0.25, 0.9, 1.3});
  groupStatistics(w, given.source());
  EXPECT_EQ(askedText({{1, 200, 2, 3}}), askedText(given.asked));
  EXPECT_EQ((std::vector<double>{1, 2, 3}), storedY(w, 1));
  EXPECT_EQ(4.75, w.varLogTime(1));
  EXPECT_EQ(3, w.totalKnown);
  EXPECT_EQ(2, w.totalSpecimens);
}

TEST(GroupStatistics, MeanEpsilonOverAllGroups) {
  // Complete, incomplete (epsilon 1.3), complete.
  Workspace w = workspaceOfY({{{1, 2, 3}}, {{3, 1, 2}, 5}, {{4, 5}}});
  FixedCoefficients given({0.5, 0.25, 0.9, 1.3});
  groupStatistics(w, given.source());
  EXPECT_DOUBLE_EQ(1.1, w.meanEpsilon);
  EXPECT_EQ((std::vector<double>{1, 2, 3}), storedY(w, 1));
  EXPECT_EQ((std::vector<double>{1, 2, 3}), storedY(w, 2));
  EXPECT_EQ((std::vector<double>{4, 5}), storedY(w, 3));
  EXPECT_EQ(askedText({{2, 220, 5, 3}}), askedText(given.asked));  // the incomplete group only
  // Kept for the incomplete group as given, none for the complete ones.
  EXPECT_FALSE(w.typedCoefficients(1).has_value());
  EXPECT_EQ(std::optional(given.coefficients), w.typedCoefficients(2));
  EXPECT_FALSE(w.typedCoefficients(3).has_value());
}

TEST(GroupStatistics, AsksForEachIncompleteGroupInTurn) {
  Workspace w = workspaceOfY({{{3, 1, 2}, 4}, {{1, 2}}, {{5, 6, 7, 8}, 9}, {{2, 3}, 6}});
  FixedCoefficients given({0.5, 0.25, 0.9, 1.3});
  groupStatistics(w, given.source());
  EXPECT_EQ(askedText({{1, 200, 4, 3}, {3, 240, 9, 4}, {4, 260, 6, 2}}), askedText(given.asked));
}

// What the source fails with ends the statistics; the groups before it are done.
TEST(GroupStatistics, AFailureOfTheSourceEndsThem) {
  Workspace w = workspaceOfY({{{1, 2, 3}}, {{3, 1, 2}, 5}});
  const CoefficientSource failing = [](const IncompleteGroup&) -> TableCoefficients {
    platform::fail("Input past end of file");
  };
  EXPECT_EQ("Input past end of file", failureOf([&] { groupStatistics(w, failing); }));
  EXPECT_EQ(2.0, w.meanLogTime(1));
  EXPECT_EQ(3, w.totalKnown);
}

TEST(GroupStatistics, IncompleteGroupWithoutKnownTimesGivesZeros) {
  Workspace w = workspaceOfY({{{}, 4}});
  FixedCoefficients given({0.5, 0.25, 0.9, 1.3});
  groupStatistics(w, given.source());
  EXPECT_EQ(askedText({{1, 200, 4, 0}}), askedText(given.asked));
  EXPECT_EQ(0.0, w.meanLogTime(1));
  EXPECT_EQ(0.0, w.varLogTime(1));
}

TEST(GroupStatistics, Failures) {
  const struct { const char* name; std::vector<YGroup> groups; const char* message; } cases[] = {
      // One known time: the variance divides by r - 1 = 0.
      {"complete, one time", {{{std::log(9000.0)}}}, "Division by zero"},
      {"incomplete, one time", {{{std::log(9000.0)}, 5}}, "Division by zero"},
      // No group at all: 0 / 0 for the mean epsilon.
      {"no groups", {}, "Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace w = workspaceOfY(c.groups);
    FixedCoefficients given({1, 1, 1, 1});
    EXPECT_EQ(c.message, failureOf([&] { groupStatistics(w, given.source()); }));
  }
}

TEST(GroupStatistics, TotalsBeyond32767AreOverflow) {
  Workspace w = workspaceOfY({{{1, 2}}, {{1, 2}}});
  w.totalKnown = 32765;
  EXPECT_EQ("Overflow", failureOf([&] { groupStatistics(w, noQuestions); }));
  EXPECT_EQ(32767, w.totalKnown);  // the first group still fitted
}

}  // namespace
}  // namespace tieval
