// The dialogue and the batch run: prompts, the default extension, the keys
// between report and graph, the files written, and where failures happen.
#include "rte/rte_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/memory_text.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

// The search goes on one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Gives each test its own directory with two good files and one whose slope is zero, along with
// files that already bear output names.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"REF.int", "OVEN1.int", "zero_slope.int"}) {
      std::filesystem::copy_file(std::string(TESTDATA) + "/" + name, dir_.path() / name);
    }
    // RTE data files under the name of a report.
    std::filesystem::copy_file(std::string(TESTDATA) + "/OVEN1.int", dir_.path() / "SAVED.rte");
    // This name and the next are those of the report and the JSON export for OVEN1 against REF. A
    // successful run has to replace them, and a refused one must leave them untouched.
    std::filesystem::copy_file(std::string(TESTDATA) + "/REF.int", dir_.path() / "OVEN1-vs-REF.rte");
    std::filesystem::copy_file(std::string(TESTDATA) + "/REF.int", dir_.path() / "OVEN1-vs-REF-rte.json");
  }
  testing_support::TempDirectory dir_;
};

// The start of the transcript, prompts and echoed answers together. The reference is typed without
// its extension and the candidate with it, so both ways are covered.
const char* const dialogue =
    "RTE data file of the reference material\n"
    "Enter the drive letter for your data c\n"
    "Enter the directory name \n"
    "Enter the file name REF\n"
    "RTE data file of the candidate material\n"
    "Enter the drive letter for your data c\n"
    "Enter the directory name \n"
    "Enter the file name OVEN1.int\n"
    "Enter the ATE of the reference material 180\n";

