// The data-entry dialogue: its fixed screen rows and the file it writes.
#include "entry/data_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/terminal/stream_frontend.h"
#include "tests/temp_directory.h"

namespace entry {
namespace {

// For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
// empty string that the expected rows use.
std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// One temperature of two ageing times, one of them with a specimen.
constexpr const char* destructiveAnswers = "c\n\nDEST.DAT\ny\n1\n2\n2\n150\n2\n500\n2\n80\n78\n900\n1\n61\n50\n";

// The screen's rows from the first, blanks at their ends left out.
void expectRows(platform::MemoryConsole& memory, const std::vector<std::string>& rows) {
  // Screen rows count from 1, the vector from 0. Rows below the last one listed are not looked at.
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows[r - 1], trimmed(memory.screen().rowText(static_cast<int>(r))));
  }
}

// The screen ends up showing only the last item of each level. Starting the second ageing time
// clears from row 10 down, so 500 with its 80 and 78 gives way to 900 with its 61. The temperature
// stays in row 8, above that band, and the end point goes to row 15 whatever stands above it,
// which leaves rows 13 and 14 empty.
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
  // The file, unlike the screen, holds all 13 values in the order they were asked for: three
  // header counts, the temperature, its two ageing times with their specimens, then the end point.
  // Each stands on its own line between two blanks.
  EXPECT_EQ(" 1 \r\n 2 \r\n 2 \r\n 150 \r\n 2 \r\n 500 \r\n 2 \r\n 80 \r\n 78 \r\n 900 \r\n 1 \r\n 61 \r\n"
            " 50 \r\n",
            dir.read("DEST.DAT"));
}

// The line about the kept file fits in one row here, so rowShift is 1: the temperature moves from
// row 8 to 9, the ageing time from 10 to 11, the property value from 12 to 13 and the end point
// from 15 to 16.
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
  // One line for each of the 13 values; the old content has gone to the .BAK file and adds none.
  EXPECT_EQ(13, std::count(file.begin(), file.end(), '\n'));
}

// This kind of test asks for two header counts instead of three, so the temperature band begins at
// row 7 rather than 8. Each known time clears from row 10 down, which is why only the last of the
// five, 450, is still shown.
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
      "c:\\.\\ND.DAT: 2 temperatures, 5 times",
  };
  // The bounds belong to the seven entries above, the first of which is for row 5; the four rows
  // before it hold the opening questions.
  for (int r = 5; r <= 11; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows[r - 5], trimmed(memory.screen().rowText(r)));
  }
  std::string file = dir.read("ND.DAT");
  EXPECT_EQ(13, std::count(file.begin(), file.end(), '\n'));
}

// Each script stops at the question after the answer accepted last: the
// screen then shows that answer where the refused one stood, and the
// question after it in its usual row; the transcript keeps every line.
TEST(DataEntry, AnAnswerAcceptedAfterARefusalStandsWhereTheRefusedOneStood) {
  const struct {
    const char* name;
    const char* answers;  // after the file name
    int row;              // the row of the answer accepted last
    // The empty strings at the end check that refusal messages and repeated questions have been
    // wiped from the rows below. In the header case -1 is refused as negative and x is no number;
    // the 2 then stands in row 5 and the next question in row 6.
    std::vector<std::string> rows;  // from that row on
    // A label is written once per asking, a prompt is repeated after "Redo from start". So 150
    // stands alone on its line after the overflow, while "Enter the end point value" appears again
    // before 50. A count refused for its size is asked anew with its label.
    const char* transcribed;
  } cases[] = {
      {"known times above the maximum", "N\n1\n3\n180\n3\n4\n3\n", 9,
       {"Enter the number of ageing times known 3", "Enter time  1,  1", "", ""},
       "Enter the number of ageing times known 4\n"
       "Number of known times 4 at temperature 1 exceeds the declared maximum 3\n"
       "Enter the number of ageing times known 3\n"},
      {"a count that is no number", "N\n1\n3\n180\nabc\n3\n", 8,
       {"Enter the number of specimens 3", "Enter the number of ageing times known", "", ""},
       "Enter the number of specimens abc\nRedo from start\nEnter the number of specimens 3\n"},
      {"a header count", "N\n-1\nx\n2\n", 5,
       {"Enter the number of test temperatures 2",
        "Enter the maximum number of specimens aged at any temperature", "", "", ""},
       "Enter the number of test temperatures -1\nNumber of test temperatures -1 is negative\n"
       "Enter the number of test temperatures x\nRedo from start\n"
       "Enter the number of test temperatures 2\n"},
      {"a labelled value out of range", "Y\n1\n2\n2\n1e999\n150\n", 8,
       {"Enter temperature  1 150", "Enter the number of ageing times", "", ""},
       "Enter temperature  1 1e999\nOverflow\nRedo from start\n150\n"},
      {"a labelled count refused, then no number", "Y\n1\n2\n2\n150\n1\n500\n5\nabc\n2\n", 11,
       {"Enter the number of specimens aged for time   500 at temperature 150 2",
        "Enter property value for specimen   1", "", ""},
       "Enter the number of specimens aged for time   500 at temperature 150 5\n"
       "Number of specimens 5 for ageing time 1 at temperature 1 exceeds the declared maximum 2\n"
       "Enter the number of specimens aged for time   500 at temperature 150 abc\n"
       "Redo from start\n2\n"},
      {"the end point", "Y\n0\n1\n1\nx\n50\n", 15,
       {"Enter the end point value 50", "c:\\.\\R.DAT: 0 temperatures, 0 ageing times, 0 property values",
        ""},
       "Enter the end point value x\nRedo from start\nEnter the end point value 50\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory for each case: an R.DAT left by the case before would be kept as a backup,
    // and its line would move the rows down.
    testing_support::TempDirectory dir;
    platform::MemoryConsole memory(std::string("c\n\nR.DAT\n") + c.answers);
    // Five of the scripts run out of answers, and dataEntry then throws; the end-point case runs
    // to its end and shows the closing line. Any other failure message fails the test.
    try {
      dataEntry(memory.console());
    } catch (const platform::Failure& failure) {
      EXPECT_EQ("Input past end of file", failure.message);
    }
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
      SCOPED_TRACE(c.row + static_cast<int>(n));
      EXPECT_EQ(c.rows[n], trimmed(memory.screen().rowText(c.row + static_cast<int>(n))));
    }
    EXPECT_NE(std::string::npos, memory.transcript().find(c.transcribed)) << memory.transcript();
  }
}

