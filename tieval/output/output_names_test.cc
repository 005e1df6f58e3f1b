// The names of the outputs, and the data file names they would be written over.
#include "tieval/output/output_names.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace tieval {
namespace {

// Checks the derived output names and the refusal of clashing data file names, each from a table
// of cases. Every row runs under a trace of its file name, so a failure shows which row it came
// from.
TEST(OutputNames, StandBesideTheDataFileUnderItsOwnName) {
  // run.2024.dat shows that only the last extension is replaced, and sub.d/DATA that a dot in a
  // folder name does not start one.
  const struct {
    const char* data;
    const char* report;
    const char* rte;
    const char* picture;
  } cases[] = {
      {"c:\\.\\REF.DAT", "c:\\.\\REF.rep", "c:\\.\\REF.int", "c:\\.\\REF.png"},
      {"c:\\.\\sub.d/DATA", "c:\\.\\sub.d/DATA.rep", "c:\\.\\sub.d/DATA.int", "c:\\.\\sub.d/DATA.png"},
      {"c:\\.\\./REF.DAT", "c:\\.\\./REF.rep", "c:\\.\\./REF.int", "c:\\.\\./REF.png"},
      {"c:\\.\\run.2024.dat", "c:\\.\\run.2024.rep", "c:\\.\\run.2024.int", "c:\\.\\run.2024.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.report, reportFileName(c.data));
    EXPECT_EQ(c.rte, rteDataFileName(c.data));
    EXPECT_EQ(c.picture, pictureFileName(c.data));
  }
}

TEST(RefuseDataFileNamedAsOutput, RefusesTheOutputsExtensionsInAnyLetterCase) {
  // An empty message marks a name that must pass: the output's extension is followed by another,
  // belongs to a folder, lacks its dot or is only the start of a longer one.
  const struct {
    const char* data;
    const char* message;
  } cases[] = {
      {"c:\\.\\Y.REP", "Bad file name: the report would be written over the test data file"},
      {"c:\\.\\y.rep", "Bad file name: the report would be written over the test data file"},
      {"c:\\.\\Y.Int", "Bad file name: the RTE data file would be written over the test data file"},
      {"c:\\.\\run.1.png", "Bad file name: the graph picture would be written over the test data file"},
      {"c:\\.\\Y.REP.DAT", ""},
      {"c:\\y.rep\\DATA", ""},
      {"c:\\.\\REF.DAT", ""},
      {"c:\\.\\REP", ""},
      {"c:\\.\\Y.REPX", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.message, testing_support::failureOf([&] { refuseDataFileNamedAsOutput(c.data); }));
  }
}

}  // namespace
}  // namespace tieval
