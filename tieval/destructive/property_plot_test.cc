// The property-versus-time plot in each graphics mode: viewport, frame, text
// rows, circles, the end-point line and the scale.
#include "tieval/destructive/property_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "tests/failure_of.h"
#include "tieval/destructive/property_group_summary.h"
#include "tieval/destructive/group_fixtures.h"

namespace tieval {
namespace {

using fixtures::fourGroups;
using fixtures::groupsOf;
using fixtures::LogGroup;

// What each adapter's mode gives the plot.
struct ModeCase {
  const char* name;
  platform::Adapter adapter;
  int mode, textRows;
  int left, top, right, bottom;  // viewport corners, pixels
  int temperatureRow, windowTop;
  int plotColour;  // palette index colour 7 draws with
};

const ModeCase modeCases[] = {
    {"VGA", platform::Adapter::vga, 11, 30, 32, 5, 607, 359, 24, 25, 1},
    {"EGA", platform::Adapter::ega, 9, 25, 32, 3, 607, 262, 20, 21, 7},
    {"EGA 64 KB", platform::Adapter::ega64, 9, 25, 32, 3, 607, 262, 20, 21, 3},
    {"EGA 200 lines", platform::Adapter::ega200, 8, 25, 32, 2, 607, 149, 20, 21, 7},
    {"Hercules", platform::Adapter::hercules, 3, 25, 36, 3, 683, 260, 20, 21, 1},
};

Workspace withEndPoint(double endPoint) {
  Workspace ws;
  ws.endPointValue = endPoint;
  return ws;
}

PlotRange plot(const Workspace& ws, platform::Screen& screen, std::vector<LogGroup> list) {
  PropertyGroups g = groupsOf(list);
  const double largest = propertyGroupSummary(g);
  return propertyPlot(ws, screen, 180, g, largest);
}

// Rows of the viewport in which every pixel from left to right is set.
std::vector<int> fullRows(const platform::Graphics& graphics, const ModeCase& c) {
  std::vector<int> rows;
  for (int y = c.top; y <= c.bottom; ++y) {
    bool full = true;
    for (int x = c.left; x <= c.right && full; ++x) full = graphics.pixel(x, y) != 0;
    if (full) rows.push_back(y);
  }
  return rows;
}

TEST(PropertyPlot, ViewportFrameTextRowsPerMode) {
  for (const ModeCase& c : modeCases) {
    SCOPED_TRACE(c.name);
    const Workspace ws = withEndPoint(70);
    platform::Screen screen(c.adapter);
    plot(ws, screen, fourGroups);
    const platform::Graphics& graphics = screen.graphics();
    EXPECT_EQ(c.mode, screen.mode());
    // The frame lies one pixel outside the viewport, in colour 7.
    const int frame[][2] = {{c.left - 1, c.top - 1}, {c.right + 1, c.top - 1},
                            {c.left - 1, c.bottom + 1}, {c.right + 1, c.bottom + 1}};
    for (const auto& p : frame) {
      SCOPED_TRACE(testing::Message() << "frame corner " << p[0] << ", " << p[1]);
      EXPECT_EQ(c.plotColour, graphics.pixel(p[0], p[1]));
    }
    // Inside the corners the viewport is filled with 0; outside nothing is drawn.
    const int blank[][2] = {{c.left, c.top}, {c.right, c.top}, {c.left, c.bottom},
                            {c.right, c.bottom}, {c.left - 2, c.top - 2},
                            {c.right + 2, c.bottom + 2}, {c.left - 2, c.bottom + 2},
                            {c.right + 2, c.top - 2}};
    for (const auto& p : blank) {
      SCOPED_TRACE(testing::Message() << "blank " << p[0] << ", " << p[1]);
      EXPECT_EQ(0, graphics.pixel(p[0], p[1]));
    }
    // The temperature line, then the dialogue's text window below it.
    EXPECT_EQ("Temperature  180 " + std::string(63, ' '), screen.rowText(c.temperatureRow));
    EXPECT_EQ(c.windowTop, screen.windowTop());
    EXPECT_EQ(c.textRows, screen.windowBottom());
    EXPECT_EQ(c.windowTop, screen.row());
    EXPECT_FALSE(screen.cursorVisible());
    // The end-point line is the one row that runs across the whole viewport,
    // where 70 lies on a scale from 0 to 1.1 * 102.
    const double expectedRow = c.top + (1 - 70 / (1.1 * 102)) * (c.bottom - c.top);
    const std::vector<int> rows = fullRows(graphics, c);
    ASSERT_EQ(1u, rows.size());
    EXPECT_NEAR(expectedRow, rows[0], 1.0);
  }
}

TEST(PropertyPlot, ClearsWhatWasShownBefore) {
  const ModeCase& c = modeCases[1];
  platform::Screen screen(c.adapter);
  screen.setMode(c.mode);
  screen.put("old text");
  screen.graphics().line(0, 0, 639, 349, 15);
  plot(withEndPoint(70), screen, fourGroups);
  EXPECT_EQ(std::string(80, ' '), screen.rowText(1));
  EXPECT_EQ(0, screen.graphics().pixel(639, 349));
  EXPECT_EQ(0, screen.graphics().pixel(0, 0));
}

TEST(PropertyPlot, EndPointOutsideTheScaleGivesNoLine) {
  for (double endPoint : {-5.0, 120.0}) {
    SCOPED_TRACE(endPoint);
    const ModeCase& c = modeCases[0];
    platform::Screen screen(c.adapter);
    plot(withEndPoint(endPoint), screen, fourGroups);
    EXPECT_TRUE(fullRows(screen.graphics(), c).empty());
  }
}

TEST(PropertyPlot, HorizontalRangeWidensTheTimes) {
  // 0.98 and 1.05 are the singles 0.980000019073486328125 and
  // 1.0499999523162841796875, so the ends are 6 and 9 times these.
  const ModeCase& c = modeCases[0];
  platform::Screen screen(c.adapter);
  const PlotRange range = plot(withEndPoint(70), screen, fourGroups);
  EXPECT_EQ(5.88000011444091796875, range.plotLeft);
  EXPECT_EQ(9.4499995708465576171875, range.plotRight);
  // With a single group both ends come from its time.
  const PlotRange one = plot(withEndPoint(70), screen, {{8, {75, 79}}});
  EXPECT_EQ(7.84000015258789062500, one.plotLeft);
  EXPECT_EQ(8.3999996185302734375, one.plotRight);
}

TEST(PropertyPlot, SpecimensAndMeansAreCircled) {
  // One group at ln(hours) 7 between two others: its specimens 80 and 100
  // and their mean 90 are circled in the group's column, nothing lies above
  // the largest value.
  const ModeCase& c = modeCases[0];
  platform::Screen screen(c.adapter);
  const PlotRange range =
      plot(withEndPoint(-1), screen, {{6, {60, 62}}, {7, {80, 100}}, {8, {40, 42}}});
  const double column = c.left + (7 - range.plotLeft) / (range.plotRight - range.plotLeft) *
                                     (c.right - c.left);
  const int x = static_cast<int>(std::lround(column));
  auto rowOf = [&](double value) {
    return c.top + (1 - value / (1.1 * 100)) * (c.bottom - c.top);
  };
  std::vector<int> set;
  for (int y = c.top; y <= c.bottom; ++y) {
    if (screen.graphics().pixel(x, y) != 0) set.push_back(y);
  }
  // Each circle crosses the column at its top and bottom.
  ASSERT_FALSE(set.empty());
  EXPECT_NEAR(rowOf(100) - 1, set.front(), 1.0);  // the specimen circle's radius is 1 pixel
  EXPECT_NEAR(rowOf(80) + 1, set.back(), 1.0);
  bool meanTop = false;
  for (int y : set) meanTop = meanTop || std::fabs(y - (rowOf(90) - 3)) <= 1;
  EXPECT_TRUE(meanTop);  // the mean's circle, 3 pixels round
}

// The cells of a row from `first` to `last`, blanks trimmed at both ends.
std::string cellsOf(const platform::Screen& screen, int row, int first, int last) {
  std::string text = screen.rowText(row).substr(first - 1, last - first + 1);
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

TEST(PropertyPlot, GroupsNumberedUnderTheirColumnsPerMode) {
  // Times ln 6 to 9 across 5.88 to 9.45: the groups stand in the columns 7,
  // 27, 47 and 67 of every mode; their numbers lie in the last text row
  // wholly inside the viewport.
  const int groupRows[] = {22, 18, 18, 18, 18};
  for (std::size_t m = 0; m < std::size(modeCases); ++m) {
    const ModeCase& c = modeCases[m];
    SCOPED_TRACE(c.name);
    platform::Screen screen(c.adapter);
    plot(withEndPoint(70), screen, fourGroups);
    const int row = groupRows[m];
    EXPECT_LE(row * screen.modeInfo().cellHeight - 1, c.bottom);
    std::string expected(80, ' ');
    for (int j = 1; j <= 4; ++j) expected[static_cast<std::size_t>(6 + 20 * (j - 1))] = char('0' + j);
    EXPECT_EQ(expected, screen.rowText(row));
  }
}

TEST(PropertyPlot, PropertyScaleAndEndPointValueBesideThePlot) {
  // Up to 1.1 * 102 = 112.2: values every 20 from 0 to 100 in columns 1 to 4,
  // each on the text row over its height; the end point 70 in the right
  // margin on the row of its line.
  for (const ModeCase& c : modeCases) {
    SCOPED_TRACE(c.name);
    platform::Screen screen(c.adapter);
    plot(withEndPoint(70), screen, fourGroups);
    const int cellHeight = screen.modeInfo().cellHeight;
    auto rowOver = [&](double value) {
      const double y = c.top + (1 - value / (1.1 * 102)) * (c.bottom - c.top);
      return static_cast<int>(std::floor(y / cellHeight)) + 1;
    };
    std::vector<std::string> scale;
    for (int row = 1; row < c.temperatureRow; ++row) {
      const std::string label = cellsOf(screen, row, 1, 4);
      if (label.empty()) continue;
      scale.push_back(label);
      EXPECT_EQ(rowOver(std::stod(label)), row) << label;
    }
    EXPECT_EQ((std::vector<std::string>{"100", "80", "60", "40", "20", "0"}), scale);
    const std::vector<int> lineRows = fullRows(screen.graphics(), c);
    ASSERT_EQ(1u, lineRows.size());
    const int endPointRow = lineRows[0] / cellHeight + 1;
    EXPECT_EQ("70", cellsOf(screen, endPointRow, 77, 80));
  }
}

TEST(PropertyPlot, EndPointOutsideTheScaleHasNoValue) {
  for (double endPoint : {-5.0, 120.0}) {
    SCOPED_TRACE(endPoint);
    platform::Screen screen(modeCases[0].adapter);
    plot(withEndPoint(endPoint), screen, fourGroups);
    for (int row = 1; row <= screen.rows(); ++row) EXPECT_EQ("", cellsOf(screen, row, 77, 80));
  }
}

TEST(PropertyPlot, CrowdedGroupNumbersKeepTheirOrder) {
  // Eleven groups within a narrow band of times: each number moves right of
  // the one before with a blank between, so that 10 and 11 stay readable.
  std::vector<LogGroup> many;
  for (int j = 0; j < 11; ++j) many.push_back({8 + 0.01 * j, {80, 81}});
  many.push_back({9, {60, 61}});
  platform::Screen screen(modeCases[0].adapter);
  plot(withEndPoint(70), screen, many);
  const std::string row = cellsOf(screen, 22, 5, 76);
  const std::size_t crowded = row.find("1 2 3 4 5 6 7 8 9 10 11");
  ASSERT_NE(std::string::npos, crowded) << row;
  EXPECT_GT(row.find(" 12"), crowded) << row;
  EXPECT_NE(std::string::npos, row.find(" 12")) << row;
}

TEST(PropertyPlot, FailsWithoutAPositiveValue) {
  const ModeCase& c = modeCases[0];
  platform::Screen screen(c.adapter);
  EXPECT_EQ("Illegal function call", testing_support::failureOf([&] {
              plot(withEndPoint(50), screen, {{6, {0, -1}}, {7, {-2, -3}}});
            }));
}

}  // namespace
}  // namespace tieval
