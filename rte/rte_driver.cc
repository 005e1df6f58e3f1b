// The sequences of a run: name and load both files, ask for the ATE, compute,
// then show and write the results. A failure names the stage it happened in.
#include "rte/rte_driver.h"

#include <algorithm>
#include <functional>

#include "common/console_input.h"
#include "common/number_text.h"
#include "common/program_runs.h"
#include "common/result_loop.h"
#include "common/sibling_name.h"
#include "common/test_description.h"
#include "platform/digest/digest.h"
#include "platform/memory_text.h"
#include "rte/rte_graph.h"
#include "rte/rte_outputs.h"
#include "rte/rte_report.h"

namespace rte {

namespace {

using common::Separator;
using platform::within;

// Says which material is meant, then asks for drive, directory and file name. The answers c, an
// empty directory and REF give c:\.\REF.int; a name typed with its extension keeps it.
std::string askRteFileName(platform::Console& console, std::string_view material) {
  common::printText(console.screen(), "RTE data file of the " + std::string(material),
                    Separator::lineEnd);
  return common::withDefaultExtension(common::askDataFileName(console), ".int");
}

// The numbers, the description beside the file and the digest of its bytes.
void loadReference(RteRun& run) {
  // The stage is more than text for the user: rteBatchRuns compares it with referenceLoading to
  // decide which file a failure belongs to, so all three steps must stay inside this call.
  within(referenceLoading, [&] {
    run.reference = loadRteData(run.referenceName);
    run.referenceDescription = common::loadDescription(run.referenceName);
    run.referenceDigest = platform::fileSha256(run.referenceName);
  });
}

// The same steps as for the reference under a stage of its own, so that a failure here is put down
// to the candidate.
void loadCandidate(RteRun& run) {
  within(candidateLoading, [&] {
    run.candidate = loadRteData(run.candidateName);
    run.candidateDescription = common::loadDescription(run.candidateName);
    run.candidateDigest = platform::fileSha256(run.candidateName);
  });
}

// Before anything is written, so that no input is lost.
void checkOutputNames(const RteRun& run, const RteRequest& request) {
  within("in RTE report", [&] { refuseOutputsOverInputs(run, request.exports); });
}

// Needs both materials loaded and the ATE set. An ATE of -273.15 leaves nothing to divide by in
// 1/(ATE + 273.15) and ends with "Division by zero" in this stage.
void calculate(RteRun& run) {
  run.result = within("in RTE calculation",
                      [&] { return rteCalculation(run.reference, run.candidate, run.ate); });
}

void exportResults(const RteRun& run, const RteRequest& request) {
  if (!request.exports) return;
  within("in RTE export", [&] { rteExports(run); });
}

// The report on the screen and in its file, and the exports beside it.
void showReport(const RteRun& run, const RteRequest& request, platform::Console& console) {
  within("in RTE report", [&] { rteReport(run, console); });
  // Called outside the report's stage, so that a failed export is reported as one. By then the
  // report has been shown.
  exportResults(run, request);
}

// Report and graph in turn until Esc; without a graphics mode, the report alone.
void resultLoop(const RteRun& run, const RteRequest& request, platform::Console& console) {
  const bool graphics = platform::graphicsModeOf(console.screen().adapter()).has_value();
  // Stays empty when the adapter has no graphics mode, which leaves the loop with the report
  // alone. The lambdas hold run and console by reference, which is enough since both outlive this
  // call.
  std::function<void()> showGraph;
  if (graphics) showGraph = [&] { within("in RTE graph", [&] { rteGraph(run, console.screen()); }); };
  common::resultLoop(console, [&] { showReport(run, request, console); }, showGraph);
}

// Waits for a key at the end so that the name of the report file can be read before the run
// finishes.
void closingMessage(const RteRun& run, platform::Console& console) {
  platform::Screen& screen = console.screen();
  screen.endLine();
  common::printText(screen, "The results have been saved in:", Separator::lineEnd);
  common::printText(screen, reportFileName(run), Separator::lineEnd);
  common::printText(screen, "Press any key to finish", Separator::lineEnd);
  common::waitKey(console);
}

}  // namespace

// Each file is loaded as soon as it is named, so a bad reference ends the run before the candidate
// or the ATE is asked for. What request already holds is used without a prompt.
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
  // Must come after both names are known and before resultLoop, whose first report already writes
  // files.
  checkOutputNames(run, request);
  calculate(run);
  resultLoop(run, request, console);
  closingMessage(run, console);
}

// All three values must be set in request, since nothing can be asked for here: value() throws
// std::bad_optional_access for one that is missing.
void rteBatch(RteRun& run, const RteRequest& request, platform::TextChannel& out,
              platform::Adapter adapter) {
  run.referenceName = request.referenceName.value();
  run.candidateName = request.candidateName.value();
  run.ate = request.ate.value();
  loadReference(run);
  loadCandidate(run);
  checkOutputNames(run, request);
  calculate(run);
  within("in RTE report", [&] { writeReportFile(run); });
  exportResults(run, request);
  if (platform::graphicsModeOf(adapter)) {
    // The batch run has no console, so the graph is drawn on a screen of its own, which lasts only
    // for this block.
    platform::Screen screen(adapter);
    within("in RTE graph", [&] { rteGraph(run, screen); });
  }
  // Comes last, so that out receives the report only once the files have been written; a failure
  // before this leaves it empty.
  writeRteReport(out, run);
}

int rteBatchRuns(const RteRequest& request, const std::vector<std::string>& candidates,
                 platform::Adapter adapter, std::ostream& out, std::ostream& err) {
  return common::batchRuns(
      candidates,
      [&](const std::string& candidate) {
        // The request is shared by all runs and const, so each candidate's name goes into a copy.
        RteRequest one = request;
        one.candidateName = candidate;
        RteRun run;
        platform::MemoryText report;  // for standard output, LF line ends
        rteBatch(run, one, report, adapter);
        return report.text();
      },
      out, err,
      [&](const std::string& candidate, const platform::Failure& failure) {
        // referenceName can be dereferenced here: this stage is reached only after rteBatch has
        // taken the name with value().
        return failure.where == referenceLoading ? *request.referenceName : candidate;
      });
}

int rteDialogueRuns(RteRequest& request, const std::vector<std::string>& candidates,
                    platform::Console& console, platform::Failure* shown) {
  // Without candidates there is still one run, which uses the candidate in request or asks for it.
  // The type is spelled out because std::max needs both arguments to have the same one.
  return common::dialogueRuns(
      console, std::max<std::size_t>(1, candidates.size()),
      [&](std::size_t i) {
        // request is the same object in every run, so the reference and the ATE carry over while
        // the candidate is replaced; run starts empty each time.
        if (i < candidates.size()) request.candidateName = candidates[i];
        RteRun run;
        rteDialogue(run, request, console);
        return true;
      },
      shown);
}

}  // namespace rte
