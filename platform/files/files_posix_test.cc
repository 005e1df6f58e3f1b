// Files under DOS names on POSIX systems: every drive letter standing for the
// start directory, letter case looked up, symbolic links, permissions,
// FIFOs and devices, and a full disk.
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "platform/files/files_test_support.h"
#include "tests/file_size_limit.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

TEST_F(FilesTest, NamesMapOntoTheStartDirectory) {
  const struct {
    const char* dosName;
    fs::path expected;
  } cases[] = {
      {"c:\\Tests\\OVEN1.DAT", root_ / "Tests" / "OVEN1.DAT"},
      {"C:\\tests\\oven1.dat", root_ / "Tests" / "OVEN1.DAT"},  // letter case differs
      {"a:\\.\\new.dat", root_ / "new.dat"},
      {"d:\\tests\\new.dat", root_ / "Tests" / "new.dat"},
      {":\\.\\x.dat", root_ / "x.dat"},
      // Below a missing directory nothing is looked up: the names stay as given.
      {"c:\\nosuch\\tests\\oven1.dat", root_ / "nosuch" / "tests" / "oven1.dat"},
      {"c:\\tests\\..\\TESTS\\oven1.dat", root_ / "Tests" / ".." / "Tests" / "OVEN1.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosName);
    EXPECT_EQ(c.expected, hostPath(c.dosName));
  }
  EXPECT_EQ(root_ / "Tests" / "OVEN1.DAT",
            hostPath("c:\\" + (root_ / "tests").string() + "\\oven1.dat"));
}

TEST_F(FilesTest, ShownNamesAreTheDosNameOrTheHostPath) {
  const std::string tests = (root_ / "Tests").string();
  const struct {
    std::string dosName, shown;
  } cases[] = {
      {"c:\\.\\REF.int", "c:\\.\\REF.int"},
      {"c:\\tests\\REF.int", "c:\\tests\\REF.int"},
      {"c:\\" + tests + "\\REF.int", tests + "/REF.int"},
      {"c:\\" + root_.string() + "/tests\\oven1.dat", tests + "/OVEN1.DAT"},  // as found
      {"c:\\data\\" + tests + "\\REF.int", tests + "/REF.int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosName);
    EXPECT_EQ(c.shown, shownName(c.dosName));
  }
}

// A file named on the command line is a path of this computer: no drive, no
// backslash as a separator, no letter case looked up, no character refused.
TEST_F(FilesTest, ACommandLineNameIsAPathOfThisComputer) {
  std::ofstream(root_ / "REF.DAT") << "drive";
  std::ofstream(root_ / "c:REF.DAT") << "colon";
  const struct {
    const char* argument;
    fs::path expected;
  } cases[] = {
      {"c:REF.DAT", root_ / "c:REF.DAT"},
      {":REF.DAT", root_ / ":REF.DAT"},
      {"a\\b.DAT", root_ / "a\\b.DAT"},
      {"tests/oven1.dat", root_ / "tests" / "oven1.dat"},
      {"Tests/../REF*.DAT", root_ / "Tests" / ".." / "REF*.DAT"},
      {"/srv/lab/X.DAT", "/srv/lab/X.DAT"},
      // What reads as the dialogue's DOS name is made a path first.
      {"c:\\x.dat", root_ / "." / "c:\\x.dat"},
      {":\\.\\x.dat", root_ / "." / ":\\.\\x.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(c.expected, hostPath(commandLinePath(c.argument)));
  }
  EXPECT_EQ("colon", wholeFile(commandLinePath("c:REF.DAT")));
  EXPECT_EQ("./c:\\x.dat", commandLinePath("c:\\x.dat"));
  EXPECT_EQ("c:REF.DAT", commandLinePath("c:REF.DAT"));
  EXPECT_EQ("c:REF.DAT", shownName(commandLinePath("c:REF.DAT")));
  EXPECT_EQ("File not found", failureOf([] { InputFile file(commandLinePath("ref.dat")); }));
}

// The system's devices and processes are no place for a file: "/dev/stdin" as
// the data file would put its report at "/dev/stdin.rep".
TEST_F(FilesTest, NoFileIsWrittenIntoDevOrProc) {
  fs::create_directory_symlink("/dev", root_ / "devices");
  const std::string refused = "Path/File access error: outputs are never written into /dev or /proc";
  const struct {
    const char* name;
    std::function<void()> action;
    fs::path path;
  } cases[] = {
      {"an output in /dev", [] { OutputFile("/dev/tie_files_test.rep"); }, "/dev/tie_files_test.rep"},
      {"an output below /dev", [] { OutputFile("/dev/shm/tie_files_test.rep"); },
       "/dev/shm/tie_files_test.rep"},
      {"an output in /dev by a link", [] { OutputFile("devices/tie_files_test.json"); },
       "/dev/tie_files_test.json"},
      {"an output in /proc", [] { OutputFile("/proc/self/tie_files_test.rep"); }, ""},
      {"a record file in /dev", [] { RecordFile("/dev/tie_files_test.DAT", "/dev/tie_files_test.BAK"); },
       "/dev/tie_files_test.DAT"},
      {"an output with a backup in /dev",
       [] { OutputFile("/dev/shm/tie_files_test.json", "/dev/shm/tie_files_test.BAK"); },
       "/dev/shm/tie_files_test.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refused, failureOf(c.action));
    if (!c.path.empty()) {
      EXPECT_FALSE(fs::exists(c.path));
      fs::remove(c.path);
    }
  }
}

// A name of many parts (a command line or an answers file has no length
// bound) is mapped part by part, in time that grows with its length.
TEST_F(FilesTest, ANameOfManyPartsMapsPartByPart) {
  std::string dosName = "c:\\Tests";
  fs::path expected = root_ / "Tests";
  for (int i = 0; i < 100000; ++i) {
    dosName += "\\d";
    expected /= "d";
  }
  dosName += "\\X.DAT";
  expected /= "X.DAT";
  EXPECT_EQ(expected, hostPath(dosName));
  EXPECT_EQ("Bad file name", failureOf([&] { InputFile file(dosName); }));
}

TEST_F(FilesTest, OutputFileReplacesASymbolicLinkItselfNeverItsTarget) {
  std::ofstream(root_ / "victim") << "keep me";
  fs::create_symlink(root_ / "victim", root_ / "Tests" / "REF.rep");
  fs::create_symlink(root_ / "nowhere", root_ / "Tests" / "REF.int");
  fs::create_symlink("LOOP.png", root_ / "Tests" / "LOOP.png");
  for (const char* name : {"REF.rep", "REF.int", "LOOP.png"}) {
    SCOPED_TRACE(name);
    OutputFile file(std::string("c:\\tests\\") + name);
    file.put("new");
    file.close();
    EXPECT_FALSE(fs::is_symlink(root_ / "Tests" / name));
    EXPECT_EQ("new", contentOf(root_ / "Tests" / name));
  }
  EXPECT_EQ("keep me", contentOf(root_ / "victim"));
  EXPECT_FALSE(fs::exists(root_ / "nowhere"));
}

TEST_F(FilesTest, OutputFileKeepsThePermissionsOfTheFileItReplaces) {
  fs::permissions(root_ / "Tests" / "OVEN1.DAT", fs::perms(0640));
  OutputFile file("c:\\tests\\oven1.dat");
  file.close();
  EXPECT_EQ(fs::perms(0640), fs::status(root_ / "Tests" / "OVEN1.DAT").permissions());
}

TEST_F(FilesTest, OnlyRegularFilesAreReplacedOrReadAndNothingWaits) {
  // A FIFO opened for reading without a writer would wait for good: the alarm
  // ends the test program instead.
  ::alarm(10);
  ASSERT_EQ(0, ::mkfifo((root_ / "Tests" / "FIFO.rep").c_str(), 0666));
  ASSERT_EQ(0, ::mkfifo((root_ / "Tests" / "FIFO.DAT").c_str(), 0666));
  fs::create_symlink("LOOP.DAT", root_ / "Tests" / "LOOP.DAT");
  fs::create_symlink(root_ / "Tests" / "OVEN1.DAT", root_ / "Tests" / "LINK.DAT");
  const struct {
    const char* name;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"FIFO as output", [] { OutputFile("c:\\tests\\fifo.rep"); }, "Path/File access error"},
      {"FIFO as input", [] { InputFile("c:\\tests\\fifo.dat"); }, "Path/File access error"},
      {"device as output", [] { OutputFile("c:\\/dev\\null"); }, "Path/File access error"},
      {"endless device as input", [] { InputFile("c:\\/dev\\zero"); }, "Path/File access error"},
      {"full device as input", [] { InputFile("c:\\/dev\\full"); }, "Path/File access error"},
      {"link loop as input", [] { InputFile("c:\\tests\\loop.dat"); }, "Path not found"},
      {"link to a file as input", [] { InputFile("c:\\tests\\link.dat"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.action));
  }
  ::alarm(0);
}

// Temporaries that killed or crashed runs left beside an output go when the
// output is next written; a temporary a live run holds (locked) stays, and so
// does every other name.
TEST_F(FilesTest, OutputFileRemovesTheTemporariesThatEndedRunsLeft) {
  const fs::path tests = root_ / "Tests";
  const std::vector<std::string> stale = {".OVEN1.DAT.abc123", ".OVEN1.DAT.Zz9Zz9"};
  const std::vector<std::string> kept = {".OVEN1.DAT.live01", ".OVEN1.DAT.seven77", ".OVEN1.DAT.ab-123",
                                         ".OTHER.rep.abcdef", "OVEN1.DAT.abcdef", "OVEN1.DAT"};
  for (const std::string& name : stale) std::ofstream(tests / name) << "left";
  for (const std::string& name : kept) std::ofstream(tests / name) << "kept";
  const int live = ::open((tests / ".OVEN1.DAT.live01").c_str(), O_RDONLY);
  ASSERT_EQ(0, ::flock(live, LOCK_EX));
  OutputFile file("c:\\tests\\oven1.dat");
  file.put("new");
  file.close();
  ::close(live);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, namesIn(tests));
  EXPECT_EQ("new", contentOf(tests / "OVEN1.DAT"));
}

// A signal that ends the process while outputs are written (on this thread
// or another) takes their temporaries with it.
TEST_F(FilesTest, ASignalRemovesTheTemporariesBeingWritten) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          OutputFile written("c:\\tests\\oven1.dat");
          written.put("half");
          std::atomic<bool> open{false};
          std::thread other([&] {
            OutputFile there("c:\\tests\\REF.rep");
            open = true;
            for (;;) ::pause();
          });
          while (!open) std::this_thread::yield();
          ::raise(signal);
        },
        testing::KilledBySignal(signal), "");
    EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
  }
}

