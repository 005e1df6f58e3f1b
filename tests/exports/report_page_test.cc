// The report for print: every report line and the lines to sign, its texts
// apart and on the page, in the examples and in every recorded analysis;
// what decided the result; a long report continued on a second page with no
// text under 8 points.
#include "tieval/output/report_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/exports/exports_test_support.h"
#include "tieval/output/result_report.h"

namespace tieval {
namespace {

// Every page of the report, its texts recorded.
std::vector<TextRecorder> reportPages(const Workspace& ws, const ExportInfo& info) {
  const ReportLayout layout = reportLayout(ws, info);
  std::vector<TextRecorder> pages(static_cast<std::size_t>(reportPageCount(layout)));
  for (std::size_t n = 0; n < pages.size(); ++n) drawReportPage(pages[n], layout, static_cast<int>(n + 1));
  return pages;
}

bool drawnOnAny(const std::vector<TextRecorder>& pages, const std::string& part) {
  for (const TextRecorder& page : pages) {
    if (drawn(page, part)) return true;
  }
  return false;
}

void expectReadable(const std::vector<TextRecorder>& pages) {
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    expectApartAndOnThePage(pages[n], reportPageSize);
    for (const auto& p : pages[n].placed) EXPECT_GE(p.size, 8) << p.text;
    EXPECT_TRUE(drawn(pages[n], "page " + std::to_string(n + 1) + " of " + std::to_string(pages.size())));
    EXPECT_TRUE(drawn(pages[n], "Thermal endurance evaluation"));
  }
}

TEST_F(ExportsTest, TheReportPageShowsEveryLineWithTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&referenceRun, &incompleteRun, &destructiveRun}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    const std::vector<TextRecorder> pages = reportPages(ws, figureInfo);
    expectReadable(pages);
    for (const std::string& line : resultReportLines(ws)) {
      if (!line.empty()) {
        EXPECT_TRUE(drawnOnAny(pages, line)) << line;
      }
    }
    EXPECT_TRUE(drawn(pages.back(), "Signature"));
    EXPECT_TRUE(drawnOnAny(pages, "Cross-check, not the standard's procedure"));
    EXPECT_TRUE(drawnOnAny(pages, "TI_ML = "));
  }
}

// The end point, each selection's F test with its table value and where that
// came from, the coefficients typed for an incomplete group, and the data
// file's size and digest.
TEST_F(ExportsTest, TheReportShowsWhatDecidedTheResult) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  ExportInfo info = figureInfo;
  info.dataFileSize = 987;
  info.dataSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  info.description = common::TestDescription{.propertyUnit = "MPa", .endPoint = "50 % of the initial value"};
  const struct {
    const ExampleRun* example;
    std::vector<std::string> shown;
  } cases[] = {
      {&destructiveRun,
       {"End point: property value 30 MPa, 50 % of the initial value.", "Linearity of the groups chosen",
        "F 99.5 % used", "7.51", "7.7", "typed"}},
      {&incompleteRun, {"Coefficients of the incomplete groups", "alpha", "epsilon", "0.05", "1.2", "typed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example->file);
    Workspace ws = run(*c.example);
    const std::vector<TextRecorder> pages = reportPages(ws, info);
    std::vector<std::string> shown = c.shown;
    shown.push_back("987 bytes");
    shown.push_back("SHA-256 of the data file: " + info.dataSha256);
    shown.push_back("tieval 1.0.0");
    for (const std::string& part : shown) EXPECT_TRUE(drawnOnAny(pages, part)) << part;
  }
}

TEST_F(ExportsTest, TheReportHeadingShowsTheTestDescription) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  Workspace ws = run(referenceRun);
  ExportInfo info = figureInfo;
  EXPECT_FALSE(drawnOnAny(reportPages(ws, info), "Material:"));
  info.description = common::TestDescription{.materialName = "Polyester film", .materialGrade = "PET-2",
                                             .laboratory = "Lab 3", .operatorName = "J. Smith"};
  const std::vector<TextRecorder> pages = reportPages(ws, info);
  for (const char* part : {"Material: Polyester film PET-2", "Laboratory: Lab 3", "Operator: J. Smith",
                           "Thermal endurance graph: Polyester film PET-2 (REF.DAT)"}) {
    EXPECT_TRUE(drawnOnAny(pages, part)) << part;
  }
  expectReadable(pages);
}

// Eight temperatures of a destructive test: two pages, the heading on both,
// the cross-check whole, nothing under 8 points.
TEST_F(ExportsTest, ALongReportContinuesOnASecondPage) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  std::filesystem::copy_file(std::string(TESTDATA) + "/eight_temperatures.dat", dir_.path() / "EIGHT.DAT");
  std::string script = "Y\n";
  for (int i = 0; i < 8; ++i) script += "1\n5\n6.55\nY\n";
  script += "\x1b\nk\n";
  const std::string scriptText = script;
  Workspace ws = analyse({"EIGHT.DAT", scriptText.c_str()});
  const std::vector<TextRecorder> pages = reportPages(ws, figureInfo);
  ASSERT_EQ(2u, pages.size());
  expectReadable(pages);
  for (const std::string& line : resultReportLines(ws)) {
    if (!line.empty()) {
      EXPECT_TRUE(drawnOnAny(pages, line)) << line;
    }
  }
  EXPECT_TRUE(drawnOnAny(pages, "TI_ML = "));
  EXPECT_TRUE(drawnOnAny(pages, "Lower 95 % limit of TI_ML: "));
  EXPECT_FALSE(drawnOnAny(pages, "does not fit"));
  EXPECT_TRUE(drawn(pages.back(), "Signature"));
  EXPECT_FALSE(drawn(pages.front(), "Signature"));
}

// Every recorded analysis that reaches its report (tests/golden/cases): the
// pages' texts apart, on the page and readable.
TEST(ReportPage, RecordedAnalysesKeepTheirTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  forEachRecordedAnalysis([](const Workspace& ws) { expectReadable(reportPages(ws, figureInfo)); });
}

}  // namespace
}  // namespace tieval
