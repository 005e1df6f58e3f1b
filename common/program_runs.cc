// The batch and the dialogue runs, and the failure that ends a run.
#include "common/program_runs.h"

#include <exception>

#include "platform/raster/screen.h"

namespace common {

std::optional<platform::Failure> failureEnding(const std::function<void()>& body) {
  try {
    body();
    return std::nullopt;
  } catch (const platform::Failure& failure) {
    return failure;
  } catch (const platform::ModeUnavailable&) {
    return platform::Failure{"Illegal function call", ""};
  } catch (const std::exception& error) {
    // Outside every stage (the file-name dialogue, between stages).
    return platform::internalError(error);
  }
}

int batchRuns(const std::vector<std::string>& files, const BatchRun& run, std::ostream& out,
              std::ostream& err, const FailedFile& failedFile) {
  int status = 0;
  bool reported = false;
  for (const std::string& file : files) {
    std::string report;
    if (auto failure = failureEnding([&] { report = run(file); })) {
      err << platform::failureLine(failedFile ? failedFile(file, *failure) : file, *failure) << "\n";
      status = 1;
      continue;
    }
    if (files.size() > 1) out << (reported ? "\n" : "") << "==> " << file << " <==\n";
    out << report;
    out.flush();
    reported = true;
  }
  return status;
}

int dialogueRuns(platform::Console& console, std::size_t count, const DialogueRun& run,
                 platform::Failure* shown) {
  int status = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bool modeFound = true;
    if (auto failure = failureEnding([&] { modeFound = run(i); })) {
      platform::showFailure(console, *failure);
      if (shown) *shown = *failure;
      status = 1;
    }
    if (!modeFound) return 1;
  }
  return status;
}

}  // namespace common
