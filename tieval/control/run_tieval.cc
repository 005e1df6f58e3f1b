// The failure policy of tieval lives here once: a failure ends the run in the
// failure form with exit status 1.
#include "tieval/control/run_tieval.h"

#include <exception>

#include "tieval/control/analysis_driver.h"
#include "tieval/control/file_analyses.h"

namespace tieval {

namespace {

int analyse(platform::Console& console, const common::Options& options) {
  if (!options.files.empty()) return analyseFilesInDialogue(console, options);
  const AnalysisRequest request = requestFor(options, std::nullopt);
  Workspace ws;
  return analysisDriver(ws, console, request) ? 0 : 1;
}

// Shows `failure` in its form and keeps it for the caller.
int failed(platform::Console& console, const platform::Failure& failure, platform::Failure* shown) {
  platform::showFailure(console, failure);
  if (shown) *shown = failure;
  return 1;
}

}  // namespace

int runTieval(platform::Console& console, const common::Options& options,
              platform::Failure* shown) {
  try {
    return analyse(console, options);
  } catch (const platform::Failure& failure) {
    return failed(console, failure, shown);
  } catch (const platform::ModeUnavailable&) {
    // Only the probe expects a missing mode; anywhere else it is an illegal call.
    return failed(console, {"Illegal function call", ""}, shown);
  } catch (const std::exception& error) {
    // Outside every stage (the file-name dialogue, between stages).
    return failed(console, platform::internalError(error), shown);
  }
}

}  // namespace tieval
