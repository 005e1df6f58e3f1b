// The result report: its lines for each outcome and combination of flags, on
// the screen and in the report file, the same on every showing.
#include "tieval/output/result_report.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"
#include "tieval/statistics/result_outcome.h"

namespace tieval {
namespace {

using F = ResultFlag;

// The results of the reference data (three temperatures, fifteen times).
Workspace referenceResults() {
  Workspace ws;
  // The report file's name comes from this one, REF.DAT giving the REF.rep that the tests read
  // back through their temporary directory; each test therefore makes that directory before it
  // shows a report.
  ws.dataFileName = "c:\\.\\REF.DAT";
  ws.testKind = TestKind::nonDestructive;
  // The figures carry more decimals than the report prints, so the expected lines check rounding
  // too: 189.3937 becomes 189.4 and 10.9897 becomes 11.0.
  ws.temperatureIndex = 189.3937;
  ws.halvingInterval = 10.9897;
  ws.tiLowerLimit = 187.0801;
  ws.chiSquared = 0.418136;
  ws.chiSquaredDf = 2;
  ws.linearityF = 0.962298;
  ws.linearityDfNum = 1;
  ws.linearityDfDen = 12;
  // A hair above 200, as a converted temperature may be; the report must still print a plain 200.
  ws.lowestTemperature = 200.0000000001;
  ws.longestMeanTime = 9995.84;
  // Fills ws.outcome from the figures and flags as they stand now. A test that raises a flag or
  // changes a figure afterwards has to decide again, or the report states the old outcome.
  decideOutcome(ws);
  return ws;
}

// Joins the lines as the report file holds them, each ended by CR LF; an empty string stands for
// an empty line.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST(ResultReport, ReferenceDataGiveThePlainResult) {
  testing_support::TempDirectory dir;
  Workspace ws = referenceResults();
  platform::MemoryConsole memory("");
  resultReport(ws, memory.console());
  // With no flag raised there is neither an adjustment nor a warning line, and the last empty
  // string is the report's closing empty line.
  std::string expected = crlf({"The result is TI (HIC): 189.4 ( 11.0)", "",
                               "Lower 95% confidence limit of TI 187.1",
                               "Chi-Squared (DF)   0.4181 (   2)", "F (nn, nd)   0.962 ( 1,  12)",
                               "Lowest ageing temperature 200: longest mean time to endpoint    9996",
                               ""});
  EXPECT_EQ(expected, dir.read("REF.rep"));
  // The first line is 37 characters long; the cut drops whatever fills the rest of the screen row.
  EXPECT_EQ("The result is TI (HIC): 189.4 ( 11.0)", memory.screen().rowText(1).substr(0, 37));
}

TEST(ResultReport, FlagsChooseTheResultFormAndTheWarnings) {
  // Some flags show only in the first line: a TI far below the ageing temperatures or short times
  // give the TIg form without a warning of their own. Non-linearity alone does the reverse,
  // keeping the plain form and adding a warning.
  const struct {
    const char* name;
    std::vector<ResultFlag> flags;
    std::string firstLine;
    std::vector<std::string> extraLines;  // lines 7 to 10, before the final empty line
  } cases[] = {
      {"high dispersion alone adjusts TI", {F::highDispersion},
       "The result is TI (HIC): 193.7 ( 11.0)",
       {"High dispersion: TI adjusted from 189.4 to 193.7"}},
      {"high dispersion with non-linearity", {F::highDispersion, F::departsFromLinearity},
       "The result is TIg = 189.4, HICg =  11.0",
       {"Significant departure from linearity"}},
      {"excessive dispersion", {F::excessiveDispersion},
       "The result is TIg = 189.4, HICg =  11.0",
       {"Excessive data dispersion"}},
      {"TI far below the lowest temperature", {F::tiFarBelowAgeing},
       "The result is TIg = 189.4, HICg =  11.0", {}},
      {"short times", {F::shortLongestMeanTime},
       "The result is TIg = 189.4, HICg =  11.0", {}},
      {"non-linearity alone", {F::departsFromLinearity},
       "The result is TI (HIC): 189.4 ( 11.0)",
       {"Significant departure from linearity"}},
      {"extrapolation with excessive dispersion", {F::extrapolated, F::excessiveDispersion},
       "The result is TIg = 189.4, HICg =  11.0",
       {"Excessive data dispersion", ""}},
      {"extrapolation and selection F", {F::extrapolated, F::selectionDepartsAt95},
       "The result is TIg = 189.4, HICg =  11.0", {}},
      {"table F exceeded", {F::selectionDepartsAt995},
       "The result is TIg = 189.4, HICg =  11.0", {}},
      {"extrapolation alone", {F::extrapolated},
       "The result is TI (HIC): 189.4 ( 11.0)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDirectory dir;
    // A fresh workspace and directory for each case, so that no flag or file carries over from the
    // one before.
    Workspace ws = referenceResults();
    for (ResultFlag f : c.flags) raiseFlag(ws, f);
    // referenceResults decided the outcome without flags, so it is decided again now that they are
    // raised; high dispersion alone then moves the stated TI from 189.4 to 193.7.
    decideOutcome(ws);
    platform::MemoryConsole memory("");
    resultReport(ws, memory.console());
    std::string expected = c.firstLine + "\r\n\r\n" +
                           crlf({"Lower 95% confidence limit of TI 187.1",
                                 "Chi-Squared (DF)   0.4181 (   2)", "F (nn, nd)   0.962 ( 1,  12)",
                                 "Lowest ageing temperature 200: longest mean time to endpoint    9996"});
    for (const std::string& line : c.extraLines) expected += line + "\r\n";
    // The closing empty line comes after the extra lines. For extrapolation with excessive
    // dispersion the extra lines already end in an empty one, so two are expected.
    expected += "\r\n";
    EXPECT_EQ(expected, dir.read("REF.rep"));
  }
}

TEST(ResultReport, SecondShowingRewritesTheSameFileAndScreen) {
  // One flag adjusts the TI and the other qualifies the result. With the first, a second showing
  // that adjusted again would no longer state 193.7.
  for (ResultFlag f : {F::highDispersion, F::tiFarBelowAgeing}) {
    SCOPED_TRACE(static_cast<int>(f));
    testing_support::TempDirectory dir;
    Workspace ws = referenceResults();
    raiseFlag(ws, f);
    decideOutcome(ws);
    platform::MemoryConsole memory("");
    resultReport(ws, memory.console());
    const std::string first = dir.read("REF.rep");
    const std::string firstRow = memory.screen().rowText(1);
    // Spoils the file between the showings, so that the comparison below passes only if the second
    // one really wrote it again.
    dir.write("REF.rep", "stale");
    resultReport(ws, memory.console());
    EXPECT_EQ(first, dir.read("REF.rep"));
    EXPECT_EQ(firstRow, memory.screen().rowText(1));
  }
}

// An adjusted TI beyond a double cannot be stated: "Overflow" in the report,
// before anything of it is shown.
TEST(ResultReport, AnInfiniteTIIsOverflow) {
  testing_support::TempDirectory dir;
  Workspace ws = referenceResults();
  // Both values are finite, just under the largest double of about 1.8e308, but the TI adjusted
  // from them for high dispersion goes beyond it and becomes infinite.
  ws.halvingInterval = 1.7e308;
  ws.tiLowerLimit = 1.7e308;
  raiseFlag(ws, F::highDispersion);
  decideOutcome(ws);
  platform::MemoryConsole memory("");
  // Deciding the outcome passes without failure; it is showing it that fails. The stated TI stands
  // in the first line, so the transcript is still empty.
  EXPECT_EQ("Overflow", testing_support::failureOf([&] { resultReport(ws, memory.console()); }));
  EXPECT_EQ("", memory.transcript());
}

// The report states what the outcome says, whatever the flags say.
TEST(ResultReport, StatesTheDecidedOutcome) {
  testing_support::TempDirectory dir;
  Workspace ws = referenceResults();
  // Set by hand with no flag raised and without decideOutcome, so the text can only come from the
  // outcome. The stated 201.25 lies exactly halfway and is expected to round up to 201.3.
  ws.outcome = {.qualified = true, .tiAdjusted = true, .statedTI = 201.25};
  platform::MemoryConsole memory("");
  resultReport(ws, memory.console());
  const std::string report = dir.read("REF.rep");
  // Position 0 means that the report begins with this line, not merely that it contains it.
  EXPECT_EQ(0u, report.find("The result is TIg = 201.3, HICg =  11.0\r\n"));
  EXPECT_NE(std::string::npos, report.find("High dispersion: TI adjusted from 189.4 to 201.3\r\n"));
  // Showing a qualified outcome must not raise the flag for it in the workspace.
  EXPECT_EQ(flagFalse, flagOf(ws, F::qualifiedResult));
}

TEST(ResultReport, DestructiveSectionListsSelectedTimesAscendingAndLinearityTests) {
  testing_support::TempDirectory dir;
  Workspace ws = referenceResults();
  ws.testKind = TestKind::destructive;
  ws.groupCount = 2;
  ws.temperatureC.redim(2);
  ws.ageingTimeCount.redim(2);
  // Sized for the longer row: the second temperature has three times and leaves its fourth place
  // unused.
  ws.ageTime.redim(2, 4);
  ws.selectionRecord.redim(2);
  ws.temperatureC(1) = 180;
  ws.temperatureC(2) = 200;
  ws.ageingTimeCount(1) = 4;
  ws.ageingTimeCount(2) = 3;
  // The leading 0 only fills index 0, so that j counts the times from 1. They are out of order on
  // purpose of the check: 2000, 500, 4000, 1000.
  for (int j = 1; j <= 4; ++j) ws.ageTime.set(1, j, std::vector<double>{0, 2000, 500, 4000, 1000}[j]);
  for (int j = 1; j <= 3; ++j) ws.ageTime.set(2, j, std::vector<double>{0, 100, 200, 400}[j]);
  // Starts at rank 2 and takes three groups, so the shortest time, 500, must be missing from the
  // printed line. The last value, 0.25, is the extrapolation and prints as 0.2500.
  ws.selectionRecord(1) = {2, 3, 1.23456, 1, 20, 8.5, 0.25};
  // An extrapolation of 0 must leave its text out and simply end the line.
  ws.selectionRecord(2) = {1, 3, 0.5, 1, 15, 9.1, 0};
  // As the reduction leaves them: ascending ageing time.
  ws.selectionOrder.redim(2);
  // Ranks 1 to 4 point to times 2, 4, 1 and 3, that is 500, 1000, 2000 and 4000; ranks 2 to 4 give
  // the expected 1000, 2000, 4000.
  ws.selectionOrder(1) = {0, 2, 4, 1, 3};
  ws.selectionOrder(2) = {0, 1, 2, 3};
  platform::MemoryConsole memory("");
  resultReport(ws, memory.console());
  std::string report = dir.read("REF.rep");
  // Cuts away the general result lines; the rest is compared to the very end, so nothing may
  // follow the last linearity test.
  std::string section = report.substr(report.find("Selected"));
  EXPECT_EQ(crlf({"Selected ageing times",
                  "Temperature  180             1000  2000  4000 ",
                  "Temperature  200             100  200  400 ", "", "Linearity tests",
                  "Temperature  180, F (nn,nd)   1.235 ( 1,  20)Extrapolation  0.2500",
                  "Temperature  200, F (nn,nd)   0.500 ( 1,  15)"}),
            section);
}

}  // namespace
}  // namespace tieval
