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
    const char* reference;
    const char* report;
    const char* graph;
    const char* svg;
  } cases[] = {
      {"c:\\data\\OVEN1.int", "c:\\.\\REF.int", "c:\\data\\OVEN1-vs-REF.rte", "c:\\data\\OVEN1-vs-REF-rte.png", "c:\\data\\OVEN1-vs-REF-rte.svg"},
      {"runs/v1.2/OVEN1.INT", "refs/REF", "runs/v1.2/OVEN1-vs-REF.rte", "runs/v1.2/OVEN1-vs-REF-rte.png", "runs/v1.2/OVEN1-vs-REF-rte.svg"},
      {"c:\\.\\OVEN1", "c:\\refs\\REF.INT", "c:\\.\\OVEN1-vs-REF.rte", "c:\\.\\OVEN1-vs-REF-rte.png", "c:\\.\\OVEN1-vs-REF-rte.svg"},
      // A second reference for the same candidate keeps the first one's results.
      {"c:\\data\\OVEN1.int", "c:\\.\\REF2.int", "c:\\data\\OVEN1-vs-REF2.rte", "c:\\data\\OVEN1-vs-REF2-rte.png",
       "c:\\data\\OVEN1-vs-REF2-rte.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.candidate) + " " + c.reference);
    RteRun run;
    run.candidateName = c.candidate;
    run.referenceName = c.reference;
    EXPECT_EQ(c.report, reportFileName(run));
    EXPECT_EQ(c.graph, graphFileName(run));
    EXPECT_EQ(c.svg, outputName(run, rteOutputs()[3]));
  }
}

// Named after both materials, no output can take an input's name: the files
// that a name of the candidate's alone once wrote over are kept.
TEST(RteOutputs, NoneLandsOnEitherInput) {
  testing_support::TempDirectory dir;
  for (const char* name : {"OVEN1.int", "X.RTE", "OVEN1.rte", "OVEN1-rte.json"}) dir.write(name, "");
  const struct {
    const char* reference;
    const char* candidate;
  } cases[] = {
      {"c:\\.\\REF.int", "c:\\.\\OVEN1.int"},
      {"c:\\.\\REF.int", "c:\\.\\X.RTE"},
      {"c:\\.\\OVEN1.rte", "c:\\.\\.\\OVEN1.int"},
      {"c:\\.\\oven1.RTE", "c:\\.\\OVEN1.int"},
      {"c:\\.\\OVEN1-rte.json", "c:\\.\\OVEN1.int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference + std::string(" ") + c.candidate);
    RteRun run;
    run.referenceName = c.reference;
    run.candidateName = c.candidate;
    EXPECT_EQ("", testing_support::failureOf([&] { refuseOutputsOverInputs(run, true); }));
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
    EXPECT_EQ(written, std::filesystem::exists(dir.path() / ("OVEN1-vs-REF" + std::string(output.suffix))));
  }
}

}  // namespace
}  // namespace rte
