// The axes of the print figures: round ticks, steps and decades, labels, and
// the places left for labels where nothing is drawn.
#include "tieval/output/figure_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tieval {
namespace {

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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.low);
    // The vectors are compared exactly. 0.30000000000000004 is what 3 * 0.1 gives in doubles. Ends
    // that are already round gain no extra tick, as for 180 to 240, while the empty range at 5
    // widens to 0 and 10.
    EXPECT_EQ(c.ticks, roundTicks(c.low, c.high, c.step));
  }
  // A step of 1 would need 1000001 ticks against a limit of 200; the result is then empty, not cut
  // short.
  EXPECT_TRUE(roundTicks(0, 1e6, 1, 200).empty());  // too many
  EXPECT_TRUE(roundTicks(NAN, 1, 1).empty());
  EXPECT_TRUE(roundTicks(0, INFINITY, 1).empty());
}

TEST(FigureAxes, StepsAndDecades) {
  EXPECT_EQ((std::vector<double>{1, 2, 2.5, 5, 10, 20}), roundSteps(1, 6));
  const struct {
    double low, high;
    int wanted;
    double step;
  } steps[] = {{0, 60, 6, 10}, {0, 66, 6, 20}, {0, 0.3, 4, 0.1}, {20, 70, 8, 10}, {0, 1, 1, 1}, {3, 3, 5, 1}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.high);
    // The smallest round step that needs no more than the wanted intervals: 0 to 66 in steps of 10
    // would take 7, one above 6, so 20 is expected. An empty range gives 1.
    EXPECT_DOUBLE_EQ(c.step, niceStep(c.low, c.high, c.wanted));
  }
  const struct {
    double low, high;
    int first, last;
  } decades[] = {{180, 21000, 2, 5}, {100, 1000, 2, 3}, {100, 100, 2, 3}, {10, 100000, 1, 5},
                 {0.5, 3, -1, 1}};
  for (const auto& c : decades) {
    SCOPED_TRACE(c.low);
    // Exponents of ten around the range: 180 to 21000 lies within 10² to 10⁵. Equal ends still get
    // a whole decade.
    DecadeRange r = decadesCovering(c.low, c.high);
    EXPECT_EQ(c.first, r.first);
    EXPECT_EQ(c.last, r.last);
  }
}

TEST(FigureAxes, Labels) {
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
  // A negative value that rounds to zero must lose its sign.
  EXPECT_EQ("0", shortNumber(-0.001, 2));
  EXPECT_EQ("189.4", fixedNumber(189.394, 1));
  EXPECT_EQ("0.0", fixedNumber(-0.01, 1));
}

TEST(FigureAxes, LabelsGoWhereNothingIsDrawn) {
  Occupied occupied;
  occupied.add({0, 0, 10, 10});
  const Occupied::Box inside{0, 0, 100, 100};
  EXPECT_TRUE(occupied.overlaps({5, 5, 20, 20}));
  EXPECT_FALSE(occupied.overlaps({10, 0, 20, 10}));  // touching is not covering
  // The first place meets the drawn box and the second lies outside the allowed area, so the third
  // is taken.
  Occupied::Box chosen = occupied.firstFree({{5, 5, 15, 15}, {200, 0, 210, 10}, {20, 20, 30, 30}},
                                            inside);
  EXPECT_EQ(20, chosen.left);
  chosen = occupied.firstFree({{5, 5, 15, 15}}, inside);
  EXPECT_EQ(5, chosen.left);  // nothing free: the first
}

}  // namespace
}  // namespace tieval
