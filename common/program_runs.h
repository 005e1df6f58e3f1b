// The runs of a program over the files its command line names, in a batch or
// through the dialogue, and the failure policy they share: a failure ends its
// own run and the next one follows.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/terminal/console.h"

namespace common {

// Runs `body` and returns the failure that ended it, nothing when it ran to
// its end. A Failure is the one thrown; a missing graphics mode is "Illegal
// function call", since only the mode probe expects one; any other error is
// the internal error ("Internal error: std::bad_alloc").
std::optional<platform::Failure> failureEnding(const std::function<void()>& body);

// A file that the run of one data file writes, or the data file itself.
struct RunFile {
  std::string name;
  std::string what;  // "the report"; for the data file "the test data file"
  bool dataFile = false;
};

// The files of the run of `file`, the data file first.
using RunFiles = std::function<std::vector<RunFile>(const std::string& file)>;

// Fails when a file of the run of files[i] is one of an earlier run of the
// same command line, so that no run replaces what another one wrote or read:
// for "A.DAT a.dat", "Bad file name: the report would be written over the
// report of A.DAT" (an existing name is reached in any letter case).
void refuseFilesOfEarlierRuns(const std::vector<std::string>& files, std::size_t i, const RunFiles& filesOf);

// One run of a batch: the report of `file` as its lines, LF line ends.
using BatchRun = std::function<std::string(const std::string& file)>;

// The file that a failure of the run of `file` is about.
using FailedFile = std::function<std::string(const std::string& file, const platform::Failure& failure)>;

// Each of `files` in turn, with nothing waited for: each report goes to `out`,
// after a line "==> FILE <==" when there are several (as head(1) tells files
// apart), and each failure to `err` as "FILE: message in stage", FILE being
// the file run unless `failedFile` names another. With `filesOf`, a file whose
// run would replace a file of an earlier one fails unrun
// (refuseFilesOfEarlierRuns). The exit status: 0 when every run gave its
// report, else 1.
int batchRuns(const std::vector<std::string>& files, const BatchRun& run, std::ostream& out,
              std::ostream& err, const FailedFile& failedFile = nullptr, const RunFiles& filesOf = nullptr);

// Run number `i` of a dialogue; false when it found no graphics mode, which
// ends the runs at once with exit status 1.
using DialogueRun = std::function<bool(std::size_t i)>;

// Runs 0 to count - 1 in turn on `console`; the failure of one is shown in
// its form and the next one follows. The last failure shown is kept in
// `shown` when given (a session says it on standard error when the transcript
// reached no one). The exit status: 0 when every run ended, else 1.
int dialogueRuns(platform::Console& console, std::size_t count, const DialogueRun& run,
                 platform::Failure* shown = nullptr);

}  // namespace common
