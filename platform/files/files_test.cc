// Files under DOS names on every system: the host errors as the system's
// messages, files replaced whole, record files with their backup, reading.
// What only one system does is in files_posix_test.cc and files_windows_test.cc.
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files/files_test_support.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

// The fixture stores the file as Tests\OVEN1.DAT, so the names below match it only if case is
// disregarded.
TEST_F(FilesTest, LetterCaseIsIgnored) {
  EXPECT_EQ("1\r\n", wholeFile(here("tests\\oven1.dat")));
  EXPECT_TRUE(fileExists(here("TESTS\\Oven1.Dat")));
  // A folder has this name, but fileExists answers true for a regular file alone.
  EXPECT_FALSE(fileExists(here("tests")));
  EXPECT_FALSE(fileExists(here("tests\\none.dat")));
}

TEST_F(FilesTest, HostErrorsBecomeTheSystemsMessages) {
  const struct {
    const char* name;
    // An action builds a nameless object and calls nothing on it, so the message has to come from
    // the constructor, before any put, read or close.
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
      {"file as directory", [&] { OutputFile(here("tests\\oven1.dat\\x")); }, "Path not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.action));
  }
}

TEST_F(FilesTest, OutputFileWritesCrLfLinesAndReplacesTheOldFile) {
  {
    OutputFile file(here("tests\\oven1.dat"));
    file.put(" 5 ");
    file.endLine();
    // Columns count from 1: endLine goes back to 1, and the two characters of "ab" then lead to 3.
    EXPECT_EQ(1, file.column());
    file.put("ab");
    EXPECT_EQ(3, file.column());
    EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));  // the old one until close
    file.close();
  }
  // close adds no line end of its own, so "ab" stays without CR LF.
  EXPECT_EQ(" 5 \r\nab", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  // Opened as oven1.dat, the file still shows as OVEN1.DAT: a replacement keeps the spelling
  // already in the folder.
  EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
}

// A long file written piece by piece: the pieces go into the new file, the
// name keeps the old one until close, and an unclosed file leaves it.
TEST_F(FilesTest, OutputFileFlushedInPiecesReplacesTheOldFileOnlyAtClose) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    {
      OutputFile file(here("tests\\REF.json"));
      for (char piece : {'a', 'b', 'c'}) {
        file.put(std::string(70000, piece));
        file.flush();
        EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
        EXPECT_FALSE(fs::exists(root_ / "Tests" / "REF.json"));
      }
      // No flush follows, so in the closed pass close itself must bring these last 3 bytes into
      // the file, 210003 in all.
      file.put("end");
      // In the second pass the end of the block destroys the file unclosed, and its temporary must
      // go with it.
      if (closed) file.close();
    }
    if (closed) {
      EXPECT_EQ(std::string(70000, 'a') + std::string(70000, 'b') + std::string(70000, 'c') + "end",
                contentOf(root_ / "Tests" / "REF.json"));
      // Removed so that the second pass again starts without REF.json; otherwise its check that
      // the name is absent would fail.
      fs::remove(root_ / "Tests" / "REF.json");
    }
    EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
  }
}

TEST_F(FilesTest, OutputFileLeftUnclosedLeavesTheOldFileAndNoTemporary) {
  {
    OutputFile file(here("tests\\oven1.dat"));
    file.put("half a report");
    EXPECT_EQ(2u, namesIn(root_ / "Tests").size());  // the temporary beside the target
  }
  // The destructor has run by now; on Windows it calls discard, which deletes the temporary and
  // leaves the target alone.
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ(std::vector<std::string>{"OVEN1.DAT"}, namesIn(root_ / "Tests"));
}

TEST_F(FilesTest, TwoWritersOfOneNameLeaveOneWholeFile) {
  // Both writers are open at once on one name, so each needs a temporary of its own; a shared one
  // would mix their bytes.
  OutputFile first(here("tests\\REF.rep"));
  OutputFile second(here("tests\\REF.rep"));
  first.put(std::string(100000, '1'));
  second.put(std::string(50000, '2'));
  // The shorter file takes the name first, then the close of the first writer replaces it: the
  // last close wins, with 100000 bytes and no '2' among them.
  second.close();
  first.close();
  EXPECT_EQ(std::string(100000, '1'), contentOf(root_ / "Tests" / "REF.rep"));
  EXPECT_EQ((std::vector<std::string>{"OVEN1.DAT", "REF.rep"}), namesIn(root_ / "Tests"));
}

