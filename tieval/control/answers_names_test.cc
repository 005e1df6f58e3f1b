// The answers files of a run against its outputs.
#include "tieval/control/answers_names.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace tieval {
namespace {

// Runs the two refusal functions over tables of file names against the data file INCOMPL.DAT and
// compares the failure message of each row with the expected one, "" standing for a call that
// returned normally. The first function only compares names. The second also opens its target when
// the names pass, so its test ends by checking that the temporary directory is still empty.
TEST(AnswersFileNamedAsOutput, RefusedBeforeTheRunWritesOverIt) {
  // The exports flag decides the INCOMPL.json rows: with it the data export is in the list of
  // outputs, without it the same name passes. INCOMPL.DAT is caught by a check of its own, because
  // the list marks the data file as only read and the loop skips such entries.
  const struct {
    const char* answers;
    bool exports;
    const char* message;  // "" for none
  } cases[] = {
      {"c:\\.\\INCOMPL.answers.json", true, ""},
      {"c:\\.\\mine.json", true, ""},
      {"c:\\.\\INCOMPL.BAK", true, ""},  // read, never written
      {"c:\\.\\INCOMPL.json", true, "Bad file name: the data export would be written over the answers file"},
      {"c:\\.\\incompl.JSON", true, "Bad file name: the data export would be written over the answers file"},
      {"c:\\.\\INCOMPL.json", false, ""},
      {"c:\\.\\INCOMPL.rep", false, "Bad file name: the report would be written over the answers file"},
      {"c:\\.\\INCOMPL.int", false, "Bad file name: the RTE data file would be written over the answers file"},
      {"c:\\.\\INCOMPL-graph.svg", true,
       "Bad file name: the graph for print would be written over the answers file"},
      {"c:\\.\\INCOMPL.DAT", true, "Bad file name: the answers file is the test data file"},
  };
  testing_support::TempDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(c.message, testing_support::failureOf([&] {
                refuseAnswersFileNamedAsOutput(c.answers, "c:\\.\\INCOMPL.DAT", c.exports);
              }));
  }
}

// The target is compared with every file of the run before its backup is, which settles the
// message when both collide. INCOMPL.json with exports is refused as the data export; without them
// it passes that loop, and its backup INCOMPL.BAK then meets the data file's backup. The nowhere
// row passes both loops and fails only when the target is opened.
TEST(SavedAnswersTarget, RefusedWhenItOrItsBackupIsAFileOfTheRun) {
  const struct {
    const char* target;
    bool exports;
    const char* message;  // "" for none
  } cases[] = {
      {"c:\\.\\INCOMPL.answers.json", true, ""},
      {"c:\\.\\mine.json", true, ""},
      {"c:\\.\\INCOMPL.DAT", true, "Bad file name: the answers would be written over the test data file"},
      {"c:\\.\\incompl.dat", true, "Bad file name: the answers would be written over the test data file"},
      {"c:\\.\\INCOMPL.BAK", true, "Bad file name: the answers would be written over the test data file's backup"},
      {"c:\\.\\INCOMPL.int", true, "Bad file name: the answers would be written over the RTE data file"},
      {"c:\\.\\INCOMPL.rep", false, "Bad file name: the answers would be written over the report"},
      {"c:\\.\\INCOMPL.png", false, "Bad file name: the answers would be written over the graph picture"},
      {"c:\\.\\INCOMPL.json", true, "Bad file name: the answers would be written over the data export"},
      {"c:\\.\\INCOMPL.pdf", true, "Bad file name: the answers would be written over the PDF report"},
      {"c:\\.\\INCOMPL.json", false,
       "Bad file name: the answers file's backup c:\\.\\INCOMPL.BAK would be written over the test data "
       "file's backup"},
      {"c:\\.\\nowhere\\a.json", true, "Path not found"},
  };
  testing_support::TempDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(c.message, testing_support::failureOf([&] {
                refuseSavedAnswersTarget(c.target, "c:\\.\\INCOMPL.DAT", c.exports);
              }));
  }
  // Checked once after the loop, so a leftover of any row fails here, the two accepted targets
  // included.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the probe leaves nothing behind";
}

}  // namespace
}  // namespace tieval
