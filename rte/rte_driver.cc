// The sequences of a run: name and load both files, ask for the ATE, compute,
// then show and write the results. A failure names the stage it happened in.
#include "rte/rte_driver.h"

#include <filesystem>

#include "common/console_input.h"
#include "common/number_text.h"
#include "common/sibling_name.h"
#include "platform/files/files.h"
#include "rte/rte_export.h"
#include "rte/rte_figure.h"
#include "rte/rte_graph.h"
#include "rte/rte_report.h"

namespace rte {

namespace {

using common::Separator;
using platform::within;

const std::string escKey(1, static_cast<char>(platform::keyEsc));

std::string askRteFileName(platform::Console& console, std::string_view material) {
  common::printText(console.screen(), "RTE data file of the " + std::string(material),
                    Separator::lineEnd);
  return common::withDefaultExtension(common::askDataFileName(console), ".int");
}

void loadReference(RteRun& run) {
  run.reference = within(referenceLoading, [&] { return loadRteData(run.referenceName); });
}

void loadCandidate(RteRun& run) {
  run.candidate = within(candidateLoading, [&] { return loadRteData(run.candidateName); });
}

// Before anything is written, so that no input is lost.
void refuseOutputsOverInputs(const RteRun& run) {
  const struct {
    const char* what;
    std::string name;
  } outputs[] = {{"the report", reportFileName(run)},
                 {"the export", exportFileName(run)},
                 {"the graph", graphFileName(run)},
                 {"the figure", figureSvgName(run)},
                 {"the figure", figurePdfName(run)}};
  const struct {
    const char* whose;
    std::filesystem::path path;
  } inputs[] = {{"the reference's", platform::hostPath(run.referenceName).lexically_normal()},
                {"the candidate's", platform::hostPath(run.candidateName).lexically_normal()}};
  for (const auto& output : outputs) {
    const std::filesystem::path path = platform::hostPath(output.name).lexically_normal();
    for (const auto& input : inputs) {
      if (path == input.path) {
        platform::fail("Bad file name: " + std::string(output.what) + " " + output.name +
                       " would be written over " + input.whose + " RTE data file");
      }
    }
  }
}

void checkOutputNames(const RteRun& run) {
  within("in RTE report", [&] { refuseOutputsOverInputs(run); });
}

void calculate(RteRun& run) {
  run.result = within("in RTE calculation",
                      [&] { return rteCalculation(run.reference, run.candidate, run.ate); });
}

void exportResults(const RteRun& run, const RteRequest& request) {
  if (!request.exports) return;
  within("in RTE export", [&] {
    rteExport(run);
    rteFigures(run);
  });
}

// Report and graph alternate; Esc after either leaves the loop. Without a
// graphics mode any key after the report leaves it.
void resultLoop(const RteRun& run, const RteRequest& request, platform::Console& console) {
  const bool graphics = platform::graphicsModeOf(console.screen().adapter()).has_value();
  for (;;) {
    within("in RTE report", [&] { rteReport(run, console); });
    exportResults(run, request);
    if (common::waitKey(console) == escKey || !graphics) return;
    within("in RTE graph", [&] { rteGraph(run, console.screen()); });
    const std::string key = common::waitKey(console);
    console.screen().setMode(platform::textMode);
    if (key == escKey) return;
  }
}

void closingMessage(const RteRun& run, platform::Console& console) {
  platform::Screen& screen = console.screen();
  screen.endLine();
  common::printText(screen, "The results have been saved in:", Separator::lineEnd);
  common::printText(screen, reportFileName(run), Separator::lineEnd);
  common::printText(screen, "Press any key to finish", Separator::lineEnd);
  common::waitKey(console);
}

}  // namespace

void rteDialogue(RteRun& run, RteRequest& request, platform::Console& console) {
  console.screen().clear();
  if (!request.referenceName) request.referenceName = askRteFileName(console, "reference material");
  run.referenceName = *request.referenceName;
  loadReference(run);
  if (!request.candidateName) request.candidateName = askRteFileName(console, "candidate material");
  run.candidateName = *request.candidateName;
  loadCandidate(run);
  if (!request.ate) {
    request.ate = common::promptedInput<double>(console, "Enter the ATE of the reference material ");
  }
  run.ate = *request.ate;
  checkOutputNames(run);
  calculate(run);
  resultLoop(run, request, console);
  closingMessage(run, console);
}

void rteBatch(RteRun& run, const RteRequest& request, platform::TextChannel& out,
              platform::Adapter adapter) {
  run.referenceName = request.referenceName.value();
  run.candidateName = request.candidateName.value();
  run.ate = request.ate.value();
  loadReference(run);
  loadCandidate(run);
  checkOutputNames(run);
  calculate(run);
  within("in RTE report", [&] { writeReportFile(run); });
  exportResults(run, request);
  if (platform::graphicsModeOf(adapter)) {
    platform::Screen screen(adapter);
    within("in RTE graph", [&] { rteGraph(run, screen); });
  }
  writeRteReport(out, run);
}

}  // namespace rte
