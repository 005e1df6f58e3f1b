// The RTE data file and its message.
#include "tieval/output/rte_data_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace tieval {
namespace {

TEST(RteDataOutput, WritesEightPlainValuesAndNamesTheFile) {
  testing_support::TempDirectory dir;
  Workspace ws;
  ws.dataFileName = "c:\\.\\TEST1.DAT";
  ws.meanInvTemp = 0.0020;
  ws.invTempVariance = 1.0 / 3.0;
  ws.grandMeanLogTime = 8.08;
  ws.regressionVariance = 1e-16;
  ws.totalKnown = 15;
  ws.regressionSlope = 13814.78;
  ws.regressionIntercept = -19.96348;
  ws.longestMeanTime = 9995.84;
  platform::MemoryConsole memory("x\n");
  memory.screen().put("report");
  memory.screen().endLine();
  rteDataOutput(ws, memory.console());
  EXPECT_EQ(" .002 \r\n .333333333333333 \r\n 8.08 \r\n 1D-16 \r\n 15 \r\n 13814.78 \r\n-19.96348 \r\n"
            " 9995.84 \r\n",
            dir.read("TEST1.int"));
  EXPECT_EQ("report\n\nThe data values needed for RTE calculation have been saved in:\n"
            "c:\\.\\TEST1.int\nPress any key to finish\n",
            memory.transcript());
  EXPECT_EQ("", memory.unread());  // the final key was taken
}

// The name shown is the DOS name of the answers, or where the directory answer
// was a directory of this computer, what platform::shownName makes of it (the
// host path on POSIX systems).
TEST(RteDataOutput, NamesTheFileAsTheUserGaveIt) {
  testing_support::TempDirectory dir;
  std::filesystem::create_directory(dir.path() / "Lab");
  const std::string absolute = (dir.path() / "Lab").string();
  struct Case {
    std::string dataFileName, shown;
  };
  std::vector<Case> cases = {
      {"c:\\.\\TEST1.DAT", "c:\\.\\TEST1.int"},
  };
  // A directory answer starting with '/' (where the host's paths do).
  if (absolute[0] == '/') {
    cases.push_back({"c:\\" + absolute + "\\TEST1.DAT",
                     platform::shownName("c:\\" + absolute + "\\TEST1.int")});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataFileName);
    Workspace ws;
    ws.dataFileName = c.dataFileName;
    platform::MemoryConsole memory("x\n");
    rteDataOutput(ws, memory.console());
    EXPECT_EQ("\nThe data values needed for RTE calculation have been saved in:\n" + c.shown +
                  "\nPress any key to finish\n",
              memory.transcript());
  }
}

TEST(RteDataOutput, AFileThatCannotBeWrittenEndsWithoutTheMessage) {
  testing_support::TempDirectory dir;
  Workspace ws;
  ws.dataFileName = "c:\\missing\\TEST1.DAT";
  platform::MemoryConsole memory("");
  EXPECT_EQ("Path not found",
            testing_support::failureOf([&] { rteDataOutput(ws, memory.console()); }));
  EXPECT_EQ("", memory.transcript());
}

}  // namespace
}  // namespace tieval