TEST_F(FilesTest, FullDiskIsDiskFullAndTheOldFileStays) {
  std::string report(4096, 'r');
  {
    FileSizeLimit limit(1000);
    OutputFile file("c:\\tests\\oven1.dat");
    file.put(report);
    EXPECT_EQ("Disk full", failureOf([&] { file.close(); }));
  }
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
}

// The disk fills while a long file goes out in pieces: the piece fails as
// close() would, and the old file stays with no temporary beside it.
TEST_F(FilesTest, FullDiskWhileFlushingIsDiskFullAndTheOldFileStays) {
  {
    FileSizeLimit limit(100000);
    OutputFile file("c:\\tests\\oven1.dat");
    file.put(std::string(70000, 'a'));
    file.flush();
    file.put(std::string(70000, 'b'));
    EXPECT_EQ("Disk full", failureOf([&] { file.flush(); }));
    EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
    file.close();  // nothing left to put in place
  }
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
}

// A symbolic link or a FIFO named as the record file is never replaced, nor
// what the link points to.
TEST_F(FilesTest, RecordFileRefusesLinksAndFifos) {
  std::ofstream(root_ / "victim") << "keep me";
  fs::create_symlink(root_ / "victim", root_ / "Tests" / "LINK.DAT");
  ASSERT_EQ(0, ::mkfifo((root_ / "Tests" / "FIFO.DAT").c_str(), 0666));
  const struct {
    const char* name;
    const char* backup;
    const char* message;
  } cases[] = {
      {"c:\\tests\\link.dat", "c:\\tests\\link.BAK", "Path/File access error"},
      {"c:\\tests\\fifo.dat", "c:\\tests\\fifo.BAK", "Path/File access error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf([&] { RecordFile(c.name, c.backup); }));
  }
  EXPECT_EQ("keep me", contentOf(root_ / "victim"));
  EXPECT_TRUE(fs::is_symlink(root_ / "Tests" / "LINK.DAT"));
}

TEST_F(FilesTest, RecordFileFollowsALinkToADirectoryOnTheWay) {
  fs::create_directory_symlink(root_ / "Tests", root_ / "linked");
  RecordFile file("c:\\linked\\new.dat", "c:\\linked\\new.BAK");
  file.put("x");
  file.close();
  EXPECT_EQ("x", contentOf(root_ / "Tests" / "new.dat"));
}

TEST_F(FilesTest, RecordFileOnAFullDiskKeepsOnlyWholeCommits) {
  RecordFile file("c:\\tests\\full.dat", "c:\\tests\\full.BAK");
  FileSizeLimit limit(8);
  file.put(" 3 ");
  file.endLine();
  file.commit();
  file.put(" 904 ");  // its first three bytes fit, the rest does not
  file.endLine();
  EXPECT_EQ("Disk full", failureOf([&] { file.commit(); }));
  EXPECT_EQ(" 3 \r\n", contentOf(root_ / "Tests" / "full.dat"));
}

// ---- A file replaced whole with a backup, and one file under two names ----

// "c:\tests\oven1.dat" -> "c:\tests\oven1.BAK"
std::string backupNameOf(const char* name) {
  std::string text(name);
  return text.substr(0, text.rfind('.')) + ".BAK";
}

TEST_F(FilesTest, OutputFileWithBackupKeepsTheOldFileOnceTheNewOneIsWhole) {
  std::ofstream(root_ / "Tests" / "oven1.bak") << "older";
  {
    OutputFile file("c:\\tests\\oven1.dat", "c:\\tests\\oven1.BAK");
    file.put(" 2 ");
    file.endLine();
    EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));  // both as they were until close
    EXPECT_EQ("older", contentOf(root_ / "Tests" / "oven1.bak"));
    file.close();
    EXPECT_TRUE(file.keptBackup());
  }
  EXPECT_EQ(" 2 \r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "oven1.bak"));
  EXPECT_EQ((std::vector<std::string>{"OVEN1.DAT", "oven1.bak"}), namesIn(root_ / "Tests"));
  OutputFile fresh("c:\\tests\\new.dat", "c:\\tests\\new.BAK");
  fresh.close();
  EXPECT_FALSE(fresh.keptBackup());
  EXPECT_FALSE(fs::exists(root_ / "Tests" / "new.BAK"));
}

