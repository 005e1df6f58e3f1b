// The thermal endurance graph on every adapter: the saved picture, the frame,
// the axes with their ticks and labels, the lines, the points and the legend.
#include "tieval/output/endurance_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/png_reader.h"
#include "tests/temp_directory.h"
#include "tieval/statistics/workspace_fixtures.h"

namespace tieval {
namespace {

using Picture = testing_support::DecodedPng;

using platform::Adapter;

// One adapter with the graphics mode it offers (platform::graphicsModeOf)
// and where the graph's parts land there.
struct AdapterCase {
  const char* name;
  Adapter adapter;
  int mode, width, height, textRows, cellHeight;
  double aspect;                   // vertical pixels per horizontal one of a circle's radius
  int left, top, right, bottom;    // the plot area, pixels, inclusive
  int timeRows[3];                 // text rows of 100, 1000 and 10000 hours
  std::uint8_t frameIndex;         // palette index of colour 7
  std::uint8_t ink;                // palette index of the default foreground
  std::size_t colours;
};

const AdapterCase adapters[] = {
    {"vga", Adapter::vga, 11, 640, 480, 30, 16, 1.0, 6, 22, 633, 474, {23, 15, 8}, 1, 1, 2},
    {"ega", Adapter::ega, 9, 640, 350, 25, 14, 187.0 / 256, 6, 16, 633, 346, {19, 13, 7}, 7, 15,
     16},
    {"ega64", Adapter::ega64, 9, 640, 350, 25, 14, 187.0 / 256, 6, 16, 633, 346, {19, 13, 7}, 3,
     3, 4},
    {"ega200", Adapter::ega200, 8, 640, 200, 25, 8, 107.0 / 256, 6, 9, 633, 197, {19, 13, 7}, 7,
     15, 16},
    {"hercules", Adapter::hercules, 3, 720, 348, 25, 14, 165.0 / 256, 7, 16, 712, 344, {19, 13, 7},
     1, 1, 2},
};
const AdapterCase& vga = adapters[0];
const AdapterCase& ega = adapters[1];
const AdapterCase& ega200 = adapters[3];

// The reference test analysed: TI 189.394, three temperatures of five times.
Workspace referenceWorkspace() {
  Workspace ws = fixtures::analysedWorkspace(fixtures::referenceGroups());
  ws.dataFileName = "c:\\.\\REF.DAT";
  return ws;
}

// Results with the given TI and no points: a line of slope 9000 K through
// 20000 hours at TI, which stays clear of the top edge at every TI, and a
// confidence curve of fifteen complete times.
Workspace indexWorkspace(double ti) {
  Workspace ws;
  ws.dataFileName = "c:\\.\\TI.DAT";
  ws.temperatureIndex = ti;
  ws.regressionSlope = 9000;
  ws.regressionIntercept = std::log(20000.0) - 9000 / (ti + 273.15);
  ws.totalKnown = 15;
  ws.totalSpecimens = 15;
  ws.regressionVariance = 0.02;
  ws.grandMeanLogTime = std::log(5000.0);
  ws.meanInvTemp = 1 / (ti + 293.15);
  ws.invTempVariance = 4.5e-9;
  return ws;
}

// Where a temperature (degrees Celsius) and a time (hours) belong on the
// screen, in pixels: TI - 20 at the left edge, 0.0008 1/K across; 10 hours at
// the bottom edge, 100000 at the top.
struct PlotModel {
  const AdapterCase& a;
  double ti;
  double column(double celsius) const {
    const double xRight = 1 / (ti - 20 + 273.15);
    return a.left + (xRight - 1 / (celsius + 273.15)) / 0.0008 * (a.right - a.left);
  }
  double row(double hours) const {
    return a.top + (5 - std::log10(hours)) / 4 * (a.bottom - a.top);
  }
};

// A row of the text screen with `texts` at their columns.
std::string textRow(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row;
}


// The pixel rows of column x between rows y0 and y1 that carry ink.
std::vector<int> inkRows(const platform::Graphics& g, std::uint8_t ink, int x, int y0, int y1) {
  std::vector<int> rows;
  for (int y = y0; y <= y1; ++y) {
    if (g.pixel(x, y) == ink) rows.push_back(y);
  }
  return rows;
}

// The middles of the runs of inked pixels along row y of the plot area.
std::vector<double> inkRuns(const platform::Graphics& g, const AdapterCase& a, int y) {
  std::vector<double> middles;
  for (int x = a.left; x <= a.right; ++x) {
    if (g.pixel(x, y) != a.ink) continue;
    int end = x;
    while (end + 1 <= a.right && g.pixel(end + 1, y) == a.ink) ++end;
    middles.push_back((x + end) / 2.0);
    x = end;
  }
  return middles;
}

TEST(EnduranceGraph, PictureIsTheScreenSavedBesideTheDataFile) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    dir.write("REF.png", "stale");
    Workspace ws = referenceWorkspace();
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    const std::string bytes = dir.read("REF.png");
    EXPECT_EQ(platform::encodePng(platform::composeFrame(mc.screen())), bytes);
    Picture picture = testing_support::decodePng(bytes);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(a.width, picture.width);
    EXPECT_EQ(a.height, picture.height);
    EXPECT_EQ(a.colours, picture.palette.size());
    EXPECT_EQ(a.mode, mc.screen().mode());
  }
}

