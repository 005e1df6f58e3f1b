// The thermal endurance figure for print: every element drawn, its texts
// apart and on the page, its temperature ticks round and covering the data
// and TI, in the examples and in every recorded analysis.
#include "tieval/output/endurance_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tieval/output/exports_test_support.h"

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

}  // namespace
}  // namespace tieval