TEST_F(FilesTest, OutputFileWithBackupOnAFullDiskChangesNothing) {
  std::ofstream(root_ / "Tests" / "OVEN1.BAK") << "older";
  for (const char* name : {"c:\\tests\\oven1.dat", "c:\\tests\\new.dat"}) {
    SCOPED_TRACE(name);
    FileSizeLimit limit(1000);
    OutputFile file(name, backupNameOf(name));
    file.put(std::string(4096, 'r'));
    EXPECT_EQ("Disk full", failureOf([&] { file.close(); }));
  }
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ("older", contentOf(root_ / "Tests" / "OVEN1.BAK"));
  EXPECT_EQ((std::vector<std::string>{"OVEN1.BAK", "OVEN1.DAT"}), namesIn(root_ / "Tests"));
}

// Two runs that found the same file: the later one to close finds it gone
// and changes nothing, so that the backup is the file both found.
TEST_F(FilesTest, OutputFileWithBackupReplacedMeanwhileChangesNothing) {
  for (const char* name : {"oven1.dat", "new.dat"}) {
    SCOPED_TRACE(name);
    const std::string dosName = std::string("c:\\tests\\") + name;
    OutputFile first(dosName, backupNameOf(dosName.c_str()));
    OutputFile second(dosName, backupNameOf(dosName.c_str()));
    first.put("first");
    second.put("second");
    first.close();
    EXPECT_EQ("File replaced meanwhile by another program", failureOf([&] { second.close(); }));
  }
  EXPECT_EQ("first", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "oven1.BAK"));
  EXPECT_EQ("first", contentOf(root_ / "Tests" / "new.dat"));
  EXPECT_EQ((std::vector<std::string>{"OVEN1.DAT", "new.dat", "oven1.BAK"}), namesIn(root_ / "Tests"));
}

