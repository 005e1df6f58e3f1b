// The thermal endurance figure for print: every element drawn, its texts
// apart and on the page, its temperature ticks round and covering the data
// and TI, in the examples and in every recorded analysis.
#include "tieval/output/endurance_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/exports/exports_test_support.h"
#include "tieval/output/result_report.h"

namespace tieval {
namespace {

const PageBox frame{18, 14, enduranceFigureSize.width - 36, enduranceFigureSize.height - 24};

TEST_F(ExportsTest, TheFigureShowsEveryElementWithTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&referenceRun, &incompleteRun, &destructiveRun}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    TextRecorder figure;
    drawEnduranceFigure(figure, ws, frame, figureInfo);
    expectApartAndOnThePage(figure, enduranceFigureSize);
    for (const char* part : {"Thermal endurance graph: REF.DAT", "2026-12-24", "Regression line",
                             "Lower 95 % confidence limit", "Time to end point of a specimen",
                             "Mean of ln(time)", "TI = ", "HIC = ", "Ageing temperature θ in °C",
                             "Time to end point in hours", "Maximum-likelihood fit (cross-check)"}) {
      EXPECT_TRUE(drawn(figure, part)) << part;
    }
  }
}

TEST_F(ExportsTest, TemperatureTicksAreRoundAndCoverDataAndTI) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&referenceRun, &incompleteRun, &destructiveRun}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    TextRecorder page;
    EnduranceAxes axes = enduranceAxes(page, ws, {0, 0, 446, 316});
    const std::vector<double>& t = axes.temperatureTicks;
    ASSERT_GE(t.size(), 4u);
    EXPECT_LE(t.size(), 14u);
    const double step = t[1] - t[0];
    for (std::size_t n = 0; n < t.size(); ++n) {
      EXPECT_EQ(0, std::fmod(t[n], step)) << t[n];
      if (n > 0) {
        EXPECT_DOUBLE_EQ(step, t[n] - t[n - 1]);
      }
    }
    EXPECT_TRUE(step == 5 || step == 10 || step == 20 || step == 25 || step == 50) << step;
    for (long i = 1; i <= ws.groupCount; ++i) {
      EXPECT_LE(t.front(), ws.temperatureC(i));
      EXPECT_GE(t.back(), ws.temperatureC(i));
    }
    EXPECT_LE(t.front(), ws.temperatureIndex);
    EXPECT_GE(t.back(), ws.temperatureIndex + ws.halvingInterval);
    EXPECT_LE(axes.firstDecade, 1);  // 10 h
    EXPECT_GE(axes.lastDecade, 5);   // 100000 h
  }
}

// Every recorded analysis that reaches its report (tests/golden/cases): the
// figure's texts apart and on the page, the temperature ticks round and
// covering the data and a TI among them.
TEST(EnduranceFigure, RecordedAnalysesKeepTheirTextsApartAndTheirTicksRound) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  forEachRecordedAnalysis([](const Workspace& ws) {
    TextRecorder figure;
    drawEnduranceFigure(figure, ws, frame, figureInfo);
    expectApartAndOnThePage(figure, enduranceFigureSize);
    const std::vector<double> t = enduranceAxes(figure, ws, frame).temperatureTicks;
    ASSERT_GE(t.size(), 2u);
    const double step = t[1] - t[0];
    EXPECT_EQ(0, std::fmod(t.front(), step)) << t.front();
    for (long i = 1; i <= ws.groupCount; ++i) {
      EXPECT_LE(t.front(), ws.temperatureC(i));
      EXPECT_GE(t.back(), ws.temperatureC(i));
    }
    if (ws.temperatureIndex > -200 && ws.temperatureIndex < 1000) {
      EXPECT_LE(t.front(), ws.temperatureIndex);
      EXPECT_GE(t.back(), ws.temperatureIndex);
    }
  });
}

// The result as the report's first line states it, in the figure's words:
// "The result is TIg = 153.3 , HICg = 10.2" -> "TIg = 153.3 °C", "HICg = 10.2 K";
// "TI (HIC): 183.4 ( 11.2)" with TI adjusted -> "TI = 183.4 °C, adjusted for dispersion".
// The report's number without the mark of a value wider than its field:
// "%-273.1" -> "-273.1".
std::string plainNumber(std::string text) { return text.rfind('%', 0) == 0 ? text.substr(1) : text; }

bool reportSays(const Workspace& ws, const std::string& part) {
  for (const std::string& line : resultReportLines(ws)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

struct Stated {
  std::string ti, hic;
};
Stated reportedResult(const Workspace& ws) {
  const std::string line = resultReportLines(ws).at(0);
  std::smatch m;
  if (std::regex_search(line, m, std::regex(R"(TIg = +(\S+) *, HICg = +(\S+))"))) {
    return {"TIg = " + plainNumber(m.str(1)) + " °C", "HICg = " + plainNumber(m.str(2)) + " K"};
  }
  EXPECT_TRUE(std::regex_search(line, m, std::regex(R"(TI \(HIC\): +(\S+) +\( *(\S+)\))"))) << line;
  const bool adjusted = reportSays(ws, "High dispersion: TI adjusted from");
  return {"TI = " + plainNumber(m.str(1)) + " °C" + (adjusted ? ", adjusted for dispersion" : ""),
          "HIC = " + plainNumber(m.str(2)) + " K"};
}

// Every TI and HIC the figure names is the stated result with its qualifier:
// a text naming TI or HIC with a value begins with the stated one.
void expectTheStatedResult(const Workspace& ws) {
  const Stated stated = reportedResult(ws);
  TextRecorder figure;
  drawEnduranceFigure(figure, ws, frame, figureInfo);
  EXPECT_TRUE(drawn(figure, stated.ti)) << stated.ti;
  const std::regex naming(R"((^|[^_])(TIg?|HICg?) = )");
  for (const auto& p : figure.placed) {
    std::smatch m;
    if (!std::regex_search(p.text, m, naming)) continue;
    const std::string named = p.text.substr(static_cast<std::size_t>(m.position(2)));
    const bool isTI = m.str(2).rfind("TI", 0) == 0;
    const std::string& expected = isTI ? stated.ti : stated.hic;
    EXPECT_EQ(expected, named.substr(0, expected.size())) << p.text;
  }
}

TEST_F(ExportsTest, TheFigureStatesTheResultAsTheReportDoes) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  std::filesystem::copy_file(std::string(TESTDATA) + "/adjusted_ti.dat", dir_.path() / "ADJUSTED.DAT");
  Workspace adjusted = analyse({"ADJUSTED.DAT", "N\n\x1b\nk\n"});
  ASSERT_TRUE(adjusted.outcome.tiAdjusted);
  expectTheStatedResult(adjusted);
  TextRecorder figure;
  drawEnduranceFigure(figure, adjusted, frame, figureInfo);
  EXPECT_TRUE(drawn(figure, "Regression line at 20 000 h: " + figures::fixedNumber(adjusted.temperatureIndex, 1)));
  expectTheStatedResult(run(referenceRun));
}

// Every recorded analysis, qualified results among them.
TEST(EnduranceFigure, RecordedAnalysesStateTheResultAsTheReportDoes) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  int qualified = 0;
  forEachRecordedAnalysis([&qualified](const Workspace& ws) {
    qualified += ws.outcome.qualified ? 1 : 0;
    expectTheStatedResult(ws);
  });
  EXPECT_GT(qualified, 0);
}

}  // namespace
}  // namespace tieval
