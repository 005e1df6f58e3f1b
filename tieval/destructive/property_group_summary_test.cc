// Property group summary: mean and variance of every ageing-time group and
// the largest property value of the temperature.
#include "tieval/destructive/property_group_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/failure_of.h"
#include "tieval/destructive/group_fixtures.h"

namespace tieval {
namespace {

using fixtures::groupsOf;
using fixtures::LogGroup;

TEST(PropertyGroupSummary, MeanAndVarianceOfEachGroup) {
  // Sample mean and variance worked out by hand.
  const struct { std::vector<double> values; double mean, variance; } cases[] = {
      {{80, 78, 76}, 78, 4},
      {{98, 101, 99, 102}, 100, 10.0 / 3},
      {{90, 86, 88, 87, 89}, 88, 2.5},
      {{75, 79, 77, 76}, 76.75, 35.0 / 12},
      {{5, 5, 5}, 5, 0},        // no scatter: still a group with 2 degrees of freedom
      {{-1, 1}, 0, 2},
      {{0.5, 0.25}, 0.375, 0.03125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    PropertyGroups g = groupsOf({{6.0, c.values}});
    propertyGroupSummary(g);
    EXPECT_DOUBLE_EQ(c.mean, g.groupMean(1));
    EXPECT_DOUBLE_EQ(c.variance, g.groupVariance(1));
  }
}

TEST(PropertyGroupSummary, LargestValueOfAllGroupsOrZero) {
  const struct { const char* name; std::vector<LogGroup> groups; double largest; } cases[] = {
      {"in the second group", {{6, {80, 78}}, {7, {70, 81.5, 60}}, {8, {50, 52}}}, 81.5},
      {"in the first group", {{6, {99, 98}}, {7, {70, 72}}}, 99},
      {"all negative", {{6, {-1, -2}}, {7, {-3, -4}}}, 0},
      {"all zero", {{6, {0, 0}}, {7, {0, 0}}}, 0},
      {"one small positive", {{6, {-1, 1e-300}}}, 1e-300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PropertyGroups g = groupsOf(c.groups);
    EXPECT_EQ(c.largest, propertyGroupSummary(g));
  }
}

TEST(PropertyGroupSummary, EveryGroupIsSummarised) {
  PropertyGroups g = groupsOf({{6, {98, 101, 99, 102}}, {7, {90, 86, 88, 87, 89}}, {9, {60, 66, 63}}});
  propertyGroupSummary(g);
  EXPECT_EQ(100, g.groupMean(1));
  EXPECT_EQ(88, g.groupMean(2));
  EXPECT_EQ(63, g.groupMean(3));
  EXPECT_EQ(9, g.groupVariance(3));
  EXPECT_EQ(0, g.groupMean(0));  // element 0 stays unused
}

TEST(PropertyGroupSummary, SingleSpecimenFails) {
  // The variance divides 0 by 0.
  PropertyGroups g = groupsOf({{6, {80, 78}}, {7, {70}}});
  EXPECT_EQ("Overflow", testing_support::failureOf([&] { propertyGroupSummary(g); }));
}

}  // namespace
}  // namespace tieval
