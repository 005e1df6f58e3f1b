// The RTE data file and its message.
#include "tieval/output/rte_data_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/stream_frontend.h"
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

// The name shown is the DOS name of the answers, or the host path where the
// directory answer was a directory of this computer.
TEST(RteDataOutput, NamesTheFileAsTheUserGaveIt) {
  testing_support::TempDirectory dir;
  std::filesystem::create_directory(dir.path() / "Lab");
  const std::string absolute = (dir.path() / "Lab").string();
  const struct {
    std::string dataFileName, shown;
  } cases[] = {
      {"c:\\.\\TEST1.DAT", "c:\\.\\TEST1.int"},
      {"a:\\lab\\TEST1.DAT", "a:\\lab\\TEST1.int"},
      {"c:\\" + absolute + "\\TEST1.DAT", absolute + "/TEST1.int"},
      {"c:\\" + dir.path().string() + "/lab\\TEST1.DAT", absolute + "/TEST1.int"},
  };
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
