// Round ticks, steps and decades, and the labels of the figures' axes.
#include "figures/figure_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace figures {
namespace {

// Runs tables of inputs through the tick, step, decade and label functions, and SCOPED_TRACE names
// the failing row by one of its inputs. Ticks are compared exactly, so the expected literals must
// be the very doubles that the multiplication yields. Labels are compared byte for byte in UTF-8,
// thin spaces and superscripts included. The label placing test instead fills one Occupied and
// then questions it step by step.
TEST(FigureAxes, RoundTicksCoverTheRange) {
  const struct {
    double low, high, step;
    std::vector<double> ticks;
  } cases[] = {
      {183, 242, 20, {180, 200, 220, 240, 260}},
      {180, 240, 20, {180, 200, 220, 240}},
      {-14, 7, 10, {-20, -10, 0, 10}},
      {0.25, 0.3, 0.1, {0.2, 0.30000000000000004}},
      {5, 5, 10, {0, 10}},
  };
  // 3 * 0.1 is 0.30000000000000004 in double, hence that literal. The row (5, 5, 10) has no span
  // but still gets the ticks on both sides, from floor(0.5) = 0 and ceil(0.5) = 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.low);
    EXPECT_EQ(c.ticks, roundTicks(c.low, c.high, c.step));
  }
  // This range would need 1000001 ticks against the 200 allowed.
  EXPECT_TRUE(roundTicks(0, 1e6, 1, 200).empty());  // too many
  EXPECT_TRUE(roundTicks(NAN, 1, 1).empty());
  EXPECT_TRUE(roundTicks(0, INFINITY, 1).empty());
}

TEST(FigureAxes, StepsAndDecades) {
  EXPECT_EQ((std::vector<double>{1, 2, 2.5, 5, 10, 20}), roundSteps(1, 6));
  // (20, 70, 8) has raw 6.25, so 5 is too small and 10 is taken; (3, 3, 5) has no span and falls
  // back to 1.
  const struct {
    double low, high;
    int wanted;
    double step;
  } steps[] = {{0, 60, 6, 10}, {0, 66, 6, 20}, {0, 0.3, 4, 0.1}, {20, 70, 8, 10}, {0, 1, 1, 1}, {3, 3, 5, 1}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.high);
    EXPECT_DOUBLE_EQ(c.step, niceStep(c.low, c.high, c.wanted));
  }
  // For (0.5, 3) the logarithms are about -0.30 and 0.48, which floor and ceil widen to -1 and 1.
  const struct {
    double low, high;
    int first, last;
  } decades[] = {{180, 21000, 2, 5}, {100, 1000, 2, 3}, {100, 100, 2, 3}, {10, 100000, 1, 5},
                 {0.5, 3, -1, 1}};
  for (const auto& c : decades) {
    SCOPED_TRACE(c.low);
    DecadeRange r = decadesCovering(c.low, c.high);
    EXPECT_EQ(c.first, r.first);
    EXPECT_EQ(c.last, r.last);
  }
}

TEST(FigureAxes, Labels) {
  // 100000 is the largest power of ten written out in digits; 1e6 is the first to take a
  // superscript.
  const struct {
    double hours;
    const char* label;
  } hours[] = {{10, "10"}, {20000, "20\u2009000"}, {100000, "100\u2009000"}, {1e6, "10⁶"}, {1e7, "10⁷"},
               {0.01, "10⁻²"}, {2.5, "2.5"}, {1, "1"}};
  for (const auto& c : hours) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(c.label, hoursLabel(c.hours));
  }
  EXPECT_EQ("180", shortNumber(180, 1));
  EXPECT_EQ("2.5", shortNumber(2.50, 2));
  // The value prints as "-0.00", loses its sign in fixedNumber, and is then trimmed to "0".
  EXPECT_EQ("0", shortNumber(-0.001, 2));
}

// The two fixed forms differ only in a zero's sign.
TEST(FigureAxes, FixedNumbers) {
  // -1.25 is exact in binary, so it is a true tie and goes to the even digit, -1.2.
  const struct {
    double value;
    int decimals;
    const char* fixed;
    const char* signedForm;
  } cases[] = {
      {189.394, 1, "189.4", "189.4"}, {-0.01, 1, "0.0", "-0.0"}, {-0.4, 0, "0", "-0"},
      {-0.0, 0, "0", "-0"},           {-1.25, 1, "-1.2", "-1.2"}, {37146.39, 0, "37146", "37146"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.fixed, fixedNumber(c.value, c.decimals));
    EXPECT_EQ(c.signedForm, signedFixed(c.value, c.decimals));
  }
}

TEST(FigureAxes, PowersOfTenAndThousands) {
  // The superscripts 1, 2 and 3 lie apart from the other digits in Unicode, so 12 and 39 check
  // that each digit is looked up on its own.
  const struct {
    int e;
    const char* label;
  } powers[] = {{0, "10\u2070"}, {6, "10\u2076"}, {12, "10\u00b9\u00b2"}, {-2, "10\u207b\u00b2"},
                {39, "10\u00b3\u2079"}};
  for (const auto& c : powers) {
    SCOPED_TRACE(c.e);
    EXPECT_EQ(c.label, powerOfTenLabel(c.e));
  }
  // "999" and "nan" start at position 0 and "" at -3, so none of them gets a space.
  const struct {
    const char* digits;
    const char* grouped;
  } groups[] = {{"", ""},
                {"999", "999"},
                {"1000", "1\u2009000"},
                {"999999", "999\u2009999"},
                {"1000000", "1\u2009000\u2009000"},
                {"-123", "-\u2009123"},  // a sign counts as a digit
                {"nan", "nan"}};
  for (const auto& c : groups) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(c.grouped, thousandsApart(c.digits));
  }
}

TEST(FigureAxes, LabelsGoWhereNothingIsDrawn) {
  Occupied occupied;
  occupied.add({0, 0, 10, 10});
  const Occupied::Box inside{0, 0, 100, 100};
  EXPECT_TRUE(occupied.overlaps({5, 5, 20, 20}));
  EXPECT_FALSE(occupied.overlaps({10, 0, 20, 10}));  // touching is not covering
  // The first candidate overlaps the added box, the second is free but ends at 210, beyond the 100
  // of inside, so the third is chosen.
  Occupied::Box chosen = occupied.firstFree({{5, 5, 15, 15}, {200, 0, 210, 10}, {20, 20, 30, 30}},
                                            inside);
  EXPECT_EQ(20, chosen.left);
  chosen = occupied.firstFree({{5, 5, 15, 15}}, inside);
  EXPECT_EQ(5, chosen.left);  // nothing free: the first
}

TEST(FigureAxes, TicksInsideTakeRoundStepsOfAtMostTwelveIntervals) {
  // For (-10, 500) a step of 25 gives 20.4 intervals and 50 gives 10.2, so 50 is taken; ceil(-0.2)
  // is a negative zero, which still compares equal to 0.
  const struct {
    double low, high, first, last, step;
  } cases[] = {
      {141.79, 345.9, 160, 340, 20},   // the RTE figure's worked example
      {150, 160, 150, 160, 5},
      {-10, 500, 0, 500, 50},
      {100, 3000, 250, 3000, 250},
      {0, 1e9, 0, 1e9, 1e8},
      {160, 160, 0, 0, 0},  // no span, no ticks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.low);
    const TickRange t = ticksInside(c.low, c.high, 12);
    EXPECT_EQ(c.first, t.first);
    EXPECT_EQ(c.last, t.last);
    EXPECT_EQ(c.step, t.step);
  }
}

}  // namespace
}  // namespace figures