TEST(EnduranceGraph, FrameSurroundsThePlotAreaInColour7) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    Picture picture = testing_support::decodePng(dir.read("REF.png"));
    ASSERT_TRUE(picture.ok);
    const int midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2;
    const struct {
      int x, y;
      std::uint8_t index;
    } pixels[] = {
        {a.left - 1, a.top - 1, a.frameIndex},     {a.right + 1, a.top - 1, a.frameIndex},
        {a.left - 1, a.bottom + 1, a.frameIndex},  {a.right + 1, a.bottom + 1, a.frameIndex},
        {midX, a.top - 1, a.frameIndex},           {midX, a.bottom + 1, a.frameIndex},
        {a.left - 1, midY, a.frameIndex},          {a.right + 1, midY, a.frameIndex},
        {a.left - 2, a.top - 2, 0},                {a.right + 2, a.bottom + 2, 0},
        {a.left, a.top, 0},                        {a.right, a.bottom, 0},
    };
    for (const auto& p : pixels) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_EQ(p.index, picture.at(p.x, p.y));
    }
  }
}

TEST(EnduranceGraph, TextStandsInItsRows) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    const platform::Screen& screen = mc.screen();
    EXPECT_EQ(textRow({{1, "Press ESC to finish"}}), screen.rowText(1));
    EXPECT_EQ(1, screen.windowTop());
    EXPECT_EQ(1, screen.windowBottom());
    EXPECT_FALSE(screen.cursorVisible());
    // Every row but the first and the last but one, with what it holds; in
    // 25 rows the 10000 hours share row 7 with the legend.
    std::map<int, std::vector<std::pair<int, std::string>>> texts;
    texts[5].push_back({40, "Regression"});
    texts[7].push_back({40, "95% Confidence"});
    texts[a.timeRows[0]].push_back({3, " 100 "});
    texts[a.timeRows[1]].push_back({3, " 1000 "});
    texts[a.timeRows[2]].push_back({3, " 10000 "});
    for (int row = 2; row <= a.textRows; ++row) {
      if (row == a.textRows - 1) continue;
      SCOPED_TRACE(row);
      std::string expected(80, ' ');
      for (const auto& [column, text] : texts[row]) expected.replace(column - 1, text.size(), text);
      EXPECT_EQ(expected, screen.rowText(row));
    }
    EXPECT_EQ(textRow({{34, " 250 "}, {64, " 350 "}}), screen.rowText(a.textRows - 1));
  }
}