TEST_F(FilesTest, OutputFileWithBackupRefusesWhatItCannotSafelyReplace) {
  std::ofstream(root_ / "victim") << "keep me";
  fs::create_symlink(root_ / "victim", root_ / "Tests" / "LINK.DAT");
  fs::create_directory(root_ / "Tests" / "DIRBAK.BAK");
  std::ofstream(root_ / "Tests" / "DIRBAK.DAT") << "old";
  std::ofstream(root_ / "Tests" / "SELF.BAK") << "old";
  const struct {
    const char* name;
    const char* backup;
    const char* message;
  } cases[] = {
      {"c:\\tests\\link.dat", "c:\\tests\\link.BAK", "Path/File access error"},
      {"c:\\tests\\dirbak.dat", "c:\\tests\\dirbak.BAK", "Path/File access error"},
      {"c:\\tests\\self.bak", "c:\\tests\\self.BAK", "Bad file name"},
      {"c:\\.\\tests", "c:\\.\\tests.BAK", "Path/File access error"},
      {"c:\\nodir\\x.dat", "c:\\nodir\\x.BAK", "Path not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf([&] { OutputFile(c.name, c.backup); }));
  }
  EXPECT_EQ("keep me", contentOf(root_ / "victim"));
  EXPECT_TRUE(fs::is_symlink(root_ / "Tests" / "LINK.DAT"));
  EXPECT_EQ("old", contentOf(root_ / "Tests" / "SELF.BAK"));
}

TEST_F(FilesTest, OutputFileWithABackupThatIsTheFileAlready) {
  fs::create_hard_link(root_ / "Tests" / "OVEN1.DAT", root_ / "Tests" / "OVEN1.BAK");
  OutputFile file("c:\\tests\\oven1.dat", "c:\\tests\\oven1.BAK");
  file.put("new");
  file.close();
  EXPECT_EQ("new", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.BAK"));
  EXPECT_EQ((std::vector<std::string>{"OVEN1.BAK", "OVEN1.DAT"}), namesIn(root_ / "Tests"));
}

TEST_F(FilesTest, SameFileComparesTheFilesNotTheirNames) {
  std::ofstream(root_ / "Tests" / "other.dat") << "1\r\n";
  fs::create_hard_link(root_ / "Tests" / "OVEN1.DAT", root_ / "hard.dat");
  fs::create_symlink(root_ / "Tests" / "OVEN1.DAT", root_ / "soft.dat");
  const struct {
    const char* one;
    const char* other;
    bool same;
  } cases[] = {
      {"c:\\tests\\oven1.dat", "c:\\tests\\oven1.dat", true},
      {"c:\\tests\\oven1.dat", "C:\\TESTS\\OVEN1.DAT", true},
      {"c:\\tests\\oven1.dat", "c:\\hard.dat", true},
      {"c:\\soft.dat", "c:\\tests\\oven1.dat", true},
      {"c:\\tests\\oven1.dat", "c:\\tests\\other.dat", false},  // the same text, not the same file
      {"c:\\tests\\none.dat", "c:\\tests\\none.dat", false},
      {"c:\\tests\\oven1.dat", "c:\\tests\\a*b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.one) + " " + c.other);
    EXPECT_EQ(c.same, sameFile(c.one, c.other));
  }
}

}  // namespace
}  // namespace platform
