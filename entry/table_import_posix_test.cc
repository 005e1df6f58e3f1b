// Importing over an existing test data file: a full disk, a kill at any
// moment and imports running at once never lose the file that was there.
// Other runs are child processes, as users start them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "entry/table_import.h"
#include "tests/failure_of.h"
#include "tests/file_size_limit.h"
#include "tests/temp_directory.h"

namespace entry {
namespace {

namespace fs = std::filesystem;

const std::string original = " 1 \r\n 1 \r\n 180 \r\n 1 \r\n 1 \r\n 1000 \r\n";  // what OUT.DAT held

// A table of `rows` specimens at one temperature, every time known.
std::string tableOf(int rows) {
  std::string table = "temperature,hours\n";
  for (int s = 0; s < rows; ++s) table += "180," + std::to_string(1000 + s) + "\n";
  return table;
}

std::vector<std::string> namesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Temporaries a killed run left behind go before the next trial.
void removeTemporaries(const fs::path& directory) {
  for (const std::string& name : namesIn(directory)) {
    if (name.starts_with(".")) fs::remove(directory / name);
  }
}

// Imports t.csv into OUT.DAT in `count` child processes that all start
// when `go` is closed.
std::vector<pid_t> startImports(int count, int& go) {
  int pipe[2];
  EXPECT_EQ(0, ::pipe(pipe));
  std::vector<pid_t> children;
  for (int c = 0; c < count; ++c) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[1]);
      char byte;
      (void)::read(pipe[0], &byte, 1);
      try {
        importTable({"t.csv", std::nullopt, std::nullopt, "OUT.DAT"});
      } catch (const platform::Failure&) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  ::close(pipe[0]);
  go = pipe[1];
  return children;
}

void waitFor(const std::vector<pid_t>& children) {
  for (pid_t child : children) ::waitpid(child, nullptr, 0);
}

class ImportOverAFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("t.csv", tableOf(20000));
    importTable({"t.csv", std::nullopt, std::nullopt, "WHOLE.DAT"});
    whole_ = dir_.read("WHOLE.DAT");
    fs::remove(dir_.path() / "WHOLE.DAT");
  }
  void startTrial() {
    removeTemporaries(dir_.path());
    fs::remove(dir_.path() / "OUT.BAK");
    dir_.write("OUT.DAT", original);
  }
  // The original is under one of the two names, and OUT.DAT holds it or the
  // whole import.
  void expectNothingLost() {
    const std::string out = dir_.read("OUT.DAT");
    EXPECT_TRUE(out == original || out == whole_) << out.size() << " bytes in OUT.DAT";
    EXPECT_TRUE(out == original || dir_.read("OUT.BAK") == original);
  }
  testing_support::TempDirectory dir_;
  std::string whole_;  // the file the import writes
};

TEST_F(ImportOverAFile, AFullDiskChangesNoFileAndSaysSo) {
  dir_.write("OUT.DAT", original);
  dir_.write("OUT.BAK", "older");
  const struct {
    const char* target;
    const char* message;
  } cases[] = {
      {"OUT.DAT", "OUT.DAT: Disk full: no file has been changed"},
      {"NEW.DAT", "NEW.DAT: Disk full: no file has been changed"},
      {"OUT.DAT", "OUT.DAT: Disk full: no file has been changed"},  // the retry too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    testing_support::FileSizeLimit limit(1000);
    EXPECT_EQ(c.message, testing_support::failureOf(
                             [&] { importTable({"t.csv", std::nullopt, std::nullopt, c.target}); }));
  }
  EXPECT_EQ(original, dir_.read("OUT.DAT"));
  EXPECT_EQ("older", dir_.read("OUT.BAK"));
  EXPECT_EQ((std::vector<std::string>{"OUT.BAK", "OUT.DAT", "t.csv"}), namesIn(dir_.path()));
}

TEST_F(ImportOverAFile, AKillAtAnyMomentLosesNothing) {
  const auto start = std::chrono::steady_clock::now();
  startTrial();
  importTable({"t.csv", std::nullopt, std::nullopt, "OUT.DAT"});
  const auto importTime = std::chrono::steady_clock::now() - start;
  std::mt19937 random(20240);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    startTrial();
    int go = -1;
    const std::vector<pid_t> children = startImports(1, go);
    ::close(go);
    std::this_thread::sleep_for(importTime * (random() % 1000) / 800);
    ::kill(children.front(), SIGKILL);
    waitFor(children);
    expectNothingLost();
    // The next import keeps what the killed one left under the name.
    const std::string left = dir_.read("OUT.DAT");
    importTable({"t.csv", std::nullopt, std::nullopt, "OUT.DAT"});
    EXPECT_EQ(whole_, dir_.read("OUT.DAT"));
    EXPECT_EQ(left, dir_.read("OUT.BAK"));
  }
}

TEST_F(ImportOverAFile, ImportsAtOnceNeverLoseTheFile) {
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    startTrial();
    int go = -1;
    const std::vector<pid_t> children = startImports(4, go);
    ::close(go);
    waitFor(children);
    expectNothingLost();
    EXPECT_EQ((std::vector<std::string>{"OUT.BAK", "OUT.DAT", "t.csv"}), namesIn(dir_.path()));
  }
}

}  // namespace
}  // namespace entry
