// Importing spreadsheet tables: the file the dialogue writes for the same
// values, and bad cells refused by row and column with nothing written.
#include "entry/table_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "entry/data_entry.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace entry {
namespace {

using common::TestKind;

// Read in binary so that line ends and other bytes reach the importer as they are in the fixture.
// The path is relative to the working directory, and a file that cannot be opened yields an empty
// string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path("testdata") / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The exports of spreadsheets in several countries, and the answers a user
// would type into entry for the same test.
TEST(ImportTable, WritesTheFileTheDialogueWritesForTheSameValues) {
  // The typed answers follow the order of the file's fields. In the first case: N for
  // non-destructive, 2 temperatures, at most 3 specimens at one, then 180 with 3 specimens, 3 of
  // them known, and their times; 200 follows with 3 specimens and 2 known. In a destructive case
  // the end point comes last.
  const struct {
    const char* table;
    std::optional<TestKind> kind;
    std::optional<double> endPoint;
    const char* typed;  // the dialogue's answers after the file name
  } cases[] = {
      {"oven_comma.csv", std::nullopt, std::nullopt,
       "N\n2\n3\n180\n3\n3\n820\n950\n990\n200\n3\n2\n400\n450\n"},
      {"oven_semicolon_decimal_comma.csv", TestKind::nonDestructive, std::nullopt,
       "N\n2\n3\n180\n3\n3\n820.5\n950\n990.25\n200\n3\n2\n400\n450\n"},
      {"columns_swapped_quoted.csv", std::nullopt, std::nullopt, "N\n1\n3\n180\n3\n2\n820\n900\n"},
      {"film_destructive_semicolon.csv", TestKind::destructive, 50,
       "Y\n2\n2\n2\n150\n2\n500\n2\n80.5\n78\n900\n1\n61\n160\n2\n100\n2\n70\n69.5\n300\n1\n55\n50\n"},
      {"film_destructive_semicolon.csv", std::nullopt, 0.5,
       "Y\n2\n2\n2\n150\n2\n500\n2\n80.5\n78\n900\n1\n61\n160\n2\n100\n2\n70\n69.5\n300\n1\n55\n.5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    testing_support::TempDirectory dir;
    dir.write("table.csv", fixture(c.table));
    importTable({"table.csv", c.kind, c.endPoint, "IMPORTED.DAT"});
    platform::MemoryConsole memory(std::string("c\n\nTYPED.DAT\n") + c.typed);
    dataEntry(memory.console());
    // Answers left over would mean that the script and the dialogue had drifted apart, and that
    // the typed file was made from other values than intended.
    EXPECT_EQ("", memory.unread());
    // The dialogue's own output is the expected value, so a change to the file format that both
    // share needs no new expectation here.
    EXPECT_EQ(dir.read("TYPED.DAT"), dir.read("IMPORTED.DAT"));
  }
}

TEST(ImportTable, HostPathsOnBothSides) {
  testing_support::TempDirectory dir;
  std::filesystem::create_directories(dir.path() / "in" / "sub");
  dir.write("in/sub/t.csv", "temperature,hours\n180,1000\n");
  // The table is given by an absolute path and the data file by a relative one in a subdirectory,
  // both with forward slashes.
  importTable({(dir.path() / "in/sub/t.csv").string(), std::nullopt, std::nullopt, "in/OUT.DAT"});
  // The fields are 1 temperature, at most 1 specimen at one, 180 degrees, 1 specimen, 1 known time
  // and 1000 hours, one to a line ending in CR and LF.
  EXPECT_EQ(" 1 \r\n 1 \r\n 180 \r\n 1 \r\n 1 \r\n 1000 \r\n", dir.read("in/OUT.DAT"));
}

TEST(ImportTable, BadTablesAreRefusedByRowAndColumnAndNothingIsWritten) {
  // Expected rows count the lines of the file, blank ones included, so the bad cell after two
  // blank lines is in row 5. Columns follow the file's own order: with
  // "temperature;property;hours" an empty property is reported as column 2. The same text can fail
  // for different reasons by separator: "82,5" is no number in a comma table, where commas are not
  // turned into points.
  const struct {
    const char* name;
    std::string table;
    std::optional<TestKind> kind;
    std::optional<double> endPoint;
    std::string message;
  } cases[] = {
      {"not a number", "temperature,hours\n180,820\n180,12a\n", std::nullopt, std::nullopt,
       "t.csv: row 3, column 2 (hours): \"12a\" is not a number"},
      {"decimal comma with comma separators", "temperature,hours\n180,\"82,5\"\n", std::nullopt,
       std::nullopt, "t.csv: row 2, column 2 (hours): \"82,5\" is not a number"},
      {"two decimal signs", "temperature;hours\n180;1.082,5\n", std::nullopt, std::nullopt,
       "t.csv: row 2, column 2 (hours): \"1.082,5\" is not a number"},
      {"out of range", "temperature;hours\n1e999;5\n", std::nullopt, std::nullopt,
       "t.csv: row 2, column 1 (temperature): \"1e999\" is out of range"},
      {"rows counted across blank lines", "temperature,hours\n\n180,820\n\n180,x\n", std::nullopt,
       std::nullopt, "t.csv: row 5, column 2 (hours): \"x\" is not a number"},
      {"empty temperature", "temperature,hours\n180,5\n,820\n", std::nullopt, std::nullopt,
       "t.csv: row 3, column 1 (temperature): the cell is empty"},
      {"empty ageing time", "temperature,hours,property\n180,,5\n", std::nullopt, 1,
       "t.csv: row 2, column 2 (hours): the cell is empty"},
      {"empty property", "temperature;property;hours\n180;;5\n", std::nullopt, 1,
       "t.csv: row 2, column 2 (property): the cell is empty"},
      {"a value beyond the header", "temperature,hours\n180,5,6\n", std::nullopt, std::nullopt,
       "t.csv: row 2, column 3: a value beyond the columns the header names"},
      {"unknown column", "temperature,time\n180,5\n", std::nullopt, std::nullopt,
       "t.csv: row 1, column 2: unknown column \"time\" (the columns are temperature, hours and, "
       "for a destructive test, property)"},
      {"column named twice", "temperature,hours,Hours\n", std::nullopt, std::nullopt,
       "t.csv: row 1, column 3: the column hours is named twice"},
      {"no hours column", "temperature\n180\n", std::nullopt, std::nullopt,
       "t.csv: row 1: the header names no hours column"},
      {"destructive stated, no property", "temperature,hours\n180,5\n", TestKind::destructive, 1,
       "t.csv: row 1: a destructive test needs a property column"},
      {"non-destructive stated, property", "temperature,hours,property\n180,5,1\n",
       TestKind::nonDestructive, std::nullopt, "t.csv: row 1: a non-destructive test has no property column"},
      {"destructive without end point", "temperature,hours,property\n180,5,1\n", std::nullopt,
       std::nullopt, "t.csv: a destructive test needs its end-point value (--end-point=VALUE)"},
      {"end point for a non-destructive test", "temperature,hours\n180,5\n", std::nullopt, 3,
       "t.csv: a non-destructive test has no end-point value (--end-point is for destructive tests)"},
      {"header only", "temperature,hours\n\n", std::nullopt, std::nullopt,
       "t.csv: no rows of data below the header"},
      {"empty file", "", std::nullopt, std::nullopt,
       "t.csv: the table is empty: it needs a header row and a row per specimen"},
      {"quote not closed", "temperature,hours\n180,\"5\n", std::nullopt, std::nullopt,
       "t.csv: row 2: a quoted cell is not closed before the end of the file"},
      {"digits grouped by a point or a decimal point", "temperature;hours\n180;10.500\n", std::nullopt,
       std::nullopt,
       "t.csv: row 2, column 2 (hours): \"10.500\" is ambiguous (digits grouped, or a decimal sign): "
       "write 10500 or 10,5"},
      {"digits grouped by a comma or a decimal comma", "temperature;hours\n180;820\n180;9,000\n",
       std::nullopt, std::nullopt,
       "t.csv: row 3, column 2 (hours): \"9,000\" is ambiguous (digits grouped, or a decimal sign): "
       "write 9000 or 9"},
      {"a grouped negative property", "temperature;hours;property\n180;5;-1.250\n", std::nullopt, 1,
       "t.csv: row 2, column 3 (property): \"-1.250\" is ambiguous (digits grouped, or a decimal sign): "
       "write -1250 or -1,25"},
      {"a grouped temperature", "temperature;hours\n\"1.200\";5\n", std::nullopt, std::nullopt,
       "t.csv: row 2, column 1 (temperature): \"1.200\" is ambiguous (digits grouped, or a decimal sign): "
       "write 1200 or 1,2"},
      {"a cell missing", "temperature,hours\n180,5\n180\n", std::nullopt, std::nullopt,
       "t.csv: row 3: a cell is missing: the row has 1 of the 2 columns the header names"},
      {"a cell missing at the end", "temperature;hours;property\n180;5;1\n180;5\n", std::nullopt, 1,
       "t.csv: row 3: a cell is missing: the row has 2 of the 3 columns the header names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case means that an OUT.DAT found below can only come from that
    // case.
    testing_support::TempDirectory dir;
    dir.write("t.csv", c.table);
    EXPECT_EQ(c.message, testing_support::failureOf(
                             [&] { importTable({"t.csv", c.kind, c.endPoint, "OUT.DAT"}); }));
    // importTable opens its output before it reads the table, so this also shows that a table
    // refused afterwards leaves nothing under the final name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "OUT.DAT"));
  }
}

// In a table with decimal commas a point or a comma before three digits may
// group thousands; elsewhere the sign is read as it stands.
TEST(ImportTable, UnambiguousDecimalsAreRead) {
  // Each semicolon case misses one condition of the thousands pattern: "820.5" has one digit after
  // the sign, "0.500" begins with 0, "10.5000" has four digits after the sign, "1234.500" has four
  // before it, "1.500E3" runs on after the digits, and "10500" has no sign. The last case has the
  // pattern, but in a comma table, where it is not checked.
  const struct {
    std::string table;
    double hours;
  } cases[] = {
      {"temperature;hours\n180;820.5\n", 820.5},
      {"temperature;hours\n180;820,5\n", 820.5},
      {"temperature;hours\n180;0.500\n", 0.5},
      {"temperature;hours\n180;0,500\n", 0.5},
      {"temperature;hours\n180;10.5000\n", 10.5},
      {"temperature;hours\n180;1234.500\n", 1234.5},
      {"temperature;hours\n180;1.500E3\n", 1500},
      {"temperature;hours\n180;10500\n", 10500},
      {"temperature,hours\n180,10.500\n", 10.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // Parsing is called directly, so no files are needed and the value can be seen before it is
    // formatted for output.
    const ImportedTest test = importedTest(readCsvTable(c.table), std::nullopt, std::nullopt);
    // Exact comparison works because the expected values, such as 820.5 and 0.5, have exact binary
    // representations. Comparing the whole vector also shows that one time was read and no more.
    EXPECT_EQ(std::vector<double>{c.hours}, test.temperatures.at(0).knownHours);
  }
}

TEST(ImportTable, AnEmptyCellIsATimeNotKnown) {
  // The time is left out in two ways, as a bare empty cell and as an empty quoted one. The first
  // data row is one of them, so the temperature is created by a row without a time.
  const ImportedTest test =
      importedTest(readCsvTable("temperature,hours\n180,\n180,5\n180,\"\"\n"), std::nullopt, std::nullopt);
  // The three rows count as specimens, though only one contributes a time.
  EXPECT_EQ(3, test.temperatures.at(0).specimens);
  EXPECT_EQ(std::vector<double>{5}, test.temperatures.at(0).knownHours);
}

// tieval adds up the specimens of all temperatures as a 16-bit count.
TEST(ImportTable, MoreSpecimensThanOneAnalysisCountsAreRefused) {
  // No single temperature here passes 32767, so it is the total that decides. 16384 + 16384 is
  // 32768, one too many; 16384 + 16383 is 32767, the largest total accepted.
  const struct {
    std::vector<int> specimens;  // per temperature
    std::string message;         // "" when accepted
  } cases[] = {
      {{20000, 20000, 20000, 20000, 20000},
       "t.csv: Total number of specimens 100000 exceeds the maximum 32767 of one analysis"},
      {{16384, 16384}, "t.csv: Total number of specimens 32768 exceeds the maximum 32767 of one analysis"},
      {{16384, 16383}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing_support::TempDirectory dir;
    std::string table = "temperature,hours\n";
    for (std::size_t i = 0; i < c.specimens.size(); ++i) {
      // The temperatures are 180, 190, 200 and so on, distinct so that the groups stay separate.
      // The hours are left empty because specimens count towards the total whether or not their
      // time is known.
      for (int s = 0; s < c.specimens[i]; ++s) table += std::to_string(180 + 10 * i) + ",\n";
    }
    dir.write("t.csv", table);
    // The accepted case expects an empty string, which is what failureOf gives when nothing fails.
    EXPECT_EQ(c.message, testing_support::failureOf(
                             [&] { importTable({"t.csv", std::nullopt, std::nullopt, "OUT.DAT"}); }));
    // The data file must exist exactly when no refusal is expected, which ties the message to what
    // happened on disk.
    EXPECT_EQ(c.message.empty(), std::filesystem::exists(dir.path() / "OUT.DAT"));
  }
}

// Whatever names the table has, it is never the file written, nor the file
// that writing it keeps the old one under.
TEST(ImportTable, ATableThatIsTheFileWrittenOrItsBackupIsRefused) {
  const std::string table = "temperature,hours\n180,5\n";
  const struct {
    const char* name;
    const char* tableFile;
    const char* dataFile;
    const char* hardLink;  // a second name of t.csv, if any
    const char* message;
  } cases[] = {
      {"the same name", "t.csv", "t.csv", nullptr,
       "t.csv: the table is t.csv itself, the file to be written: nothing has been written"},
      // A DOS name's letter case need not match (a command line's path is
      // this computer's own, where T.CSV is another file).
      {"another letter case", "t.csv", "c:\\.\\T.CSV", nullptr,
       "t.csv: the table is c:\\.\\T.CSV itself, the file to be written: nothing has been written"},
      {"a hard link", "t.csv", "OUT.DAT", "OUT.DAT",
       "t.csv: the table is OUT.DAT itself, the file to be written: nothing has been written"},
      {"the backup", "t.BAK", "t.DAT", "t.BAK",
       "t.BAK: the table is t.BAK, where writing t.DAT keeps the file it replaces: nothing has been "
       "written"},
      {"the backup under a hard link", "t.csv", "OUT.DAT", "OUT.BAK",
       "t.csv: the table is OUT.BAK, where writing OUT.DAT keeps the file it replaces: nothing has been "
       "written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDirectory dir;
    dir.write("t.csv", table);
    // An existing t.DAT is present in each case, so the case that names it as the data file has
    // something to lose.
    dir.write("t.DAT", "old");
    // In the case of the backup, the link t.BAK is itself the name passed as the table; in the
    // other linked cases the table is passed as t.csv and the link is the name that importing
    // would write to or keep the old file under.
    if (c.hardLink) std::filesystem::create_hard_link(dir.path() / "t.csv", dir.path() / c.hardLink);
    EXPECT_EQ(c.message, testing_support::failureOf(
                             [&] { importTable({c.tableFile, std::nullopt, std::nullopt, c.dataFile}); }));
    EXPECT_EQ(table, dir.read("t.csv"));
    EXPECT_EQ("old", dir.read("t.DAT"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    // Two files were written, plus the link where there is one; a higher number would mean that a
    // backup or a temporary had been left behind.
    EXPECT_EQ(c.hardLink ? 3u : 2u, files);
  }
}

TEST(ImportTable, FileFailuresNameTheirFile) {
  testing_support::TempDirectory dir;
  dir.write("t.csv", "temperature,hours\n180,5\n");
  // A failure in reading is reported through concerning, so it carries the table's name without
  // the closing words about unchanged files.
  EXPECT_EQ("missing.csv: File not found", testing_support::failureOf([&] {
              importTable({"missing.csv", std::nullopt, std::nullopt, "OUT.DAT"});
            }));
  // The table is good here and the directory of the output is missing, so the message comes from
  // writing, with the data file's name in front and the assurance at the end.
  EXPECT_EQ("no/such/OUT.DAT: Path not found: no file has been changed", testing_support::failureOf([&] {
              importTable({"t.csv", std::nullopt, std::nullopt, "no/such/OUT.DAT"});
            }));
}

TEST(ImportTable, CountsBeyondSixteenBitsAreRefused) {
  testing_support::TempDirectory dir;
  std::string table = "temperature,hours\n";
  // One row more than the limit at a single temperature. With the header as row 1, the 32768th
  // specimen stands in row 32769, and addRow refuses it there, before the total of the test is
  // looked at.
  for (int s = 0; s < 32768; ++s) table += "180,\n";
  dir.write("t.csv", table);
  EXPECT_EQ("t.csv: row 32769: more than 32767 specimens at one temperature",
            testing_support::failureOf([&] { importTable({"t.csv", std::nullopt, std::nullopt, "OUT.DAT"}); }));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "OUT.DAT"));
}

}  // namespace
}  // namespace entry
