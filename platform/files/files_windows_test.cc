// DOS names as Windows paths, and the Windows errors as the system's messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/windows_errors.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("files_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Tests");
    std::ofstream(root_ / "Tests" / "OVEN1.DAT", std::ios::binary) << "1\r\n";
    setStartDirectory(root_);
  }
  void TearDown() override {
    setStartDirectory(fs::current_path());
    fs::remove_all(root_);
  }
  // The DOS name of `rest` in the current folder of the scratch folder's drive.
  std::string here(const std::string& rest) const {
    return root_.string().substr(0, 1) + ":\\.\\" + rest;
  }
  fs::path root_;
};

TEST_F(FilesTest, TheDriveIsTheDriveAndDotItsCurrentFolder) {
  ASSERT_EQ(':', root_.string()[1]) << "the scratch folder lies on no drive";
  const std::string drive = root_.string().substr(0, 1);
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

TEST_F(FilesTest, LetterCaseIsIgnoredByTheFileSystem) {
  EXPECT_EQ("1\r\n", wholeFile(here("tests\\oven1.dat")));
  EXPECT_TRUE(fileExists(here("TESTS\\Oven1.Dat")));
  EXPECT_FALSE(fileExists(here("tests")));
}

TEST_F(FilesTest, HostErrorsBecomeTheSystemsMessages) {
  const struct {
    const char* name;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"missing file", [&] { InputFile(here("tests\\none.dat")); }, "File not found"},
      {"missing directory", [&] { InputFile(here("nodir\\x.dat")); }, "Path not found"},
      {"create in missing directory", [&] { OutputFile(here("nodir\\x.dat")); }, "Path not found"},
      {"directory as file", [&] { OutputFile(here("tests")); }, "Path/File access error"},
      {"read a directory", [&] { InputFile(here("tests")); }, "Path/File access error"},
      {"no file name", [&] { OutputFile(here("")); }, "Bad file name"},
      {"wildcard", [&] { OutputFile(here("*.dat")); }, "Bad file name"},
      {"not UTF-8", [&] { OutputFile(here("\xff.dat")); }, "Bad file name"},
      {"file as directory", [&] { OutputFile(here("tests\\oven1.dat\\x")); }, "Path not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.action));
  }
}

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

TEST_F(FilesTest, OutputFileWritesCrLfLinesAndReplacesTheOldFile) {
  {
    OutputFile file(here("tests\\oven1.dat"));
    file.put(" 5 ");
    file.endLine();
    EXPECT_EQ(1, file.column());
    file.put("ab");
    EXPECT_EQ(3, file.column());
    file.close();
  }
  std::ifstream in(root_ / "Tests" / "OVEN1.DAT", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(" 5 \r\nab", content);
}

TEST_F(FilesTest, OutputFileLeftUnclosedLeavesTheOldFileAndNoTemporary) {
  {
    OutputFile file(here("tests\\oven1.dat"));
    file.put("new");
  }
  EXPECT_EQ("1\r\n", wholeFile(here("tests\\oven1.dat")));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(root_ / "Tests"), fs::directory_iterator()));
}

TEST_F(FilesTest, DevicesFoldersAndReadOnlyFilesAreNeitherReplacedNorRead) {
  std::ofstream(root_ / "locked.dat", std::ios::binary) << "old";
  SetFileAttributesW((root_ / "locked.dat").c_str(), FILE_ATTRIBUTE_READONLY);
  const struct {
    const char* name;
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
  SetFileAttributesW((root_ / "locked.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("old", wholeFile(here("locked.dat")));
}

TEST_F(FilesTest, RecordFileKeepsTheExistingFileAsItsBackup) {
  std::ofstream(root_ / "old.bak", std::ios::binary) << "older";
  {
    RecordFile file(here("Tests\\OVEN1.DAT"), here("old.bak"));
    EXPECT_TRUE(file.keptBackup());
    file.put(" 3 ");
    file.endLine();
    file.commit();
    EXPECT_EQ(" 3 \r\n", wholeFile(here("Tests\\OVEN1.DAT")));
    file.put(" 4 ");
    file.close();
  }
  EXPECT_EQ(" 3 \r\n 4 ", wholeFile(here("Tests\\OVEN1.DAT")));
  EXPECT_EQ("1\r\n", wholeFile(here("old.bak")));
  EXPECT_EQ("Bad file name", failureOf([&] { RecordFile(here("Tests\\OVEN1.DAT"), here("tests\\oven1.dat")); }));
  RecordFile fresh(here("fresh.dat"), here("fresh.bak"));
  EXPECT_FALSE(fresh.keptBackup());
}

TEST_F(FilesTest, InputFileReadsToTheEnd) {
  InputFile file(here("Tests\\OVEN1.DAT"));
  char piece[2];
  EXPECT_EQ(2u, file.read(piece, 2));
  EXPECT_EQ('1', piece[0]);
  EXPECT_EQ("\n", file.readToEnd());
  EXPECT_EQ(0u, file.read(piece, 2));
}

// ---- A file replaced whole with a backup, and one file under two names ----

TEST_F(FilesTest, OutputFileWithBackupKeepsTheFileItFoundOnceTheNewOneIsWhole) {
  std::ofstream(root_ / "Tests" / "OVEN1.BAK", std::ios::binary) << "older";
  {
    OutputFile file(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
    file.put(" 2 ");
    EXPECT_EQ("1\r\n", wholeFile(here("Tests\\OVEN1.DAT")));
    EXPECT_EQ("older", wholeFile(here("Tests\\OVEN1.BAK")));
    file.close();
    EXPECT_TRUE(file.keptBackup());
  }
  EXPECT_EQ(" 2 ", wholeFile(here("Tests\\OVEN1.DAT")));
  EXPECT_EQ("1\r\n", wholeFile(here("Tests\\OVEN1.BAK")));
  OutputFile first(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
  OutputFile second(here("Tests\\OVEN1.DAT"), here("Tests\\OVEN1.BAK"));
  first.put("first");
  second.put("second");
  first.close();
  EXPECT_EQ("File replaced meanwhile by another program", failureOf([&] { second.close(); }));
  EXPECT_EQ("first", wholeFile(here("Tests\\OVEN1.DAT")));
  EXPECT_EQ(" 2 ", wholeFile(here("Tests\\OVEN1.BAK")));
  EXPECT_EQ(2, std::distance(fs::directory_iterator(root_ / "Tests"), fs::directory_iterator()));
}

TEST_F(FilesTest, SameFileComparesTheFilesNotTheirNames) {
  std::ofstream(root_ / "Tests" / "other.dat", std::ios::binary) << "1\r\n";
  ASSERT_TRUE(CreateHardLinkW((root_ / "hard.dat").c_str(), (root_ / "Tests" / "OVEN1.DAT").c_str(), nullptr));
  EXPECT_TRUE(sameFile(here("Tests\\OVEN1.DAT"), here("TESTS\\oven1.dat")));
  EXPECT_TRUE(sameFile(here("Tests\\OVEN1.DAT"), here("hard.dat")));
  EXPECT_FALSE(sameFile(here("Tests\\OVEN1.DAT"), here("Tests\\other.dat")));
  EXPECT_FALSE(sameFile(here("none.dat"), here("none.dat")));
}

}  // namespace
}  // namespace platform
