// The endurance axes: temperatures and times put where the plot's edges say,
// and coordinates far off the page held near it when asked.
#include "figures/endurance_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace figures {
namespace {

// 160 to 200 degrees Celsius across 400 points, 10 h to 100000 h over 200.
EnduranceMapping worked(bool held = false) {
  EnduranceMapping m;
  m.plot = {50, 30, 400, 200};
  m.xCold = inverseKelvin(160);
  m.xHot = inverseKelvin(200);
  m.firstDecade = 1;
  m.lastDecade = 5;
  m.heldNearPage = held;
  return m;
}

TEST(EnduranceMapping, TemperaturesRunToTheRightOnTheInverseScale) {
  const EnduranceMapping m = worked();
  const struct {
    double celsius, x;
  } cases[] = {
      {160, 50},
      {200, 450},
      // 180 lies nearer the hot end on 1/K: (1/433.15 - 1/453.15) / (1/433.15 - 1/473.15).
      {180, 50 + 400 * (1 / 433.15 - 1 / 453.15) / (1 / 433.15 - 1 / 473.15)},
      {140, 50 - 400 * (1 / 413.15 - 1 / 433.15) / (1 / 433.15 - 1 / 473.15)},  // left of the plot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celsius);
    EXPECT_NEAR(c.x, m.pageXCelsius(c.celsius), 1e-9);
  }
}

TEST(EnduranceMapping, DecadesRiseEvenlyFromTheBottomEdge) {
  const EnduranceMapping m = worked();
  const struct {
    double hours, y;
  } cases[] = {
      {10, 230}, {100000, 30}, {1000, 130}, {20000, 230 - 200 * (std::log10(20000.0) - 1) / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    EXPECT_NEAR(c.y, m.pageY(std::log(c.hours)), 1e-9);
    EXPECT_NEAR(c.y, m.at(m.xCold, std::log(c.hours)).y, 1e-9);
  }
  EXPECT_NEAR(50, m.at(m.xCold, 0).x, 1e-9);
}

TEST(EnduranceMapping, HeldNearThePageOnlyWhenAsked) {
  const struct {
    double logHours, held;
  } cases[] = {{1e300, -1e6}, {-1e300, 1e6}, {NAN, -1e6}, {std::log(10.0), 230}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logHours);
    EXPECT_NEAR(c.held, worked(true).pageY(c.logHours), 1e-9);
  }
  EXPECT_EQ(1e6, worked(true).pageX(-1e300));
  EXPECT_LT(worked().pageY(1e300), -1e300);
  EXPECT_TRUE(std::isnan(worked().pageY(NAN)));
  EXPECT_GT(worked().pageX(-1e300), 1e300);
}

TEST(EnduranceMapping, KelvinBothWays) {
  EXPECT_EQ(453.15, kelvin(180));
  EXPECT_EQ(1 / 453.15, inverseKelvin(180));
  EXPECT_NEAR(180, celsiusAt(1 / 453.15), 1e-12);
  EXPECT_EQ(0, kelvin(-273.15));
}

}  // namespace
}  // namespace figures