TEST(DataEntry, EndsNamingTheFileWhatItHoldsAndTheFileItKept) {
  testing_support::TempDirectory dir;
  dir.write("ND.DAT", "old\r\n");
  // Three known times at 180 and one at 200 make the 4 times of the closing line.
  platform::MemoryConsole memory("c\n\nND.DAT\nN\n2\n3\n180\n3\n3\n820\n950\n990\n200\n1\n1\n400\n");
  dataEntry(memory.console());
  const std::string transcript = memory.transcript();
  const std::string end = "Enter time  2,  1 400\n"
                          "c:\\.\\ND.DAT: 2 temperatures, 4 times\n"
                          "The existing file has been kept as c:\\.\\ND.BAK\n";
  // std::min keeps the start position from wrapping below zero when the transcript is shorter than
  // the expected end; the whole transcript is then compared and shown.
  EXPECT_EQ(end, transcript.substr(transcript.size() - std::min(end.size(), transcript.size())));
  // The singular is used for exactly 1, and for each count on its own, as in "2 temperatures, 1
  // ageing time".
  const struct { EnteredCounts counts; const char* text; } cases[] = {
      {{.destructive = false, .temperatures = 3, .knownTimes = 15}, "3 temperatures, 15 times"},
      {{.destructive = false, .temperatures = 1, .knownTimes = 1}, "1 temperature, 1 time"},
      {{.destructive = true, .temperatures = 1, .ageingTimes = 2, .propertyValues = 3},
       "1 temperature, 2 ageing times, 3 property values"},
      {{.destructive = true, .temperatures = 2, .ageingTimes = 1, .propertyValues = 1},
       "2 temperatures, 1 ageing time, 1 property value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, contentsText(c.counts));
  }
}

// A count of 0 is itself written, and the walk goes straight on to what follows: after 150 and its
// 0 comes the temperature 160, and after the 0 specimens for time 100 comes the end point.
TEST(DataEntry, ZeroCountsSkipTheirValues) {
  testing_support::TempDirectory dir;
  // Two temperatures, the first with no ageing times; then k = 0 for a second file.
  platform::MemoryConsole memory("c\n\nZ.DAT\nY\n2\n1\n1\n150\n0\n160\n1\n100\n0\n40\n");
  dataEntry(memory.console());
  EXPECT_EQ(" 2 \r\n 1 \r\n 1 \r\n 150 \r\n 0 \r\n 160 \r\n 1 \r\n 100 \r\n 0 \r\n 40 \r\n",
            dir.read("Z.DAT"));
  // The end point keeps row 15 although no property value was asked for, since its row is set
  // outright and not reached by counting lines.
  EXPECT_EQ("Enter the end point value 40", trimmed(memory.screen().rowText(15)));
}

TEST(DataEntry, ValuesAreInTheFileAsSoonAsTheyAreAccepted) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory("c\n\nP.DAT\nN\n1\n4\n180\n");
  EXPECT_THROW(dataEntry(memory.console()), platform::Failure);  // the script ends mid-run
  // The run stops at the question after 180, before file.close() is reached; the three accepted
  // answers are there because each is committed as soon as it is written.
  EXPECT_EQ(" 1 \r\n 4 \r\n 180 \r\n", dir.read("P.DAT"));
}

}  // namespace
}  // namespace entry
