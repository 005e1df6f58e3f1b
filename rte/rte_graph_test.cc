// The RTE graph on every adapter: the saved picture, the text in its cells,
// and the construction standing where the numbers put it, checked against a
// model of the axes worked out here from the worked example.
#include "rte/rte_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/failure.h"
#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "tests/png_reader.h"
#include "rte/rte_fixtures.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

using platform::Adapter;

struct AdapterCase {
  const char* name;
  Adapter adapter;
  int mode, width, height, textRows;
  int left, top, right, bottom;  // the plot area, pixels, inclusive
};

const AdapterCase adapters[] = {
    {"vga", Adapter::vga, 11, 640, 480, 30, 6, 22, 633, 474},
    {"ega", Adapter::ega, 9, 640, 350, 25, 6, 16, 633, 346},
    {"ega64", Adapter::ega64, 9, 640, 350, 25, 6, 16, 633, 346},
    {"ega200", Adapter::ega200, 8, 640, 200, 25, 6, 9, 633, 197},
    {"hercules", Adapter::hercules, 3, 720, 348, 25, 7, 16, 712, 344},
};

// Where a temperature and a time land: from 20 K below RTE_L (161.790) at the
// left over 0.0008 1/K, from 10 h to 100000 h.
struct PlotModel {
  const AdapterCase& a;
  double xRight = 1 / (161.79044399846 - 20 + 273.15);
  double xLeft = xRight - 0.0008;
  double column(double celsius) const {
    return a.left + (xRight - 1 / (celsius + 273.15)) / (xRight - xLeft) * (a.right - a.left);
  }
  double row(double hours) const {
    return a.top + (5 - std::log10(hours)) / 4 * (a.bottom - a.top);
  }
};

bool inkNear(const platform::Graphics& g, double x, double y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (g.pixel(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) != 0) {
        return true;
      }
    }
  }
  return false;
}

std::string screenText(const platform::Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen.rows(); ++row) text += screen.rowText(row) + "\n";
  return text;
}

TEST(RteGraph, PictureIsTheScreenSavedBesideTheCandidate) {
  const RteRun run = workedExample();
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    platform::Screen screen(a.adapter);
    rteGraph(run, screen);
    EXPECT_EQ(a.mode, screen.mode());
    const std::string bytes = dir.read("OVEN1-vs-REF-rte.png");
    EXPECT_EQ(platform::encodePng(platform::composeFrame(screen)), bytes);
    const testing_support::DecodedPng picture = testing_support::decodePng(bytes);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(a.width, picture.width);
    EXPECT_EQ(a.height, picture.height);
    EXPECT_EQ(0u, screen.rowText(1).find("Press ESC to finish"));
    const std::string text = screenText(screen);
    for (const char* label : {"Reference", "Candidate", "ATE", "RTE", "tc", "Regression",
                              "95% Confidence", "Construction", "RTE 164.8, lower limit 161.8",
                              " 100 ", " 1000 ", " 10000 ", "200", "250", "300"}) {
      EXPECT_NE(std::string::npos, text.find(label)) << label;
    }
  }
}