TEST(EnduranceGraph, TemperatureLabelsStandUnderTheirTicksAwayFromTheEdges) {
  const struct {
    double ti;
    std::initializer_list<std::pair<int, std::string>> labels;
  } cases[] = {
      {150, {{11, " 150 "}, {36, " 200 "}, {56, " 250 "}, {73, " 300 "}}},
      {180, {{19, " 200 "}, {39, " 250 "}, {55, " 300 "}, {69, " 350 "}}},
      {185, {{36, " 250 "}, {67, " 350 "}}},  // 200 and 300 get no tick
      {210, {{4, " 200 "}, {40, " 300 "}, {66, " 400 "}}},
      {218, {{37, " 300 "}, {63, " 400 "}}},  // 200 lies 2 K from the left edge
      {190, {{13, " 200 "}, {50, " 300 "}}},  // 400 lies 15 K from the right edge
      {1200, {}},                             // the axis runs past x = 0: no ticks
  };
  for (const AdapterCase* a : {&vga, &ega}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << a->name << " TI " << c.ti);
      testing_support::TempDirectory dir;
      Workspace ws = indexWorkspace(c.ti);
      platform::MemoryConsole mc("", a->adapter);
      enduranceGraph(ws, mc.console());
      EXPECT_EQ(textRow(c.labels), mc.screen().rowText(a->textRows - 1));
    }
  }
}

// Below 0 degrees the last tick, cut to tens toward zero, can lie past the
// right edge; from a TI of about 955 degrees the axis's last temperature lies
// beyond what a tick can stand for, and four- and five-digit labels come near
// the right edge. None of them may end the graph, or wrap and scroll the text
// off its rows.
TEST(EnduranceGraph, LabelsThatCannotBePlacedAreLeftOut) {
  const struct {
    double ti;
    bool labels;  // whether a multiple of 50 has its tick inside the plot
  } cases[] = {
      {-30, false},   // ticks -40 to 0 for an axis up to -1.5 degrees: 0 lies past it
      {-192, false},  // the one tick, -200, lies past the axis's end at -208.85
      {-1, true},     {600, true}, {900, true}, {955, true}, {970, true}, {990, true},
      {999.75, false},  // the axis runs past x = 0: no ticks
  };
  for (const AdapterCase* a : {&vga, &ega}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << a->name << " TI " << c.ti);
      testing_support::TempDirectory dir;
      Workspace ws = indexWorkspace(c.ti);
      platform::MemoryConsole mc("", a->adapter);
      ASSERT_NO_THROW(enduranceGraph(ws, mc.console()));
      const platform::Screen& screen = mc.screen();
      EXPECT_EQ(textRow({{1, "Press ESC to finish"}}), screen.rowText(1));
      EXPECT_EQ(textRow({{40, "Regression"}}), screen.rowText(5));
      EXPECT_EQ(textRow({{3, " 100 "}}), screen.rowText(a->timeRows[0]));
      const std::string labelRow = screen.rowText(a->textRows - 1);
      EXPECT_EQ(' ', labelRow.back());
      EXPECT_EQ(c.labels, labelRow != std::string(80, ' ')) << labelRow;
      EXPECT_EQ(std::string(80, ' '), screen.rowText(a->textRows));
      EXPECT_TRUE(dir.read("TI.png").size() > 0);
    }
  }
}

TEST(EnduranceGraph, TemperatureTicksRunFromTheFirstToTheLastStep) {
  const struct {
    double ti;
    int first, step, last;  // degrees Celsius; no ticks when first > last
  } cases[] = {
      {150, 140, 10, 320},    {180, 170, 10, 390}, {180.01, 170, 20, 390},
      {185, 170, 20, 390},    {210, 200, 20, 460}, {189.3937, 170, 20, 410},
      {1200, 1, 20, 0},
  };
  for (const AdapterCase* a : {&vga, &ega200}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << a->name << " TI " << c.ti);
      testing_support::TempDirectory dir;
      Workspace ws = indexWorkspace(c.ti);
      platform::MemoryConsole mc("", a->adapter);
      enduranceGraph(ws, mc.console());
      const platform::Graphics& g = mc.screen().graphics();
      const PlotModel model{*a, c.ti};
      std::vector<double> all, long50;
      for (int t = c.first; t <= c.last; t += c.step) {
        if (model.column(t) > a->right + 0.5) continue;  // beyond the right edge: clipped
        all.push_back(model.column(t));
        if (t % 50 == 0) long50.push_back(model.column(t));
      }
      // A short tick is a fiftieth of the height, a long one a twenty-fifth;
      // below the short ones only the long ones are left.
      const int longOnly = static_cast<int>(std::lround(0.75 * (a->bottom - a->top) / 25));
      const struct {
        const char* where;
        int y;
        const std::vector<double>& expected;
      } rows[] = {
          {"top edge", a->top, all},
          {"below the short ticks", a->top + longOnly, long50},
      };
      for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        std::vector<double> found = inkRuns(g, *a, r.y);
        ASSERT_EQ(r.expected.size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(r.expected[i], found[i], 1.0);
      }
    }
  }
}

