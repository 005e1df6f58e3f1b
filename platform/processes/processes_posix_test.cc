// Jobs in forked children: a child ended by a signal is a failure that names
// it, and a signal that ends the parent ends its children, whose temporaries
// go with them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/processes/processes.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

TEST(RunApartPosix, EachJobRunsInAChildOfItsOwn) {
  testing_support::TempDirectory dir;
  std::vector<ApartJob> jobs;
  for (const char* name : {"A", "B"}) {
    jobs.push_back({name, [&dir, name] { dir.write(name, std::to_string(::getpid())); }});
  }
  runApart(jobs);
  const std::string here = std::to_string(::getpid());
  EXPECT_NE(here, dir.read("A"));
  EXPECT_NE(here, dir.read("B"));
  EXPECT_NE(dir.read("A"), dir.read("B"));
}

TEST(RunApartPosix, AChildEndedBeforeItsReportFailsSayingHowAndTheOthersRunOn) {
  const struct {
    const char* name;
    void (*end)();
    const char* message;
  } cases[] = {
      {"killed", [] { ::raise(SIGKILL); }, "Internal error: writing B ended by signal 9 (Killed)"},
      // A signal of the ending signals' handler: the child still ends of it.
      {"terminated", [] { ::raise(SIGTERM); },
       "Internal error: writing B ended by signal 15 (Terminated)"},
      {"left", [] { ::_exit(3); }, "Internal error: writing B ended with exit status 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDirectory dir;
    const std::vector<ApartJob> jobs = {
        {"writing A", [&] { dir.write("A", "done"); }},
        {"writing B", c.end},
        {"writing C",
         [&] {
           throw Failure{"Disk full", ""};
         }},
        {"writing D", [&] { dir.write("D", "done"); }},
    };
    try {
      runApart(jobs);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(c.message, failure.message);
    }
    EXPECT_EQ("done", dir.read("A"));
    EXPECT_EQ("done", dir.read("D"));
  }
}

// The names in the directory that are temporaries of outputs (".X.TXT.k3Zq9a").
std::vector<std::string> temporaries(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) found.push_back(name);
  }
  return found;
}

TEST(RunApartPosix, ASignalThatEndsTheParentEndsItsChildrenAndTheirTemporaries) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    testing_support::TempDirectory dir;
    const std::filesystem::path pidFile = dir.path() / "child.pid";
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
      // The parent of the jobs: its child writes an output that takes ten
      // seconds, so that a child left running ends in the end all the same.
      const std::vector<ApartJob> jobs = {{"writing X.TXT", [&] {
                                             OutputFile file("X.TXT");
                                             file.put("half");
                                             dir.write("child.pid", std::to_string(::getpid()));
                                             for (int i = 0; i < 100; ++i) ::usleep(100000);
                                           }}};
      runApart(jobs);
      ::_exit(0);
    }
    for (int i = 0; i < 5000 && dir.read("child.pid").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const pid_t child = std::stoi(dir.read("child.pid"));
    EXPECT_EQ(1u, temporaries(dir.path()).size());
    ::kill(parent, signal);
    int status = 0;
    ASSERT_EQ(parent, ::waitpid(parent, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The child was waited for by its parent's handler, its temporary gone.
    EXPECT_NE(0, ::kill(child, 0));
    EXPECT_EQ(std::vector<std::string>{}, temporaries(dir.path()));
  }
}

}  // namespace
}  // namespace platform