TEST(RteGraph, AMaterialOfTwoTimesIsDrawnWithoutItsCurveAndSaysSo) {
  // N = 2 leaves the line's own curve no degree of freedom; the RTE itself
  // (N_C + N_R - 4 degrees of freedom) is still computed.
  const struct {
    const char* name;
    bool reference;
    const char* note;
  } cases[] = {
      {"reference", true, "No confidence curve for the reference: N = 2"},
      {"candidate", false, "No confidence curve for the candidate: N = 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RteRun run = workedExample();
    (c.reference ? run.reference : run.candidate).totalKnown = 2;
    run.result = rteCalculation(run.reference, run.candidate, run.ate);
    testing_support::TempDirectory dir;
    platform::Screen screen(platform::Adapter::vga);
    EXPECT_EQ("", testing_support::failureOf([&] { rteGraph(run, screen); }));
    EXPECT_NE(std::string::npos, screenText(screen).find(c.note));
    EXPECT_FALSE(dir.read("OVEN1-vs-REF-rte.png").empty());
  }
}

TEST(RteGraph, ConstructionMeetsBothLinesAtTheCorrelationTime) {
  const RteRun run = workedExample();
  for (const AdapterCase& a : adapters) {
    SCOPED_TRACE(a.name);
    testing_support::TempDirectory dir;
    platform::Screen screen(a.adapter);
    rteGraph(run, screen);
    const platform::Graphics& g = screen.graphics();
    const PlotModel model{a};
    const double tcRow = model.row(37146.39);
    const double ateColumn = model.column(180), rteColumn = model.column(164.757);
    EXPECT_TRUE(inkNear(g, ateColumn, tcRow, 1));
    EXPECT_TRUE(inkNear(g, rteColumn, tcRow, 1));
    // Dotted: every other pixel of the verticals below the meeting points,
    // halfway down, and of the horizontal between them.
    for (double column : {ateColumn, rteColumn}) {
      const int x = static_cast<int>(std::lround(column));
      const int y = static_cast<int>((tcRow + a.bottom) / 2);
      int set = 0;
      for (int dy = 0; dy < 8; ++dy) set += g.pixel(x, y + dy) != 0 || g.pixel(x - 1, y + dy) != 0;
      EXPECT_GE(set, 3);
      EXPECT_LE(set, 6);
    }
    // Nothing dotted away from the construction: the column midway between
    // ATE and the right edge holds no run of dots at that height.
    const int clear = static_cast<int>(std::lround((ateColumn + a.right) / 2));
    EXPECT_FALSE(inkNear(g, clear, (tcRow + a.bottom) / 2, 0) &&
                 inkNear(g, clear, (tcRow + a.bottom) / 2 + 2, 0));
  }
}

TEST(RteGraph, ALongCorrelationTimeRaisesTheTopEdge) {
  RteRun run = workedExample();
  run.ate = 140;  // the reference reaches 140 degrees after some 710000 hours
  run.result = rteCalculation(run.reference, run.candidate, run.ate);
  ASSERT_GT(run.result.correlationTime, 5e5);
  ASSERT_LT(run.result.correlationTime, 1e6);
  testing_support::TempDirectory dir;
  platform::Screen screen(Adapter::vga);
  rteGraph(run, screen);
  const std::string text = screenText(screen);
  // Less than twice below 10^6 hours: the top edge is 10^7 hours.
  EXPECT_NE(std::string::npos, text.find(" 1000000 "));
  EXPECT_EQ(std::string::npos, text.find(" 10000000 "));
}

// Lines far off the plot, mean points at extreme values, an RTE below
// absolute zero: the graph is drawn as far as it goes, or refused with the
// system's message, never a hang or a crash.
TEST(RteGraph, ExtremeLinesAreCutOrRefused) {
  const RteRun worked = workedExample();
  const struct {
    const char* name;
    double meanInvTemp, grandMeanLogTime, slope, relativeEndurance, lowerLimit;
    const char* message;
  } cases[] = {
      {"mean point beyond infinite temperature", -1e300, 1e300, 11951, 164.757, 161.790, "Overflow"},
      {"mean point beyond infinite temperature, close by", -0.01, 8, 11951, 164.757, 161.790, ""},
      {"a line of slope 1e300", 0.002, 8, 1e300, 164.757, 161.790, ""},
      {"RTE below absolute zero", 0.002, 8, 11951, -300, -310, "Illegal function call"},
      {"lower limit not a number", 0.002, 8, 11951, 164.757, std::nan(""), "Overflow"},
      {"a hot RTE far above the data", 0.002, 8, 11951, 5000, 4000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RteRun run = worked;
    run.candidate.meanInvTemp = c.meanInvTemp;
    run.candidate.grandMeanLogTime = c.grandMeanLogTime;
    run.candidate.regressionSlope = c.slope;
    run.result.relativeEndurance = c.relativeEndurance;
    run.result.lowerLimit = c.lowerLimit;
    testing_support::TempDirectory dir;
    platform::Screen screen(Adapter::vga);
    std::string message;
    try {
      rteGraph(run, screen);
    } catch (const platform::Failure& failure) {
      message = failure.message;
    }
    EXPECT_EQ(c.message, message);
  }
}

}  // namespace
}  // namespace rte
