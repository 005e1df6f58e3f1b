// Jobs run apart: every job runs to its end, and the first failure in the
// order given is the one thrown, of the kind and with the texts the job threw.
#include "platform/processes/processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

// Waits, a few seconds at most, until the file is there.
void awaitFile(const std::filesystem::path& file) {
  for (int i = 0; i < 5000 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(RunApart, EveryJobRunsAndTheFirstFailureInTheOrderGivenIsThrown) {
  testing_support::TempDirectory dir;
  const auto done = [&](const std::string& name) { return [&dir, name] { dir.write(name, "done"); }; };
  // The third job fails before the second (which waits for it): the order
  // given decides, not the order in time.
  const std::vector<ApartJob> jobs = {
      {"writing A", done("A")},
      {"writing B",
       [&] {
         awaitFile(dir.path() / "C");
         throw Failure{"Disk full", "in result exports", "Free some space"};
       }},
      {"writing C",
       [&] {
         dir.write("C", "done");
         throw Failure{"Path not found", "in result exports"};
       }},
      {"writing D", done("D")},
  };
  try {
    runApart(jobs);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ("Disk full", failure.message);
    EXPECT_EQ("in result exports", failure.where);
    EXPECT_EQ("Free some space", failure.hint);
  }
  for (const char* name : {"A", "C", "D"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("done", dir.read(name));
  }
}

TEST(RunApart, JobsThatEndWellThrowNothing) {
  testing_support::TempDirectory dir;
  std::vector<ApartJob> jobs;
  for (const char* name : {"A", "B", "C"}) {
    jobs.push_back({std::string("writing ") + name, [&dir, name] { dir.write(name, name); }});
  }
  EXPECT_NO_THROW(runApart(jobs));
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(name, dir.read(name));
  EXPECT_NO_THROW(runApart({}));
}

// What a job throws, and what the caller catches: the same kind and text.
TEST(RunApart, AFailureReachesTheCallerOfTheKindTheJobThrew) {
  const struct {
    const char* name;
    std::function<void()> run;
    const char* kind;
    const char* what;
  } cases[] = {
      {"failure",
       [] {
         throw Failure{"Path/File access error", "", ""};
       },
       "Failure", "Path/File access error"},
      {"out of memory", [] { throw std::bad_alloc(); }, "std::bad_alloc", ""},
      {"runtime error", [] { throw std::runtime_error("cairo status 3"); }, "std::exception",
       "cairo status 3"},
      {"other standard exception", [] { throw std::out_of_range("vector::at"); }, "std::exception",
       "vector::at"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ApartJob> jobs = {{"writing A", [] {}}, {"writing B", c.run}};
    std::string kind = "none", what;
    try {
      runApart(jobs);
    } catch (const Failure& failure) {
      kind = "Failure";
      what = failure.message;
    } catch (const std::bad_alloc&) {
      kind = "std::bad_alloc";
    } catch (const std::exception& error) {
      kind = "std::exception";
      what = error.what();
    }
    EXPECT_EQ(c.kind, kind);
    EXPECT_EQ(c.what, what);
  }
}

}  // namespace
}  // namespace platform