TEST(EnduranceGraph, TimeTicksMarkBothSideEdges) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = indexWorkspace(189.3937);
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    const platform::Graphics& g = mc.screen().graphics();
    const PlotModel model{a, 189.3937};
    const int reach = (a.right - a.left) / 50 - 1;  // ticks are a fiftieth of the width
    for (double hours : {100.0, 1000.0, 10000.0}) {
      SCOPED_TRACE(hours);
      const double row = model.row(hours);
      for (int x : {a.left, a.left + reach, a.right, a.right - reach}) {
        std::vector<int> rows = inkRows(g, a.ink, x, a.top + 1, a.bottom - 1);
        ASSERT_FALSE(rows.empty()) << x;
        const auto nearest = *std::min_element(rows.begin(), rows.end(), [&](int p, int q) {
          return std::abs(p - row) < std::abs(q - row);
        });
        EXPECT_NEAR(row, nearest, 1.0) << x;
      }
    }
  }
}

TEST(EnduranceGraph, RegressionLineReaches20000HoursAtTI) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    ws.groupCount = 0;  // only the lines
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    const PlotModel model{a, ws.temperatureIndex};
    const int x = static_cast<int>(std::lround(model.column(ws.temperatureIndex)));
    const int tick = (a.bottom - a.top) / 25 + 2;  // clear of the tick at 190
    std::vector<int> rows =
        inkRows(mc.screen().graphics(), a.ink, x, a.top + tick, a.bottom - tick);
    ASSERT_FALSE(rows.empty());
    // The column and both ends of the line round by up to half a pixel.
    EXPECT_NEAR(model.row(20000), rows.front(), 1.5);
  }
}

TEST(EnduranceGraph, DashedConfidenceCurveRunsBelowTheSolidLine) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    ws.groupCount = 0;
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    const platform::Graphics& g = mc.screen().graphics();
    // Between 30% and 65% of the width both lines run clear of the ticks.
    const int width = a.right - a.left, tick = (a.bottom - a.top) / 25 + 2;
    const int x0 = a.left + width * 30 / 100, x1 = a.left + width * 65 / 100;
    int previousTop = -1, withCurve = 0;
    for (int x = x0; x <= x1; ++x) {
      SCOPED_TRACE(x);
      std::vector<int> rows = inkRows(g, a.ink, x, a.top + tick, a.bottom - tick);
      ASSERT_GE(rows.size(), 1u);
      ASSERT_LE(rows.size(), 2u);
      // The topmost pixel is the solid line: falling to the right, never
      // more than a row per column, never broken.
      if (previousTop >= 0) {
        EXPECT_GE(rows.front(), previousTop);
        EXPECT_LE(rows.front(), previousTop + 1);
      }
      previousTop = rows.front();
      if (rows.size() == 2) ++withCurve;
    }
    // F00F restarted on every fiftieth of the width: a third to a half on.
    const int columns = x1 - x0 + 1;
    EXPECT_GT(withCurve, columns / 4);
    EXPECT_LT(withCurve, columns * 6 / 10);
  }
}

