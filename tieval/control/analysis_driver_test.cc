// The analysis driver: the kind question and the loop between report and graph.
#include "tieval/control/analysis_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace tieval {
namespace {

// Runs the whole analysis against a console held in memory: a script supplies the answers and
// keys, and the tests then look at the transcript, the screen, the workspace and the files
// written. The fixture puts a fresh copy of REF.DAT into a temporary directory before each test,
// and the result files are read back from that same directory. Script lines must follow the order
// of the dialogue, which is drive, directory, file name, kind of test and then coefficients or
// keys. Failing runs are caught and compared by message, stage and hint.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(TESTDATA) + "/REF.DAT", dir_.path() / "REF.DAT");
  }
  testing_support::TempDirectory dir_;
};

// The search resumes one character after each hit, so overlapping matches would count too; for the
// texts sought here that makes no difference.
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(DriverTest, ResultLoopFollowsTheKeys) {
  const struct {
    const char* name;
    std::string keys;  // after the kind question
    int reports;
    int graphs;
  } cases[] = {
      {"Esc after the report", "\x1b\n", 1, 0},
      {"Esc after the graph", "g\n\x1b\n", 1, 1},
      {"report again after the graph", "g\nr\n\x1b\n", 2, 1},
      {"cursor-key code is no Esc", "\x00\n\x1b\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty second line leaves the directory open, which ends up as "." in c:\.\ref.dat. The x
    // is no answer to the kind question, so the n after it has to settle it.
    std::string script = "c\n\nref.dat\nx\nn\n" + c.keys + "k\n";
    platform::MemoryConsole memory(script);
    Workspace ws;
    EXPECT_TRUE(analysisDriver(ws, memory.console()));
    std::string transcript = memory.transcript();
    // The result line is printed once per showing of the report, so its count is the number of
    // reports.
    EXPECT_EQ(c.reports, count(transcript, "The result is TI (HIC): 189.4 ( 11.0)"));
    EXPECT_EQ(TestKind::nonDestructive, ws.testKind);
    EXPECT_EQ("c:\\.\\ref.dat", ws.dataFileName);
    // Newlines may be left over, but another unread character would mean that the run ended before
    // taking all its keys.
    EXPECT_EQ(std::string::npos, memory.unread().find_first_not_of('\n'));
    EXPECT_EQ(0, memory.screen().mode());
    EXPECT_NE("", dir_.read("ref.rep"));
    EXPECT_EQ(8, count(dir_.read("ref.int"), "\r\n"));
    if (c.graphs == 1 && c.reports == 1) {
      // Esc after the graph: back in text mode, the RTE lines start at the top.
      EXPECT_EQ(0u, memory.screen().rowText(2).find(
                        "The data values needed for RTE calculation have been saved in:"));
    }
  }
}

TEST_F(DriverTest, NoGraphicsModeEndsBeforeTheFileDialogue) {
  // The script holds no drive, directory or file name: a driver that went on to the dialogue would
  // run out of input instead of returning false.
  platform::MemoryConsole memory("k\n", platform::Adapter::text);
  Workspace ws;
  EXPECT_FALSE(analysisDriver(ws, memory.console()));
  EXPECT_EQ(std::string::npos, memory.transcript().find("Enter the drive"));
}

TEST_F(DriverTest, FailuresNameTheirStage) {
  platform::MemoryConsole memory("c\n\nnone.dat\nN\n");
  Workspace ws;
  const testing_support::CaughtFailure failure =
      testing_support::failureOf([&] { analysisDriver(ws, memory.console()); });
  EXPECT_EQ("File not found", failure.message);
  EXPECT_EQ("in test data loading", failure.where);
}

// The wrong answer to the kind question: a file that fails to load as the
// kind answered but loads as the other kind says so below the message.
TEST_F(DriverTest, AFileOfTheOtherKindSaysSo) {
  for (const char* name : {"destructive_refused_as_non_destructive.dat", "cut_short_in_its_first_temperature.dat"}) {
    std::filesystem::copy_file(std::string(TESTDATA) + "/" + name, dir_.path() / name);
  }
  const struct {
    const char* name;
    std::string script;
    // Empty: the question is asked and the script carries its answer. Set: the script stops after
    // the file name, and the hint expected has no "answer N" since nothing was asked.
    std::optional<TestKind> kind;  // from the command line
    std::string message, hint;
  } cases[] = {
      {"non-destructive answered Y", "c\n\nREF.DAT\ny\n", std::nullopt,
       "Bad test data: Number of specimens 10500 for ageing time 1 at temperature 1 exceeds "
       "the declared maximum 200",
       "The file reads as a non-destructive test: answer N"},
      {"destructive answered N", "c\n\ndestructive_refused_as_non_destructive.dat\nN\n", std::nullopt,
       "Bad test data: Number of known times 61 at temperature 3 exceeds the declared maximum 3",
       "The file reads as a destructive test: answer Y"},
      {"the kind from the command line", "c\n\nREF.DAT\n", TestKind::destructive,
       "Bad test data: Number of specimens 10500 for ageing time 1 at temperature 1 exceeds "
       "the declared maximum 200",
       "The file reads as a non-destructive test"},
      {"neither kind loads", "c\n\ncut_short_in_its_first_temperature.dat\nN\n", std::nullopt, "Input past end of file",
       ""},
      {"no such file", "c\n\nNONE.DAT\nY\n", std::nullopt, "File not found", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryConsole memory(c.script);
    Workspace ws;
    AnalysisRequest request;
    request.kind = c.kind;
    const testing_support::CaughtFailure failure =
        testing_support::failureOf([&] { analysisDriver(ws, memory.console(), request); });
    EXPECT_EQ(c.message, failure.message);
    EXPECT_EQ("in test data loading", failure.where);
    // An empty expected hint is a check too: when neither kind loads, or the file is missing,
    // nothing may be suggested.
    EXPECT_EQ(c.hint, failure.hint);
  }
}

// Too few temperatures or known times end the statistics on arithmetic; the
// counts that caused it are said below the message. Other failures there get
// no such line.
TEST_F(DriverTest, TooFewTemperaturesOrKnownTimesSaySo) {
  for (const char* name : {"two_temperatures.dat", "one_known_time_at_180.dat", "no_known_time_at_180.dat",
                           "equal_times_at_160.dat"}) {
    std::filesystem::copy_file(std::string(TESTDATA) + "/" + name, dir_.path() / name);
  }
  // After the kind come the four coefficients of an incomplete group. The last case reuses the
  // file with two temperatures but stops after 0.1, so the run fails for want of input in group
  // statistics and the count of temperatures must not be blamed.
  const struct {
    const char* name;
    std::string script;
    std::string message, where, hint;
  } cases[] = {
      {"two temperatures", "c\n\ntwo_temperatures.dat\nN\n0.1\n0.05\n0.8\n1.2\n", "Division by zero",
       "in regression analysis", "An analysis needs at least 3 test temperatures; the file has 2"},
      {"one known time", "c\n\none_known_time_at_180.dat\nN\n0.1\n0.05\n0.8\n1.2\n", "Division by zero",
       "in group statistics",
       "An analysis needs at least 2 known times at each temperature; temperature 180 has 1"},
      {"no known time", "c\n\nno_known_time_at_180.dat\nN\n0.1\n0.05\n0.8\n1.2\n",
       "Illegal function call", "in regression analysis",
       "An analysis needs at least 2 known times at each temperature; temperature 180 has 0"},
      {"a group without scatter", "c\n\nequal_times_at_160.dat\nN\n", "Illegal function call",
       "in regression analysis", ""},
      {"the script ends at a coefficient", "c\n\ntwo_temperatures.dat\nN\n0.1\n", "Input past end of file",
       "in group statistics", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryConsole memory(c.script);
    Workspace ws;
    const testing_support::CaughtFailure failure =
        testing_support::failureOf([&] { analysisDriver(ws, memory.console()); });
    EXPECT_EQ(c.message, failure.message);
    // The message alone does not tell the cases apart: "Division by zero" arises in regression
    // analysis for two temperatures and in group statistics for one known time.
    EXPECT_EQ(c.where, failure.where);
    EXPECT_EQ(c.hint, failure.hint);
  }
}

}  // namespace
}  // namespace tieval
