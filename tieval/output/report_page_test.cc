// The one-page report for print: every report line and the lines to sign,
// its texts apart and on the page, in the examples and in every recorded
// analysis.
#include "tieval/output/report_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tieval/output/exports_test_support.h"
#include "tieval/output/result_report.h"

namespace tieval {
namespace {

TEST_F(ExportsTest, TheReportPageShowsEveryLineWithTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&referenceRun, &incompleteRun, &destructiveRun}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    TextRecorder report;
    drawReportPage(report, ws, figureInfo);
    expectApartAndOnThePage(report, reportPageSize);
    for (const std::string& line : resultReportLines(ws)) {
      if (!line.empty()) {
        EXPECT_TRUE(drawn(report, line)) << line;
      }
    }
    EXPECT_TRUE(drawn(report, "Signature"));
    EXPECT_TRUE(drawn(report, "Cross-check, not the standard's procedure"));
    EXPECT_TRUE(drawn(report, "TI_ML = "));
  }
}

// Every recorded analysis that reaches its report (tests/golden/cases): the
// page's texts apart and on the page.
TEST(ReportPage, RecordedAnalysesKeepTheirTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  forEachRecordedAnalysis([](const Workspace& ws) {
    TextRecorder report;
    drawReportPage(report, ws, figureInfo);
    expectApartAndOnThePage(report, reportPageSize);
  });
}

}  // namespace
}  // namespace tieval