TEST(EnduranceGraph, PointsStandAtTheirTemperaturesAndTimes) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    platform::MemoryConsole withPoints("", a.adapter);
    enduranceGraph(ws, withPoints.console());
    const std::int16_t k = ws.groupCount;
    ws.groupCount = 0;
    platform::MemoryConsole linesOnly("", a.adapter);
    enduranceGraph(ws, linesOnly.console());

    const PlotModel model{a, ws.temperatureIndex};
    struct Centre {
      double x, y, radius;  // pixels; radius across
    };
    const double span = a.right - a.left;
    std::vector<Centre> centres;
    for (const auto& group : fixtures::referenceGroups()) {
      double sum = 0;
      for (double h : group.hours) {
        centres.push_back({model.column(group.celsius), model.row(h), span / 640});
        sum += std::log(h);
      }
      centres.push_back({model.column(group.celsius),
                         model.row(std::exp(sum / static_cast<double>(group.hours.size()))),
                         span / 250});
    }
    ASSERT_EQ(3, k);
    // Every pixel the points add lies on the outline of one of them.
    auto onOutline = [&](const Centre& c, int x, int y) {
      const double across = (x - c.x) / (c.radius + 1.5);
      const double down = (y - c.y) / (c.radius * a.aspect + 1.5);
      return across * across + down * down <= 1;
    };
    std::vector<int> hits(centres.size(), 0);
    int added = 0;
    const auto& before = linesOnly.screen().graphics();
    const auto& after = withPoints.screen().graphics();
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        ++added;
        bool placed = false;
        for (std::size_t i = 0; i < centres.size(); ++i) {
          if (onOutline(centres[i], x, y)) {
            ++hits[i];
            placed = true;
          }
        }
        EXPECT_TRUE(placed) << x << "," << y;
      }
    }
    EXPECT_GT(added, 3 * 8);
    for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_GT(hits[i], 0) << i;
  }
}

TEST(EnduranceGraph, LegendSamplesStandBesideTheirTexts) {
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    Workspace ws = referenceWorkspace();
    platform::MemoryConsole mc("", a.adapter);
    enduranceGraph(ws, mc.console());
    Picture picture = testing_support::decodePng(dir.read("REF.png"));
    ASSERT_TRUE(picture.ok);
    const double width = a.right - a.left;
    const int from = static_cast<int>(std::lround(a.left + 0.75 * width));
    const int to = static_cast<int>(std::lround(a.left + 0.85 * width));
    // The ink of one pixel row from the sample's start to its end.
    auto sampleRow = [&](int y) {
      std::string marks;
      for (int x = from - 2; x <= to + 2; ++x) marks += picture.at(x, y) == a.ink ? '#' : '.';
      return marks;
    };
    auto trimmed = [](std::string marks) {
      marks.erase(0, marks.find('#'));
      marks.erase(marks.find_last_of('#') + 1);
      return marks;
    };
    // The first n pixels of a line in `style`.
    auto styled = [](std::size_t n, std::uint16_t style) {
      std::string marks;
      for (std::size_t i = 0; i < n; ++i) marks += (style >> (15 - i % 16)) & 1 ? '#' : '.';
      return marks;
    };
    const std::size_t length = static_cast<std::size_t>(to - from + 1);
    const struct {
      int textRow;
      std::uint16_t style;
    } samples[] = {{5, 0xFFFF}, {7, 0xF00F}};
    for (const auto& s : samples) {
      SCOPED_TRACE(s.textRow);
      int found = 0;
      for (int y = (s.textRow - 1) * a.cellHeight; y < s.textRow * a.cellHeight; ++y) {
        std::string marks = sampleRow(y);
        if (marks.find('#') == std::string::npos) continue;
        ++found;
        // Either end may round a pixel either way; a dashed line's last
        // dash may fall off.
        const std::string line = trimmed(marks);
        EXPECT_EQ(styled(line.size(), s.style), line);
        EXPECT_GE(line.size(), length * 8 / 10);
        EXPECT_LE(line.size(), length + 2);
      }
      EXPECT_EQ(1, found);
    }
  }
}

TEST(EnduranceGraph, PictureIsRewrittenOnEveryShowing) {
  testing_support::TempDirectory dir;
  Workspace ws = indexWorkspace(150);
  platform::MemoryConsole mc("", vga.adapter);
  enduranceGraph(ws, mc.console());
  const std::string first = dir.read("TI.png");
  ws.temperatureIndex = 210;
  enduranceGraph(ws, mc.console());
  const std::string second = dir.read("TI.png");
  EXPECT_NE(first, second);
  EXPECT_EQ(platform::encodePng(platform::composeFrame(mc.screen())), second);
}

TEST(EnduranceGraph, PictureThatCannotBeWrittenEndsTheProgram) {
  testing_support::TempDirectory dir;
  Workspace ws = indexWorkspace(150);
  ws.dataFileName = "c:\\missing\\TI.DAT";
  platform::MemoryConsole mc("", vga.adapter);
  EXPECT_EQ("Path not found",
            testing_support::failureOf([&] { enduranceGraph(ws, mc.console()); }));
}

}  // namespace
}  // namespace tieval
