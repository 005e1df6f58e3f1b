// The selection regression: the line through the chosen groups, its F test
// of linearity and the extrapolation measure.
#include "tieval/destructive/selection_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tieval/destructive/property_group_summary.h"
#include "tieval/destructive/group_fixtures.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {
namespace {

using fixtures::fourGroups;
using fixtures::groupsOf;
using fixtures::LogGroup;

SelectionFit fitOf(std::vector<LogGroup> list, double endPoint, std::int16_t first,
                   std::int16_t included) {
  Workspace ws;
  ws.endPointValue = endPoint;
  PropertyGroups g = groupsOf(list);
  propertyGroupSummary(g);
  return selectionRegression(ws, g, first, included);
}

void expectClose(double expected, double actual) {
  EXPECT_NEAR(expected, actual, 1e-12 * std::fabs(expected)) << "actual " << actual;
}

TEST(SelectionRegression, FitAndTestOfTheChosenGroups) {
  // Worked out in exact fractions from the group sums; the slope and intercept
  // agree with the least-squares line through the individual values.
  const struct {
    std::int16_t first, included, dfNum, dfDen;
    double slope, intercept, f, extrapolation;
  } cases[] = {
      // -93/8, 17639/104, 45/299, 9/31: the end point 70 lies below the chosen means
      {1, 3, 1, 10, -11.625, 169.605769230769231, 0.150501672240802676, 0.290322580645161290},
      // -285/23, 8053/46, 1125/1127, -7/25
      {2, 3, 1, 9, -12.3913043478260870, 175.065217391304348, 0.998225377107364685, -0.28},
      // -864/71, 24601/142, 8082/13277, -7/37
      {1, 4, 2, 12, -12.1690140845070423, 173.246478873239437, 0.608721849815470362,
       -0.189189189189189189},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "groups " << c.first << " + " << c.included);
    const SelectionFit fit = fitOf(fourGroups, 70, c.first, c.included);
    EXPECT_EQ(c.dfNum, fit.selectionDfNum);
    EXPECT_EQ(c.dfDen, fit.selectionDfDen);
    EXPECT_EQ(approxF95({.numerator = c.dfNum, .denominator = c.dfDen}), fit.selectionF95);
    expectClose(c.slope, fit.fitSlope);
    expectClose(c.intercept, fit.fitIntercept);
    expectClose(c.f, fit.selectionF);
    expectClose(c.extrapolation, fit.extrapolation);
  }
}

TEST(SelectionRegression, MeansOnAStraightLine) {
  // Means 80, 70, 60 at ln(hours) 6, 7, 8: every sum is exact.
  const std::vector<LogGroup> straight = {{6, {79, 81}}, {7, {69, 71}}, {8, {59, 61}}};
  const struct { double endPoint, extrapolation; } cases[] = {
      {60, 0},     // the end point is the smallest chosen mean
      {50, 0.5},   // half the range of the means below it
      {70, -0.5},  // among the means
      {90, -1.5},  // above the largest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endPoint);
    const SelectionFit fit = fitOf(straight, c.endPoint, 1, 3);
    EXPECT_EQ(-10, fit.fitSlope);
    EXPECT_EQ(140, fit.fitIntercept);
    EXPECT_EQ(0, fit.selectionF);
    EXPECT_EQ(3, fit.selectionDfDen);
    EXPECT_EQ(c.extrapolation, fit.extrapolation);
  }
}

TEST(SelectionRegression, OnlyTheChosenGroupsCount) {
  // Groups outside the run, however wild, change nothing.
  std::vector<LogGroup> padded = fourGroups;
  padded.insert(padded.begin(), LogGroup{5, {500, -300}});
  padded.push_back({10, {-900, 900}});
  const SelectionFit plain = fitOf(fourGroups, 70, 2, 3);
  const SelectionFit shifted = fitOf(padded, 70, 3, 3);
  EXPECT_EQ(plain.fitSlope, shifted.fitSlope);
  EXPECT_EQ(plain.fitIntercept, shifted.fitIntercept);
  EXPECT_EQ(plain.selectionF, shifted.selectionF);
  EXPECT_EQ(plain.extrapolation, shifted.extrapolation);
  EXPECT_EQ(plain.selectionDfDen, shifted.selectionDfDen);
}

TEST(SelectionRegression, GroupWithoutScatterKeepsItsDegreesOfFreedom) {
  // The middle group has no scatter: W = 2 + 0 + 2, N - m = 6 - 3.
  const SelectionFit fit = fitOf({{6, {79, 81}}, {7, {72, 72}}, {8, {59, 61}}}, 60, 1, 3);
  EXPECT_EQ(3, fit.selectionDfDen);
  // Means 80, 72, 60 about the line of slope -10: sLin2 = 16/3, sW2 = 4/3.
  EXPECT_EQ(-10, fit.fitSlope);
  expectClose(4, fit.selectionF);
}

}  // namespace
}  // namespace tieval
