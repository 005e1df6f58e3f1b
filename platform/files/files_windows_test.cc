// Files under DOS names on Windows: the drive letters and their current
// folders, the Windows errors as the system's messages, and devices and
// read-only files.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/files/files_test_support.h"
#include "platform/files/files_windows.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

TEST_F(FilesTest, TheDriveIsTheDriveAndDotItsCurrentFolder) {
  // The letter taken from root_ below means something only if a colon follows it; a scratch folder
  // on a network share has a backslash there, so the test stops here.
  ASSERT_EQ(':', root_.string()[1]) << "the scratch folder lies on no drive";
  const std::string drive = root_.string().substr(0, 1);
  // The last row asks for q:, or for r: when root_ lies on Q. Its expected path has no backslash
  // after the colon: "Q:.\x.dat" is relative to the current folder of Q, whereas "Q:\x.dat" would
  // start at its root.
  const struct {
    std::string dosName;
    fs::path expected;
  } cases[] = {
      {here("new.dat"), root_ / "new.dat"},
      {here("Tests\\OVEN1.DAT"), root_ / "Tests" / "OVEN1.DAT"},
      {":\\.\\x.dat", root_ / "x.dat"},  // an empty drive answer: the current drive
      {"in\\sub/x.csv", root_ / "in\\sub/x.csv"},  // a name of the command line
      {"c:\\tests\\oven1.dat", "C:\\tests\\oven1.dat"},
      {"d:\\lab\\run2\\x.dat", "D:\\lab\\run2\\x.dat"},
      {drive == "Q" ? "r:\\.\\x.dat" : "q:\\.\\x.dat",
       drive == "Q" ? "R:.\\x.dat" : "Q:.\\x.dat"},  // another drive's current folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosName);
    EXPECT_EQ(c.expected.wstring(), hostPath(c.dosName).wstring());
  }
}

