// The print figure: round axis values, hours as labels, and the construction
// standing where the axes put ATE, RTE and the correlation time, read off a
// page that records what is drawn; the files beside the candidate.
#include "rte/rte_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "rte/rte_fixtures.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

using platform::PagePoint;

TEST(HoursText, ThousandsApartAndPowersBeyondAMillion) {
  const struct {
    double hours;
    const char* text;
  } cases[] = {
      {10, "10"}, {1000, "1\u2009000"}, {37146.39, "37\u2009146"}, {100000, "100\u2009000"},
      {999999.4, "999\u2009999"}, {1e6, "10\u2076"}, {1e12, "10\u00b9\u00b2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(c.text, hoursText(c.hours));
  }
}

// What a figure draws, kept for the test to read.
class RecordingPage : public platform::PrintPage {
 public:
  struct Text {
    PagePoint at;
    std::string text;
  };
  struct Line {
    PagePoint from, to;
    platform::Dash dash;
  };
  void line(PagePoint from, PagePoint to, const platform::Pen& pen) override {
    lines.push_back({from, to, pen.dash});
  }
  void polyline(const std::vector<PagePoint>& points, const platform::Pen& pen) override {
    polylines.push_back(points);
    (void)pen;
  }
  void circle(PagePoint centre, double, const platform::Pen&, double) override {
    circles.push_back(centre);
  }
  void rectangle(PagePoint, double, double, const platform::Pen&, double) override {}
  void text(PagePoint at, std::string_view utf8, platform::Font, double, platform::Align,
            bool) override {
    texts.push_back({at, std::string(utf8)});
  }
  double textWidth(std::string_view utf8, platform::Font, double size) override {
    return 0.55 * size * static_cast<double>(utf8.size());
  }
  void clip(PagePoint, double, double) override {}
  void unclip() override {}

  std::optional<Text> textStarting(const std::string& start) const {
    for (const Text& t : texts) {
      if (t.text.rfind(start, 0) == 0) return t;
    }
    return std::nullopt;
  }

  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<std::vector<PagePoint>> polylines;
  std::vector<PagePoint> circles;
};

TEST(RteFigure, TheLabelsTellTheResult) {
  RecordingPage page;
  drawRteFigure(page, workedExample(), "2026-12-24T10:30:00", "rte 1.0.0");
  for (const char* start : {"Relative thermal endurance of OVEN1.int against REF.int",
                            "2026-12-24  rte 1.0.0", "ATE 180.0 \u00b0C", "RTE 164.8 \u00b0C",
                            "lower 95 % limit 161.8 \u00b0C", "tc = 37\u2009146 h",
                            "Time to end point (h)", "Temperature (\u00b0C)", "Reference REF.int",
                            "Candidate OVEN1.int", "Lower 95 % confidence limit",
                            "Construction of the RTE", "100\u2009000", "10"}) {
    EXPECT_TRUE(page.textStarting(start)) << start;
  }
  EXPECT_EQ(2u, page.polylines.size());  // both confidence curves
}

// The tick labels are placed by the axes; the construction by the results.
// They must agree: ATE 180 stands at the tick labelled 180, the correlation
// time between the decades 10 000 and 100 000 where log10(37146) puts it.
TEST(RteFigure, ConstructionStandsOnTheAxesValues) {
  RecordingPage page;
  drawRteFigure(page, workedExample(), "2026-12-24T10:30:00", "rte 1.0.0");
  const auto tick160 = page.textStarting("160"), tick180 = page.textStarting("180");
  const auto decade4 = page.textStarting("10\u2009000"), decade5 = page.textStarting("100\u2009000");
  ASSERT_TRUE(tick160 && tick180 && decade4 && decade5);
  std::vector<RecordingPage::Line> dotted;
  for (const auto& l : page.lines) {
    if (l.dash == platform::Dash::dotted) dotted.push_back(l);
  }
  ASSERT_EQ(4u, dotted.size());  // up, across, down, and the legend's sample
  const RecordingPage::Line& up = dotted[0];
  const RecordingPage::Line& across = dotted[1];
  const RecordingPage::Line& down = dotted[2];
  EXPECT_NEAR(tick180->at.x, up.from.x, 1e-9);
  EXPECT_NEAR(up.from.x, up.to.x, 1e-9);
  // 164.757 lies 0.7524 of the way from 160 to 180 on 1/K.
  const double share = (1 / 433.15 - 1 / (164.757 + 273.15)) / (1 / 433.15 - 1 / 453.15);
  EXPECT_NEAR(tick160->at.x + share * (tick180->at.x - tick160->at.x), down.from.x, 0.05);
  // Labels sit 2.6 points below their decade's line.
  const double y4 = decade4->at.y - 2.6, y5 = decade5->at.y - 2.6;
  EXPECT_NEAR(y4 + (std::log10(37146.39) - 4) * (y5 - y4), across.from.y, 0.01);
  EXPECT_NEAR(across.from.y, across.to.y, 1e-9);
}

// Lines and points far off the page, or a span of temperatures without end:
// drawn as far as they show, never a hang.
TEST(RteFigure, ExtremeValuesStayOnTheDrawingLayersScale) {
  RteRun run = workedExample();
  run.candidate.meanInvTemp = -1e300;
  run.candidate.grandMeanLogTime = 1e300;
  run.candidate.regressionSlope = 1e300;
  run.result.relativeEndurance = 1e12;
  RecordingPage page;
  drawRteFigure(page, run, "2026-12-24T10:30:00", "rte 1.0.0");
  for (const auto& l : page.lines) {
    for (PagePoint p : {l.from, l.to}) {
      EXPECT_LE(std::fabs(p.x), 1e6);
      EXPECT_LE(std::fabs(p.y), 1e6);
    }
  }
  for (PagePoint p : page.circles) EXPECT_LE(std::fabs(p.x) + std::fabs(p.y), 2e6);
}

TEST(RteFigure, FilesUnderTheirNames) {
  const RteRun run = workedExample();
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "a build without print figures";
  testing_support::TempDirectory dir;
  writeRteFigureSvg(run, "c:\\.\\OVEN1-rte.svg", "2026-12-24T10:30:00");
  writeRteFigurePdf(run, "c:\\.\\OVEN1-rte.pdf", "2026-12-24T10:30:00");
  EXPECT_EQ(0u, dir.read("OVEN1-rte.pdf").find("%PDF-"));
  EXPECT_NE(std::string::npos, dir.read("OVEN1-rte.svg").find("<svg"));
}

}  // namespace
}  // namespace rte
