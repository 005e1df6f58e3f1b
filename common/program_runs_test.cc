// The runs over the files named: the batch's reports and failure lines, the
// dialogue's failure forms, and the failure each kind of error ends a run in.
#include "common/program_runs.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/raster/screen.h"
#include "platform/terminal/stream_frontend.h"

namespace common {
namespace {

// A run whose file's name says how it ends: "BAD" fails in a stage, "MODE"
// asks for a mode the adapter lacks, "NOMEM" runs out of memory; any other
// gives its report.
void endAsNamed(const std::string& file) {
  // The second text is the stage, which failureLine puts after the message; the failures made from
  // the other two errors show none.
  if (file == "BAD") throw platform::Failure{"File not found", "in test data loading"};
  if (file == "MODE") throw platform::ModeUnavailable{9};
  if (file == "NOMEM") throw std::bad_alloc();
}

std::string reportOf(const std::string& file) {
  endAsNamed(file);
  return "report of " + file + "\n";
}

// An empty `line` stands for a run that reached its end, since the comparison below turns a
// missing failure into an empty text.
TEST(FailureEnding, EachKindOfErrorEndsTheRunInItsFailure) {
  const struct {
    std::string file;
    const char* line;
  } cases[] = {
      {"A", ""},
      {"BAD", "File not found in test data loading"},
      {"MODE", "Illegal function call"},
      {"NOMEM", "Internal error: std::bad_alloc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto failure = failureEnding([&] { endAsNamed(c.file); });
    EXPECT_EQ(c.line, failure ? platform::failureLine(*failure) : "");
  }
}

// The third row has failures before and between the reports: A gets its heading because four files
// are named, but no blank line before it because nothing was reported yet. The failure lines stay
// out of `out`, so its text equals that of the second row.
TEST(BatchRuns, ReportsToOutFailuresToErr) {
  const struct {
    std::vector<std::string> files;
    const char* out;
    const char* err;
    int status;
  } cases[] = {
      {{"A"}, "report of A\n", "", 0},
      {{"A", "B"}, "==> A <==\nreport of A\n\n==> B <==\nreport of B\n", "", 0},
      {{"BAD", "A", "NOMEM", "B"}, "==> A <==\nreport of A\n\n==> B <==\nreport of B\n",
       "BAD: File not found in test data loading\nNOMEM: Internal error: std::bad_alloc\n", 1},
      {{"MODE"}, "", "MODE: Illegal function call\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.front());
    std::ostringstream out, err;
    EXPECT_EQ(c.status, batchRuns(c.files, reportOf, out, err));
    EXPECT_EQ(c.out, out.str());
    EXPECT_EQ(c.err, err.str());
  }
}

TEST(BatchRuns, AFailureCanNameAnotherFile) {
  std::ostringstream out, err;
  const FailedFile reference = [](const std::string& file, const platform::Failure& failure) {
    // The choice rests on the stage, not on the file: BAD fails while loading and is put down to
    // REF, while NOMEM has no such stage and keeps its own name.
    return failure.where == "in test data loading" ? std::string("REF") : file;
  };
  EXPECT_EQ(1, batchRuns({"BAD", "NOMEM"}, reportOf, out, err, reference));
  EXPECT_EQ("REF: File not found in test data loading\nNOMEM: Internal error: std::bad_alloc\n", err.str());
}

TEST(DialogueRuns, AFailureIsShownAndTheNextRunFollows) {
  const std::vector<std::string> files{"BAD", "A", "MODE"};
  // One key for each of the two failure forms, BAD's and MODE's; the run of A asks for none.
  platform::MemoryConsole memory("k\nk\n");
  std::vector<std::string> ran;
  platform::Failure shown;
  const int status = dialogueRuns(
      memory.console(), files.size(),
      [&](std::size_t i) {
        ran.push_back(files[i]);
        endAsNamed(files[i]);
        // Reached only by A. BAD and MODE throw first, so MODE counts here as a failure to show
        // and not as the false that ends the runs.
        return true;
      },
      &shown);
  EXPECT_EQ(1, status);
  EXPECT_EQ(files, ran);
  EXPECT_EQ("Illegal function call", shown.message);  // the last one shown
  EXPECT_EQ(
      "File not found in test data loading\nHit any key to return to system\n"
      "\nIllegal function call\nHit any key to return to system\n",
      memory.transcript());
}

TEST(DialogueRuns, NoGraphicsModeEndsThemAll) {
  platform::MemoryConsole memory("");
  int runs = 0;
  // The counter goes 1, 2: the second run gives false, so the third is not started and the status
  // is 1 although nothing was thrown.
  EXPECT_EQ(1, dialogueRuns(memory.console(), 3, [&](std::size_t) { return ++runs != 2; }));
  EXPECT_EQ(2, runs);
  std::size_t every = 0;
  // The same three runs with a condition that holds each time, to show that the count alone then
  // ends the loop, with status 0.
  EXPECT_EQ(0, dialogueRuns(memory.console(), 3, [&](std::size_t) { return ++every > 0; }));
  EXPECT_EQ(3u, every);
}

}  // namespace
}  // namespace common
