// The names of the outputs, and the data file names they would be written over.
#include "tieval/output/output_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/failure_of.h"

namespace tieval {
namespace {

// Pins the output names, the order of the exports and the refusal of clashing data file names, all
// without touching a file. The name cases cover dots in directories and stems, both slashes and a
// missing extension: only the last extension of the last path part gives way, so "sub.d/DATA"
// gains ".rep". The refusal cases pair a data name and the exports flag with the exact message.
TEST(OutputNames, StandBesideTheDataFileUnderItsOwnName) {
  const struct {
    const char* data;
    const char* report;
    const char* rte;
    const char* picture;
    const char* answers;
  } cases[] = {
      {"c:\\.\\REF.DAT", "c:\\.\\REF.rep", "c:\\.\\REF.int", "c:\\.\\REF.png", "c:\\.\\REF.answers.json"},
      {"c:\\.\\sub.d/DATA", "c:\\.\\sub.d/DATA.rep", "c:\\.\\sub.d/DATA.int", "c:\\.\\sub.d/DATA.png",
       "c:\\.\\sub.d/DATA.answers.json"},
      {"c:\\.\\./REF.DAT", "c:\\.\\./REF.rep", "c:\\.\\./REF.int", "c:\\.\\./REF.png",
       "c:\\.\\./REF.answers.json"},
      {"c:\\.\\run.2024.dat", "c:\\.\\run.2024.rep", "c:\\.\\run.2024.int", "c:\\.\\run.2024.png",
       "c:\\.\\run.2024.answers.json"},
      {"runs/OVEN1.DAT", "runs/OVEN1.rep", "runs/OVEN1.int", "runs/OVEN1.png", "runs/OVEN1.answers.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.report, reportFileName(c.data));
    EXPECT_EQ(c.rte, rteDataFileName(c.data));
    EXPECT_EQ(c.picture, pictureFileName(c.data));
    EXPECT_EQ(c.answers, answersFileName(c.data));
  }
}

// Reads the rows through outputFiles(), so a new, dropped or moved export row changes the list and
// fails here.
TEST(OutputNames, TheExportsFollowTheStemOfTheDataFile) {
  std::vector<std::string> exports;
  for (const OutputFile& file : outputFiles()) {
    if (file.isExport()) exports.push_back(outputName("c:\\.\\run.2024.dat", file));
  }
  // Only ".dat" is replaced; "run.2024" stays whole as the stem, also before suffixes that begin
  // with a hyphen.
  EXPECT_EQ((std::vector<std::string>{"c:\\.\\run.2024.json", "c:\\.\\run.2024-graph.svg",
                                      "c:\\.\\run.2024-graph.pdf", "c:\\.\\run.2024-property.pdf",
                                      "c:\\.\\run.2024.pdf"}),
            exports);
}

// An empty message means the name is accepted. "Y-graph.svg" passes even with exports, as its own
// graph becomes "Y-graph-graph.svg"; "Y.answers.json" passes without them, as its answers go to
// "Y.answers.answers.json". "Y.REP.DAT" yields "Y.REP.rep", and a ".rep" in a directory name does
// not count.
TEST(RefuseDataFileNamedAsOutput, RefusesTheOutputsExtensionsInAnyLetterCase) {
  const struct {
    const char* data;
    bool exports;
    const char* message;
  } cases[] = {
      {"c:\\.\\Y.REP", false, "Bad file name: the report would be written over the test data file"},
      {"c:\\.\\y.rep", true, "Bad file name: the report would be written over the test data file"},
      {"c:\\.\\Y.Int", false, "Bad file name: the RTE data file would be written over the test data file"},
      {"c:\\.\\run.1.png", false, "Bad file name: the graph picture would be written over the test data file"},
      {"c:\\.\\Y.JSON", true, "Bad file name: the data export would be written over the test data file"},
      {"c:\\.\\Y.JSON", false, ""},
      {"c:\\.\\Y.pdf", true, "Bad file name: the PDF report would be written over the test data file"},
      {"c:\\.\\Y.pdf", false, ""},
      {"c:\\.\\Y.answers.json", false, ""},
      {"c:\\.\\Y-graph.svg", true, ""},
      {"c:\\.\\Y.REP.DAT", true, ""},
      {"c:\\y.rep\\DATA", true, ""},
      {"c:\\.\\REF.DAT", true, ""},
      {"c:\\.\\REP", true, ""},
      {"c:\\.\\Y.REPX", true, ""},
      {"c:\\.\\*.rep", false, "Bad file name: the report would be written over the test data file"},
      {"c:\\.\\*.DAT", true, ""},  // refused where it is opened
  };
  for (const auto& c : cases) {
    // The flag belongs in the trace because "Y.JSON" and "Y.pdf" each appear twice, refused with
    // exports and accepted without.
    SCOPED_TRACE(std::string(c.data) + (c.exports ? " with exports" : ""));
    EXPECT_EQ(c.message, testing_support::failureOf([&] { refuseDataFileNamedAsOutput(c.data, c.exports); }));
  }
}

}  // namespace
}  // namespace tieval
