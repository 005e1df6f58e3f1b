// The report: its lines for the worked example, the warnings, and the same
// text on the screen and in NAME.rte.
#include "rte/rte_report.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"
#include "rte/rte_fixtures.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

// Checks the report's text byte for byte, spaces and line ends included. Each test takes the run
// of the worked example, changes at most a few of its fields, lets the report be written into a
// temporary directory and reads OVEN1-vs-REF.rte back. Nothing is recalculated after a change, so
// a test can set a result that the run's data would not give.
const char* const workedReport =
    "Reference material: c:\\.\\REF.int\r\n"
    "Candidate material: c:\\.\\OVEN1.int\r\n"
    "ATE of the reference material 180.0\r\n"
    "\r\n"
    "Correlation time (h)   37146.39\r\n"
    "RTE 164.757\r\n"
    "Lower 95% confidence limit of RTE 161.790\r\n"
    "Student's t (DF)   1.695519 (  31)\r\n"
    "HIC at the correlation time: reference  10.543, candidate  11.412\r\n"
    "Extrapolation factors: reference  3.716, candidate  2.525\r\n"
    "\r\n";

TEST(RteReport, WorkedExampleOnTheScreenAndInTheFile) {
  RteRun run = workedExample();
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory("");
  rteReport(run, memory.console());
  EXPECT_EQ(workedReport, dir.read("OVEN1-vs-REF.rte"));
  std::string screenText;
  // The 11 rows are the report's 11 lines, the two empty ones among them; a line more or less in
  // the report needs this bound changed too.
  for (int row = 1; row <= 11; ++row) {
    std::string text = memory.screen().rowText(row);
    // Drops the blanks that fill a row up. In a row of blanks only, find_last_not_of gives npos,
    // and npos + 1 is 0, so the whole row is erased and an empty line is left.
    text.erase(text.find_last_not_of(' ') + 1);
    screenText += text + "\r\n";
  }
  EXPECT_EQ(workedReport, screenText);
  rteReport(run, memory.console());  // written anew on every showing, the same
  EXPECT_EQ(workedReport, dir.read("OVEN1-vs-REF.rte"));
}

TEST(RteReport, AWarningLineForEachFactorAboveFour) {
  const char* const referenceWarning =
      "The reference line is extrapolated more than 4 times its longest mean time\r\n";
  const char* const candidateWarning =
      "The candidate line is extrapolated more than 4 times its longest mean time\r\n";
  // The tail is all that follows the line of the factors: the warnings, the reference's before the
  // candidate's, and the empty line that ends every report.
  const struct {
    bool reference, candidate;
    std::string tail;
  } cases[] = {
      {false, false, "\r\n"},
      {true, false, std::string(referenceWarning) + "\r\n"},
      {false, true, std::string(candidateWarning) + "\r\n"},
      {true, true, std::string(referenceWarning) + candidateWarning + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    RteRun run = workedExample();
    // Only the flags are set. The factors stay at 3.716 and 2.525, both below 4, so the case shows
    // that the warnings follow the flags and not the printed numbers.
    run.result.referenceFarExtrapolated = c.reference;
    run.result.candidateFarExtrapolated = c.candidate;
    testing_support::TempDirectory dir;
    platform::MemoryConsole memory("");
    rteReport(run, memory.console());
    const std::string report = dir.read("OVEN1-vs-REF.rte");
    // The end of the last result line, where the tail begins. It holds the worked example's own
    // factor and must change with it.
    const std::string factors = "candidate  2.525\r\n";
    EXPECT_EQ(c.tail, report.substr(report.find(factors) + factors.size()));
  }
}

// A field as wide as its value needs, where the worked example's layout is
// too narrow: no value is ever shown as an overflow.
TEST(RteReport, FieldsAsWideAsTheirValuesNeed) {
  // Each case sets a value that tests the width of its field. 9999999.994 rounds to 9999999.99 and
  // keeps the seven places; 99999999.996 rounds up to 100000000.00 and needs nine. A minus sign
  // takes a place too, so -2731.5 grows from three places to five. 1.9713244174418e73 has 74
  // digits, more than the widest field of 65, and appears in its plain form.
  const struct {
    const char* name;
    void (*change)(RteRun&);
    // Ends with the line end, so that nothing may follow the last value unnoticed.
    const char* line;
  } cases[] = {
      {"degrees of freedom above 32767",
       [](RteRun& run) {
         // Five digits in a field of four: the field grows by one and gives "(61208)", where the
         // worked example has "(  31)".
         run.result.degreesOfFreedom = 61208;
         run.result.studentT = 1.644879;
       },
       "Student's t (DF)   1.644879 (61208)\r\n"},
      {"the most degrees of freedom", [](RteRun& run) { run.result.degreesOfFreedom = 65530; },
       "Student's t (DF)   1.695519 (65530)\r\n"},
      {"degrees of freedom of four places", [](RteRun& run) { run.result.degreesOfFreedom = 9999; },
       "Student's t (DF)   1.695519 (9999)\r\n"},
      {"a correlation time of an ATE of 0",
       [](RteRun& run) { run.result.correlationTime = 19713244174418.25; },
       "Correlation time (h) 19713244174418.25\r\n"},
      {"a correlation time beyond any field",
       [](RteRun& run) { run.result.correlationTime = 1.9713244174418e73; },
       "Correlation time (h) 1.9713244174418D+73\r\n"},
      {"a correlation time of eight places",
       [](RteRun& run) { run.result.correlationTime = 99999999.996; },
       "Correlation time (h) 100000000.00\r\n"},
      {"a correlation time that fits", [](RteRun& run) { run.result.correlationTime = 9999999.994; },
       "Correlation time (h) 9999999.99\r\n"},
      {"extrapolation factors of an ATE of 0",
       [](RteRun& run) {
         // Ten digits in a field of two places; only the part in front of the point grows, and the
         // three decimals stay.
         run.result.referenceExtrapolation = 1972164521.5;
         run.result.candidateExtrapolation = 1340103338.25;
       },
       "Extrapolation factors: reference 1972164521.500, candidate 1340103338.250\r\n"},
      {"an RTE far below zero", [](RteRun& run) { run.result.relativeEndurance = -2731.5; },
       "RTE -2731.500\r\n"},
      {"a lower limit of four places", [](RteRun& run) { run.result.lowerLimit = 1000; },
       "Lower 95% confidence limit of RTE 1000.000\r\n"},
      {"a negative halving interval", [](RteRun& run) { run.result.candidateHalvingInterval = -1234.5; },
       "HIC at the correlation time: reference  10.543, candidate -1234.500\r\n"},
      {"an ATE of four places", [](RteRun& run) { run.ate = -1000; },
       "ATE of the reference material -1000.0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RteRun run = workedExample();
    c.change(run);
    testing_support::TempDirectory dir;
    // The file alone is enough here, since the screen gets its lines from the same writeRteReport.
    writeReportFile(run);
    const std::string report = dir.read("OVEN1-vs-REF.rte");
    EXPECT_NE(std::string::npos, report.find(c.line)) << report;
    // A copy, so that a failure still prints the report as it was written.
    std::string fields = report;
    fields.erase(fields.find("95%"), 3);  // the one % of the labels
    // A number too wide for its template is marked with a %, the sign that fitted looks for before
    // it tries a wider field. None may be left anywhere in the report, not only in the line under
    // test.
    EXPECT_EQ(std::string::npos, fields.find('%')) << report;
  }
}

}  // namespace
}  // namespace rte
