// DOS-style names on the host, and the host errors as the system's messages.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/failure.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

using testing_support::failureOf;

namespace fs = std::filesystem;

// Every test starts with a directory Tests holding one file, OVEN1.DAT, in a scratch directory of
// its own.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Tests");
    // The unnamed stream closes at the end of the statement, so the line is on disk before a test
    // opens the file.
    std::ofstream(root_ / "Tests" / "OVEN1.DAT") << "1\r\n";
  }
  testing_support::TempDirectory scratch_;
  // Must stay below scratch_: members are initialised in the order they are declared, and this one
  // reads scratch_.path().
  const fs::path root_ = scratch_.path();
};

TEST_F(FilesTest, NamesMapOntoTheStartDirectory) {
  // The drive letter does not matter, and may even be missing. An existing name is found whatever
  // its letter case; new.dat does not exist, so only its directory is matched: d:\tests\new.dat
  // gives Tests/new.dat.
  const struct {
    const char* dosName;
    fs::path expected;
  } cases[] = {
      {"c:\\Tests\\OVEN1.DAT", root_ / "Tests" / "OVEN1.DAT"},
      {"C:\\tests\\oven1.dat", root_ / "Tests" / "OVEN1.DAT"},  // letter case differs
      {"a:\\.\\new.dat", root_ / "new.dat"},
      {"d:\\tests\\new.dat", root_ / "Tests" / "new.dat"},
      {":\\.\\x.dat", root_ / "x.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosName);
    EXPECT_EQ(c.expected, hostPath(c.dosName));
  }
  // A whole host path may follow the drive, with host and DOS separators mixed; its letter case is
  // matched too.
  EXPECT_EQ(root_ / "Tests" / "OVEN1.DAT",
            hostPath("c:\\" + (root_ / "tests").string() + "\\oven1.dat"));
}

TEST_F(FilesTest, HostErrorsBecomeTheSystemsMessages) {
  // What is missing decides the message: none.dat in an existing directory is "File not found",
  // x.dat below a missing one is "Path not found". A file used as a directory counts as a missing
  // path.
  const struct {
    const char* name;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"missing file", [] { InputFile("c:\\tests\\none.dat"); }, "File not found"},
      {"missing directory", [] { InputFile("c:\\nodir\\x.dat"); }, "Path not found"},
      {"create in missing directory", [] { OutputFile("c:\\nodir\\x.dat"); }, "Path not found"},
      {"directory as file", [] { OutputFile("c:\\.\\tests"); }, "Path/File access error"},
      {"read a directory", [] { InputFile("c:\\.\\tests"); }, "Path/File access error"},
      {"no file name", [] { OutputFile("c:\\.\\"); }, "Bad file name"},
      {"wildcard", [] { OutputFile("c:\\.\\*.dat"); }, "Bad file name"},
      {"file as directory", [] { OutputFile("c:\\tests\\oven1.dat\\x"); }, "Path not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.action));
  }
}

TEST_F(FilesTest, OutputFileWritesCrLfLinesAndReplacesTheOldFile) {
  {
    OutputFile file("c:\\tests\\oven1.dat");
    file.put(" 5 ");
    file.endLine();
    EXPECT_EQ(1, file.column());
    file.put("ab");
    EXPECT_EQ(3, file.column());
    file.close();
  }
  // Binary mode keeps CR LF as two bytes on every host; the name in capitals shows that the old
  // file was replaced, not joined by a second one.
  std::ifstream in(root_ / "Tests" / "OVEN1.DAT", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(" 5 \r\nab", content);
}

TEST_F(FilesTest, FullDiskIsDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Makes c:\.\full name the device /dev/full, where writes fail for lack of space.
  setStartDirectory("/dev");
  OutputFile file("c:\\.\\full");
  file.put("x");
  // put() stands outside failureOf, so the failure has to come from flush() and not before.
  EXPECT_EQ("Disk full", failureOf([&] { file.flush(); }));
}

TEST_F(FilesTest, InputFileReadsToTheEnd) {
  InputFile file("c:\\tests\\oven1.dat");
  EXPECT_EQ('1', file.peek());
  EXPECT_EQ('1', file.get());
  EXPECT_EQ('\r', file.get());
  EXPECT_EQ('\n', file.get());
  // The end is no failure: get() and peek() both answer -1, however often they are asked.
  EXPECT_EQ(-1, file.get());
  EXPECT_EQ(-1, file.peek());
}

}  // namespace
}  // namespace platform
