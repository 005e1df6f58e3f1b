// The report: its lines for the worked example, the warnings, and the same
// text on the screen and in NAME.rte.
#include "rte/rte_report.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"
#include "rte/rte_fixtures.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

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
  EXPECT_EQ(workedReport, dir.read("OVEN1.rte"));
  std::string screenText;
  for (int row = 1; row <= 11; ++row) {
    std::string text = memory.screen().rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    screenText += text + "\r\n";
  }
  EXPECT_EQ(workedReport, screenText);
  rteReport(run, memory.console());  // written anew on every showing, the same
  EXPECT_EQ(workedReport, dir.read("OVEN1.rte"));
}

TEST(RteReport, AWarningLineForEachFactorAboveFour) {
  const char* const referenceWarning =
      "The reference line is extrapolated more than 4 times its longest mean time\r\n";
  const char* const candidateWarning =
      "The candidate line is extrapolated more than 4 times its longest mean time\r\n";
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
    run.result.referenceFarExtrapolated = c.reference;
    run.result.candidateFarExtrapolated = c.candidate;
    testing_support::TempDirectory dir;
    platform::MemoryConsole memory("");
    rteReport(run, memory.console());
    const std::string report = dir.read("OVEN1.rte");
    const std::string factors = "candidate  2.525\r\n";
    EXPECT_EQ(c.tail, report.substr(report.find(factors) + factors.size()));
  }
}

}  // namespace
}  // namespace rte
