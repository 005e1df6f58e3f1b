// The dialogue runs of tieval: one analysis, or one for each file named.
#include "tieval/control/run_tieval.h"

#include <algorithm>

#include "common/program_runs.h"
#include "tieval/control/analysis_driver.h"
#include "tieval/control/file_analyses.h"

namespace tieval {

// Turns the options into a series of dialogue runs on one console, each building its request and
// handing it to the analysis driver. The failure form and exit status are left to dialogueRuns.
int runTieval(platform::Console& console, const Options& options, platform::Failure* shown,
              std::vector<std::string>* notices) {
  // Without files there is still one run, whose empty name makes the dialogue ask for it.
  const std::size_t runs = std::max<std::size_t>(1, options.files.size());
  return common::dialogueRuns(
      console, runs,
      [&](std::size_t i) {
        std::optional<std::string> file;
        if (i < options.files.size()) {
          // Comes before the request is built, so a refused file has no answers read.
          common::refuseFilesOfEarlierRuns(options.files, i, runFiles(options));
          file = options.files[i];
        }
        AnalysisRequest request = requestFor(options, file);
        if (notices) request.notice = [notices](const std::string& line) { notices->push_back(line); };
        Workspace ws;
        return analysisDriver(ws, console, request);
      },
      shown);
}

}  // namespace tieval