TEST_F(DriverTest, DialogueThenReportAndGraphUntilEsc) {
  const struct {
    const char* name;
    // A std::string because the cursor-key case begins with a zero byte, where a C string would
    // end; its length of 4 is therefore given. That key leads on to the graph, and the Esc after
    // it ends the loop.
    std::string keys;  // after the ATE
    int reports;
    int graphs;
  } cases[] = {
      {"Esc after the report", "\x1b\n", 1, 0},
      {"Esc after the graph", "g\n\x1b\n", 1, 1},
      {"report again after the graph", "g\nr\n\x1b\n", 2, 1},
      {"cursor-key code is no Esc", std::string("\x00\n\x1b\n", 4), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so a graph left by an earlier case would spoil the check for
    // this one.
    std::filesystem::remove(dir_.path() / "OVEN1-vs-REF-rte.png");
    // Three answers for each file, the empty line being the directory, then the ATE, the keys of
    // the case, and a last k for "Press any key to finish".
    platform::MemoryConsole memory("c\n\nREF\nc\n\nOVEN1.int\n180\n" + c.keys + "k\n");
    RteRun run;
    RteRequest request;
    rteDialogue(run, request, memory.console());
    EXPECT_EQ("c:\\.\\REF.int", request.referenceName);  // kept for a next run
    EXPECT_EQ(180, request.ate);
    const std::string transcript = memory.transcript();
    EXPECT_EQ(0u, transcript.find(dialogue)) << transcript;
    // This line stands once in each report and the ESC prompt once in each graph, so their counts
    // tell how often each was shown.
    EXPECT_EQ(c.reports, count(transcript, "RTE 164.757\n"));
    EXPECT_EQ(c.graphs, count(transcript, "Press ESC to finish"));
    EXPECT_EQ(c.graphs == 1, std::filesystem::exists(dir_.path() / "OVEN1-vs-REF-rte.png"));
    EXPECT_EQ("c:\\.\\REF.int", run.referenceName);  // the extension added
    EXPECT_EQ("c:\\.\\OVEN1.int", run.candidateName);
    EXPECT_NE(std::string::npos, transcript.find("The results have been saved in:\n"
                                                  "c:\\.\\OVEN1-vs-REF.rte\nPress any key to finish\n"));
    // Only line ends may be left over, which proves that every key in the script was asked for.
    EXPECT_EQ(std::string::npos, memory.unread().find_first_not_of('\n'));
    // The screen must be back in mode 0 at the end, also after a graph has been drawn.
    EXPECT_EQ(0, memory.screen().mode());
    EXPECT_EQ(0u, dir_.read("OVEN1-vs-REF.rte").find("Reference material: c:\\.\\REF.int\r\n"));
    EXPECT_NE("", dir_.read("OVEN1-vs-REF-rte.json"));
  }
}

TEST_F(DriverTest, CommandLineValuesAreNotAskedFor) {
  // The script holds just Esc and the closing key. Any prompt for a name or the ATE would swallow
  // them and the run would fail.
  platform::MemoryConsole memory("\x1b\nk\n");
  RteRun run;
  RteRequest request{"REF.int", "OVEN1.int", 180.0};
  rteDialogue(run, request, memory.console());
  EXPECT_EQ(0u, memory.transcript().find("Reference material: REF.int\n"));
  EXPECT_EQ(0u, dir_.read("OVEN1-vs-REF.rte").find("Reference material: REF.int\r\n"));
}

TEST_F(DriverTest, WithoutAGraphicsModeTheKeyAfterTheReportFinishes) {
  // With graphics, g would call up the graph. Here it ends the loop like any other key, and k
  // answers the closing message.
  platform::MemoryConsole memory("g\nk\n", platform::Adapter::text);
  RteRun run;
  RteRequest request{"REF.int", "OVEN1.int", 180.0};
  rteDialogue(run, request, memory.console());
  EXPECT_EQ(0, count(memory.transcript(), "Press ESC to finish"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "OVEN1-vs-REF-rte.png"));
}

TEST_F(DriverTest, FailuresNameTheirStage) {
  // The last script stops before the ATE. Its where is empty because the prompts run outside every
  // stage. With -273.15 the files load well and the calculation is the first to fail.
  const struct {
    const char* script;
    const char* message;
    const char* where;
  } cases[] = {
      {"c\n\nNONE\n", "File not found", "in reference data loading"},
      {"c\n\nREF\nc\n\nzero_slope\n", "Bad RTE data: c:\\.\\zero_slope.int line 6: the slope is zero",
       "in candidate data loading"},
      {"c\n\nREF\nc\n\nOVEN1\n-273.15\n", "Division by zero", "in RTE calculation"},
      {"c\n\nREF\nc\n\nOVEN1\n", "Input past end of file", ""},
      // No output can take an input's name: rte_outputs_test.cc.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    platform::MemoryConsole memory(c.script);
    RteRun run;
    RteRequest request;
    // Caught by hand because both the message and the stage are checked; a dialogue that returns
    // normally is itself recorded as an error.
    try {
      rteDialogue(run, request, memory.console());
      ADD_FAILURE() << "no failure";
    } catch (const platform::Failure& failure) {
      EXPECT_EQ(c.message, failure.message);
      EXPECT_EQ(c.where, failure.where);
    }
    // However far a run got, no part of a report may have reached the screen.
    EXPECT_EQ(std::string::npos, memory.transcript().find("Correlation time"));
  }
  // The refused runs left the two files as they were.
  for (const auto& [name, original] : {std::pair{"SAVED.rte", "OVEN1.int"}, {"OVEN1-vs-REF.rte", "REF.int"},
                                       {"OVEN1-vs-REF-rte.json", "REF.int"}}) {
    // Opened in binary mode so that the comparison covers the line ends as well.
    std::ifstream in(std::string(TESTDATA) + "/" + original, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), dir_.read(name)) << name;
  }
}

TEST_F(DriverTest, BatchWritesTheFilesAndHandsOnTheReport) {
  platform::MemoryText out;  // as batch runs hand it to standard output
  RteRun run;
  rteBatch(run, {"REF.int", "OVEN1.int", 180.0}, out, platform::Adapter::vga);
  std::string report = dir_.read("OVEN1-vs-REF.rte");
  // The file has CR LF and the text channel LF, so the file's line ends are shortened before
  // comparing. Searching on from at is enough, as the LF put there cannot match again.
  for (auto at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at)) {
    report.replace(at, 2, "\n");
  }
  EXPECT_EQ(report, out.text());
  EXPECT_NE(std::string::npos, out.text().find("\nRTE 164.757\n"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "OVEN1-vs-REF-rte.json"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "OVEN1-vs-REF-rte.png"));
}

TEST_F(DriverTest, BatchFailureWritesNothing) {
  platform::MemoryText out;
  RteRun run;
  // The zero slope is refused while the candidate is loading, before the first step that writes,
  // so out must still be empty.
  EXPECT_THROW(rteBatch(run, {"REF.int", "zero_slope.int", 180.0}, out, platform::Adapter::vga),
               platform::Failure);
  EXPECT_EQ("", out.text());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "zero_slope.rte"));
}

}  // namespace
}  // namespace rte
