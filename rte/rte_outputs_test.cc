// rte's outputs: their names beside the candidate, the outputs refused for
// the inputs they would be written over, and the exports written.
#include "rte/rte_outputs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/print/print_page.h"
#include "rte/rte_fixtures.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

TEST(RteOutputs, NamesBesideTheCandidate) {
  const struct {
    const char* candidate;
    const char* report;
    const char* graph;
    const char* svg;
  } cases[] = {
      {"c:\\data\\OVEN1.int", "c:\\data\\OVEN1.rte", "c:\\data\\OVEN1-rte.png", "c:\\data\\OVEN1-rte.svg"},
      {"runs/v1.2/OVEN1.INT", "runs/v1.2/OVEN1.rte", "runs/v1.2/OVEN1-rte.png", "runs/v1.2/OVEN1-rte.svg"},
      {"c:\\.\\OVEN1", "c:\\.\\OVEN1.rte", "c:\\.\\OVEN1-rte.png", "c:\\.\\OVEN1-rte.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.candidate);
    RteRun run;
    run.candidateName = c.candidate;
    EXPECT_EQ(c.report, reportFileName(run));
    EXPECT_EQ(c.graph, graphFileName(run));
    EXPECT_EQ(c.svg, outputName(run, rteOutputs()[3]));
  }
}

TEST(RteOutputs, RefusedOverEitherInputOnlyWhenWritten) {
  testing_support::TempDirectory dir;
  for (const char* name : {"OVEN1.int", "X.RTE", "OVEN1.rte", "OVEN1-rte.json"}) dir.write(name, "");
  const struct {
    const char* reference;
    const char* candidate;
    bool exports;
    const char* message;
  } cases[] = {
      {"c:\\.\\REF.int", "c:\\.\\OVEN1.int", true, ""},
      {"c:\\.\\REF.int", "c:\\.\\X.RTE", true,
       "Bad file name: the report c:\\.\\X.rte would be written over the candidate's RTE data file"},
      {"c:\\.\\OVEN1.rte", "c:\\.\\.\\OVEN1.int", true,
       "Bad file name: the report c:\\.\\.\\OVEN1.rte would be written over the reference's RTE data file"},
      {"c:\\.\\oven1.RTE", "c:\\.\\OVEN1.int", true,
       "Bad file name: the report c:\\.\\OVEN1.rte would be written over the reference's RTE data file"},
      {"c:\\.\\OVEN1-rte.json", "c:\\.\\OVEN1.int", true,
       "Bad file name: the export c:\\.\\OVEN1-rte.json would be written over the reference's RTE data file"},
      {"c:\\.\\OVEN1-rte.json", "c:\\.\\OVEN1.int", false, ""},  // --no-export writes no export
      {"c:\\.\\OVEN1-rte.png", "c:\\.\\OVEN1.int", false,
       "Bad file name: the graph c:\\.\\OVEN1-rte.png would be written over the reference's RTE data file"},
      {"c:\\.\\OVEN1-RTE.PDF", "c:\\.\\OVEN1.int", true,
       "Bad file name: the figure c:\\.\\OVEN1-rte.pdf would be written over the reference's RTE data file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference + std::string(" ") + c.candidate);
    RteRun run;
    run.referenceName = c.reference;
    run.candidateName = c.candidate;
    EXPECT_EQ(c.message, testing_support::failureOf([&] { refuseOutputsOverInputs(run, c.exports); }));
  }
}

TEST(RteOutputs, ExportsAreTheRowsWithAWriter) {
  const RteRun run = workedExample();
  testing_support::TempDirectory dir;
  rteExports(run);
  for (const RteOutput& output : rteOutputs()) {
    SCOPED_TRACE(output.suffix);
    const bool printed = output.suffix != "-rte.json";
    const bool written = output.isExport() && (!printed || platform::printFiguresBuilt());
    EXPECT_EQ(written, std::filesystem::exists(dir.path() / ("OVEN1" + std::string(output.suffix))));
  }
}

}  // namespace
}  // namespace rte