TEST_F(FilesTest, EveryLetterStandsForAStartFolderOnNoDrive) {
  // With a share as the start folder, c: and q: followed by "\.\" both lead to it, while
  // "c:\tests\x.dat", which has no dot, stays on its drive.
  setStartDirectory("\\\\server\\lab");
  const struct {
    const char* dosName;
    const wchar_t* expected;
  } cases[] = {
      {"c:\\.\\x.dat", L"\\\\server\\lab\\x.dat"},
      {"q:\\.\\run2\\x.dat", L"\\\\server\\lab\\run2\\x.dat"},
      {"c:\\tests\\x.dat", L"C:\\tests\\x.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosName);
    EXPECT_EQ(std::wstring(c.expected), hostPath(c.dosName).wstring());
  }
}

// Windows names are UTF-16: a name that is not UTF-8 names no file.
TEST_F(FilesTest, ANameNotInUtf8IsABadFileName) {
  // The byte 0xFF occurs nowhere in valid UTF-8, so this name has no UTF-16 form.
  EXPECT_EQ("Bad file name", failureOf([&] { OutputFile(here("\xff.dat")); }));
  EXPECT_EQ("Bad file name", failureOf([&] { InputFile(here("\xff.dat")); }));
}

// Several codes share one message: a sharing violation and a write-protected disk both read
// "Path/File access error", so the text alone does not tell them apart.
TEST(WindowsErrors, MapToTheSameMessagesAsEverywhere) {
  const struct {
    unsigned long error;
    const char* message;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "File not found"},
      {ERROR_PATH_NOT_FOUND, "Path not found"},
      {ERROR_INVALID_DRIVE, "Path not found"},
      {ERROR_BAD_NETPATH, "Path not found"},
      {ERROR_ACCESS_DENIED, "Path/File access error"},
      {ERROR_SHARING_VIOLATION, "Path/File access error"},
      {ERROR_WRITE_PROTECT, "Path/File access error"},
      {ERROR_NOT_READY, "Disk not ready"},
      {ERROR_DISK_FULL, "Disk full"},
      {ERROR_HANDLE_DISK_FULL, "Disk full"},
      {ERROR_INVALID_NAME, "Bad file name"},
      {ERROR_FILENAME_EXCED_RANGE, "Bad file name"},
      {ERROR_CRC, "Device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(c.message, messageForWindowsError(c.error));
  }
}

TEST_F(FilesTest, DevicesFoldersAndReadOnlyFilesAreNeitherReplacedNorRead) {
  // The unnamed stream is destroyed at the end of this statement, so "old" is written and the file
  // closed before it turns read-only.
  std::ofstream(root_ / "locked.dat", std::ios::binary) << "old";
  SetFileAttributesW((root_ / "locked.dat").c_str(), FILE_ATTRIBUTE_READONLY);
  const struct {
    const char* name;
    // Held as a function so that the constructor runs inside failureOf, not while the table is
    // built.
    std::function<void()> action;
  } cases[] = {
      {"write NUL", [&] { OutputFile(here("NUL")); }},
      {"write con.txt", [&] { OutputFile(here("con.txt")); }},
      {"read COM1", [&] { InputFile(here("COM1")); }},
      {"record on LPT1", [&] { RecordFile(here("LPT1.DAT"), here("LPT1.BAK")); }},
      {"record on a folder", [&] { RecordFile(here("tests"), here("x.bak")); }},
      {"replace a read-only file", [&] { OutputFile(here("locked.dat")); }},
      {"record over a read-only file", [&] { RecordFile(here("locked.dat"), here("locked.bak")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ("Path/File access error", failureOf(c.action));
  }
  // DeleteFileW refuses a read-only file; with the attribute cleared, locked.dat can be deleted
  // along with the scratch folder.
  SetFileAttributesW((root_ / "locked.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  // Neither refused write may have emptied the file on its way to failing.
  EXPECT_EQ("old", wholeFile(here("locked.dat")));
}

// ---- A file replaced whole with a backup, and one file under two names ----

TEST_F(FilesTest, OutputFileWithBackupKeepsTheFileItFoundOnceTheNewOneIsWhole) {
  // A backup from an earlier run, so that the replacement has to overwrite one.
  std::ofstream(root_ / "Tests" / "OVEN1.BAK", std::ios::binary) << "older";
  {
    OutputFile file(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
    file.put(" 2 ");
    // Until close, both names keep their old contents; what was put shows under neither.
    EXPECT_EQ("1\r\n", wholeFile(here("Tests\\OVEN1.DAT")));
    EXPECT_EQ("older", wholeFile(here("Tests\\OVEN1.BAK")));
    file.close();
    EXPECT_TRUE(file.keptBackup());
  }
  EXPECT_EQ(" 2 ", wholeFile(here("Tests\\OVEN1.DAT")));
  EXPECT_EQ("1\r\n", wholeFile(here("Tests\\OVEN1.BAK")));
  // Both start while the file holds " 2 ". Closing the first moves " 2 " to the backup and puts
  // "first" in place. The second then finds another file than at its start and must fail, or
  // "first" would push " 2 " out of the backup.
  OutputFile first(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
  OutputFile second(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
  first.put("first");
  second.put("second");
  first.close();
  EXPECT_EQ("File replaced meanwhile by another program", failureOf([&] { second.close(); }));
  EXPECT_EQ("first", wholeFile(here("Tests\\OVEN1.DAT")));
  EXPECT_EQ(" 2 ", wholeFile(here("Tests\\OVEN1.BAK")));
  // Only the file and its backup remain. The second output is still in scope, so its failed close,
  // not its destructor, must have cleared what it wrote.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(root_ / "Tests"), fs::directory_iterator()));
}

TEST_F(FilesTest, SameFileComparesTheFilesNotTheirNames) {
  // The same bytes as OVEN1.DAT, so a comparison by content would wrongly call them one file.
  std::ofstream(root_ / "Tests" / "other.dat", std::ios::binary) << "1\r\n";
  // The new name comes first, the existing file second. File systems without hard links, such as
  // FAT, stop the test here.
  ASSERT_TRUE(CreateHardLinkW((root_ / "hard.dat").c_str(), (root_ / "Tests" / "OVEN1.DAT").c_str(), nullptr));
  EXPECT_TRUE(sameFile(here("Tests\\OVEN1.DAT"), here("TESTS\\oven1.dat")));
  EXPECT_TRUE(sameFile(here("Tests\\OVEN1.DAT"), here("hard.dat")));
  EXPECT_FALSE(sameFile(here("Tests\\OVEN1.DAT"), here("Tests\\other.dat")));
  // Equal names are not enough: with no file behind them there is nothing to be the same.
  EXPECT_FALSE(sameFile(here("none.dat"), here("none.dat")));
}

}  // namespace
}  // namespace platform
