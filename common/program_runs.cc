// The batch and the dialogue runs, and the failure that ends a run.
#include "common/program_runs.h"

#include <exception>

#include "common/sibling_name.h"
#include "platform/raster/screen.h"

namespace common {

// Handlers are tried in order, so the two platform types stand ahead of the general
// std::exception. Something thrown that matches none of the three passes on to the caller and ends
// the whole series of runs.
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

void refuseFilesOfEarlierRuns(const std::vector<std::string>& files, std::size_t i, const RunFiles& filesOf) {
  const std::vector<RunFile> mine = filesOf(files[i]);
  // An earlier file counts even when its own run failed or was refused, as only its place in the
  // list is looked at.
  for (std::size_t earlier = 0; earlier < i; ++earlier) {
    for (const RunFile& theirs : filesOf(files[earlier])) {
      for (const RunFile& file : mine) {
        // Two data files alike are one file named twice: only what the runs write clashes.
        if (file.dataFile && theirs.dataFile) continue;
        if (!common::writtenOver(file.name, theirs.name) && !common::writtenOver(theirs.name, file.name)) continue;
        const std::string over = theirs.dataFile ? "the test data file " + files[earlier]
                                                 : theirs.what + " of " + files[earlier];
        // Two data files were skipped above, so here `theirs` is an output: with A.rep named after
        // A.DAT, the test data file is the report of A.DAT.
        if (file.dataFile) platform::fail("Bad file name: the test data file is " + over);
        platform::fail("Bad file name: " + file.what + " would be written over " + over);
      }
    }
  }
}

int batchRuns(const std::vector<std::string>& files, const BatchRun& run, std::ostream& out,
              std::ostream& err, const FailedFile& failedFile, const RunFiles& filesOf) {
  int status = 0;
  bool reported = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    std::string report;
    // The clash check runs inside the guarded body, so a refusal becomes this file's own failure
    // and the batch goes on. `report` is assigned only when the run returns, so a failed run puts
    // nothing on `out`.
    if (auto failure = failureEnding([&] {
          if (filesOf) refuseFilesOfEarlierRuns(files, i, filesOf);
          report = run(file);
        })) {
      err << platform::failureLine(failedFile ? failedFile(file, *failure) : file, *failure) << "\n";
      status = 1;
      continue;
    }
    // `reported` rather than `i` decides the blank line: when the first file fails, the first
    // report still starts without one.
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
    // A run that throws leaves `modeFound` true, so its failure is shown and the next run follows.
    // Only a returned false stops the series.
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
