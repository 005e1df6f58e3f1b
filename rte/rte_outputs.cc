// The table of rte's outputs, their names and the check against writing over
// an input.
#include "rte/rte_outputs.h"

#include "common/sibling_name.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "rte/rte_export.h"
#include "rte/rte_figure.h"
#include "rte/rte_report_page.h"

namespace rte {

namespace {

constexpr RteOutput report{".rte", "the report"};    // rteReport, on every showing
constexpr RteOutput graph{"-rte.png", "the graph"};  // rteGraph, on every showing

constexpr RteOutput table[] = {
    report,
    {"-rte.json", "the export", rteExport},
    graph,
    {"-rte.svg", "the figure", writeRteFigureSvg},
    {"-rte.pdf", "the figure", writeRteFigurePdf},
    {".pdf", "the PDF report", writeRteReportPage},
};

}  // namespace

std::span<const RteOutput> rteOutputs() { return table; }

// Named after both materials, so that one candidate compared with two
// references keeps both sets of results.
std::string outputName(const RteRun& run, const RteOutput& output) {
  return common::siblingName(run.candidateName,
                             "-vs-" + common::fileNameStem(run.referenceName) + std::string(output.suffix));
}

std::string reportFileName(const RteRun& run) { return outputName(run, report); }

std::string graphFileName(const RteRun& run) { return outputName(run, graph); }

void refuseOutputsOverInputs(const RteRun& run, bool exports) {
  const struct {
    const char* whose;
    const std::string& name;
  } inputs[] = {{"the reference's", run.referenceName}, {"the candidate's", run.candidateName}};
  for (const RteOutput& output : table) {
    if (output.isExport() && !exports) continue;
    const std::string name = outputName(run, output);
    for (const auto& input : inputs) {
      if (common::writtenOver(name, input.name)) {
        platform::fail("Bad file name: " + std::string(output.what) + " " + name +
                       " would be written over " + input.whose + " RTE data file");
      }
    }
  }
}

void rteExports(const RteRun& run) {
  const std::string dateTime = platform::currentDateTime();
  for (const RteOutput& output : table) {
    if (output.isExport()) output.exportWriter(run, outputName(run, output), dateTime);
  }
}

}  // namespace rte
