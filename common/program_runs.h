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

// One run of a batch: the report of `file` as its lines, LF line ends.
using BatchRun = std::function<std::string(const std::string& file)>;

// The file that a failure of the run of `file` is about.
using FailedFile = std::function<std::string(const std::string& file, const platform::Failure& failure)>;

// Each of `files` in turn, with nothing waited for: each report goes to `out`,
// after a line "==> FILE <==" when there are several (as head(1) tells files
// apart), and each failure to `err` as "FILE: message in stage", FILE being
// the file run unless `failedFile` names another. The exit status: 0 when
// every run gave its report, else 1.
int batchRuns(const std::vector<std::string>& files, const BatchRun& run, std::ostream& out,
              std::ostream& err, const FailedFile& failedFile = nullptr);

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