TEST_F(FilesTest, RecordFileKeepsTheExistingFileAsItsBackup) {
  // The nameless stream is closed at the end of this statement, so "older" is on disk before
  // RecordFile moves a file over it.
  std::ofstream(root_ / "Tests" / "oven1.bak", std::ios::binary) << "older";
  {
    RecordFile file(here("tests\\oven1.dat"), here("tests\\oven1.BAK"));
    EXPECT_TRUE(file.keptBackup());
    // Unlike OutputFile, RecordFile gives up the old content on opening: it becomes the backup,
    // and an empty file takes the name.
    EXPECT_EQ("", contentOf(root_ / "Tests" / "OVEN1.DAT"));
    file.put(" 2 ");
    file.endLine();
    // commit makes the line readable under the real name while the file is still open.
    file.commit();
    EXPECT_EQ(" 2 \r\n", contentOf(root_ / "Tests" / "OVEN1.DAT"));
    file.put(" 3 ");  // put on disk by the close
    file.close();
  }
  EXPECT_EQ(" 2 \r\n 3 ", contentOf(root_ / "Tests" / "OVEN1.DAT"));
  EXPECT_EQ("1\r\n", contentOf(root_ / "Tests" / "oven1.bak"));  // the older one replaced
  EXPECT_EQ((std::vector<std::string>{"OVEN1.DAT", "oven1.bak"}), namesIn(root_ / "Tests"));
  RecordFile fresh(here("tests\\new.dat"), here("tests\\new.BAK"));
  // With no earlier file there is nothing to keep, so no backup is made.
  EXPECT_FALSE(fresh.keptBackup());
  EXPECT_FALSE(fs::exists(root_ / "Tests" / "new.BAK"));
}

TEST_F(FilesTest, RecordFileRefusesWhatItCannotSafelyReplace) {
  fs::create_directory(root_ / "Tests" / "DIRBAK.BAK");
  std::ofstream(root_ / "Tests" / "DIRBAK.DAT", std::ios::binary) << "old";
  // The names self.bak and self.BAK differ in case alone, so they count as one file and the backup
  // would be the file itself.
  std::ofstream(root_ / "Tests" / "SELF.BAK", std::ios::binary) << "old";
  const struct {
    const char* name;
    std::string file, backup;
    const char* message;
  } cases[] = {
      {"a folder as the backup", here("tests\\dirbak.dat"), here("tests\\dirbak.BAK"),
       "Path/File access error"},
      {"the file as its own backup", here("tests\\self.bak"), here("tests\\self.BAK"),
       "Bad file name"},
      {"a folder", here("tests"), here("tests.BAK"), "Path/File access error"},
      {"missing directory", here("nodir\\x.dat"), here("nodir\\x.BAK"), "Path not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf([&] { RecordFile(c.file, c.backup); }));
  }
  // The refusals must come before the old file is renamed; on Windows the constructor checks the
  // backup name first and moves afterwards.
  EXPECT_EQ("old", contentOf(root_ / "Tests" / "DIRBAK.DAT"));
  EXPECT_EQ("old", contentOf(root_ / "Tests" / "SELF.BAK"));
}

TEST_F(FilesTest, InputFileReadsToTheEnd) {
  InputFile file(here("tests\\oven1.dat"));
  char bytes[8] = {};
  EXPECT_EQ(2u, file.read(bytes, 2));
  EXPECT_EQ("1\r", std::string(bytes, 2));
  // Asked for 8 bytes with one left of three, read returns the short count 1; the end shows as 0
  // on the next call.
  EXPECT_EQ(1u, file.read(bytes, sizeof bytes));
  EXPECT_EQ('\n', bytes[0]);
  EXPECT_EQ(0u, file.read(bytes, sizeof bytes));
  InputFile rest(here("tests\\oven1.dat"));
  EXPECT_EQ(2u, rest.read(bytes, 2));
  // readToEnd goes on from where read stopped, so the first two bytes do not come again.
  EXPECT_EQ("\n", rest.readToEnd());
  EXPECT_EQ(0u, rest.read(bytes, 2));
  InputFile again(here("tests\\oven1.dat"));
  EXPECT_EQ("1\r\n", again.readToEnd());
}

}  // namespace
}  // namespace platform
