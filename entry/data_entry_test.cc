// The data-entry dialogue: its fixed screen rows and the file it writes.
#include "entry/data_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/stream_frontend.h"
#include "tests/temp_directory.h"

namespace entry {
namespace {

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// One temperature of two ageing times, one of them with a specimen.
constexpr const char* destructiveAnswers = "c\n\nDEST.DAT\ny\n1\n2\n2\n150\n2\n500\n2\n80\n78\n900\n1\n61\n50\n";

// The screen's rows from the first, blanks at their ends left out.
void expectRows(platform::MemoryConsole& memory, const std::vector<std::string>& rows) {
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows[r - 1], trimmed(memory.screen().rowText(static_cast<int>(r))));
  }
}

TEST(DataEntry, DestructiveRunKeepsEachLevelInItsBandOfRows) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory(destructiveAnswers);
  dataEntry(memory.console());
  expectRows(memory, {
      "Enter the drive letter for your data c",
      "Enter the directory name",
      "Enter the file name DEST.DAT",
      "Is this a destructive test data set? Y/N",
      "Enter the number of test temperatures 1",
      "Enter the maximum number of ageing times at any temperature 2",
      "Enter the maximum number of specimens aged for any time 2",
      "Enter temperature  1 150",
      "Enter the number of ageing times 2",
      "Enter time  1,  2  900",
      "Enter the number of specimens aged for time   900 at temperature 150 1",
      "Enter property value for specimen   1 61",
      "",
      "",
      "Enter the end point value 50",
  });
  EXPECT_EQ(" 1 \r\n 2 \r\n 2 \r\n 150 \r\n 2 \r\n 500 \r\n 2 \r\n 80 \r\n 78 \r\n 900 \r\n 1 \r\n 61 \r\n"
            " 50 \r\n",
            dir.read("DEST.DAT"));
}

TEST(DataEntry, AKeptFileMovesEveryBandDownByTheRowsItsLineTakes) {
  testing_support::TempDirectory dir;
  dir.write("DEST.DAT", "old\r\n");
  platform::MemoryConsole memory(destructiveAnswers);
  dataEntry(memory.console());
  expectRows(memory, {
      "Enter the drive letter for your data c",
      "Enter the directory name",
      "Enter the file name DEST.DAT",
      "The existing file has been kept as c:\\.\\DEST.BAK",
      "Is this a destructive test data set? Y/N",
      "Enter the number of test temperatures 1",
      "Enter the maximum number of ageing times at any temperature 2",
      "Enter the maximum number of specimens aged for any time 2",
      "Enter temperature  1 150",
      "Enter the number of ageing times 2",
      "Enter time  1,  2  900",
      "Enter the number of specimens aged for time   900 at temperature 150 1",
      "Enter property value for specimen   1 61",
      "",
      "",
      "Enter the end point value 50",
  });
  EXPECT_EQ("old\r\n", dir.read("DEST.BAK"));
  const std::string file = dir.read("DEST.DAT");
  EXPECT_EQ(13, std::count(file.begin(), file.end(), '\n'));
}

TEST(DataEntry, NonDestructiveRunUsesRowsFromSevenOn) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory("c\n\nND.DAT\nN\n2\n3\n180\n3\n3\n820\n950\n990\n200\n3\n2\n400\n450\n");
  dataEntry(memory.console());
  const char* rows[] = {
      "Enter the number of test temperatures 2",
      "Enter the maximum number of specimens aged at any temperature 3",
      "Enter temperature  2 200",
      "Enter the number of specimens 3",
      "Enter the number of ageing times known 2",
      "Enter time  2,  2 450",
      "",
  };
  for (int r = 5; r <= 11; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows[r - 5], trimmed(memory.screen().rowText(r)));
  }
  std::string file = dir.read("ND.DAT");
  EXPECT_EQ(13, std::count(file.begin(), file.end(), '\n'));
}

TEST(DataEntry, ZeroCountsSkipTheirValues) {
  testing_support::TempDirectory dir;
  // Two temperatures, the first with no ageing times; then k = 0 for a second file.
  platform::MemoryConsole memory("c\n\nZ.DAT\nY\n2\n1\n1\n150\n0\n160\n1\n100\n0\n40\n");
  dataEntry(memory.console());
  EXPECT_EQ(" 2 \r\n 1 \r\n 1 \r\n 150 \r\n 0 \r\n 160 \r\n 1 \r\n 100 \r\n 0 \r\n 40 \r\n",
            dir.read("Z.DAT"));
  EXPECT_EQ("Enter the end point value 40", trimmed(memory.screen().rowText(15)));
}

TEST(DataEntry, ValuesAreInTheFileAsSoonAsTheyAreAccepted) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory("c\n\nP.DAT\nN\n1\n4\n180\n");
  EXPECT_THROW(dataEntry(memory.console()), platform::Failure);  // the script ends mid-run
  EXPECT_EQ(" 1 \r\n 4 \r\n 180 \r\n", dir.read("P.DAT"));
}

}  // namespace
}  // namespace entry
