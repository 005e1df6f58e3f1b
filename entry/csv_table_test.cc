// Reading spreadsheet exports: separators, quotes, blank lines and the row
// each record starts on.
#include "entry/csv_table.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace entry {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops the row numbers, so that a whole table can be compared with a nested list in one check.
Cells cellsOf(const CsvTable& table) {
  Cells cells;
  for (const CsvRecord& record : table.records) cells.push_back(record.cells);
  return cells;
}

// The starting lines in record order, parallel to the result of cellsOf.
std::vector<int> rowsOf(const CsvTable& table) {
  std::vector<int> rows;
  for (const CsvRecord& record : table.records) rows.push_back(record.row);
  return rows;
}

TEST(ReadCsvTable, SeparatorsQuotesAndBlankLines) {
  const struct {
    const char* name;
    std::string text;
    char separator;
    Cells cells;
    std::vector<int> rows;
  } cases[] = {
      {"commas, LF", "temperature,hours\n180,820\n", ',', {{"temperature", "hours"}, {"180", "820"}}, {1, 2}},
      {"semicolons, CR LF, decimal comma kept as text", "temperature;hours\r\n180;820,5\r\n", ';',
       {{"temperature", "hours"}, {"180", "820,5"}}, {1, 2}},
      {"quoted cells with separators and doubled quotes", "\"a;b\";\"say \"\"x\"\"\"\n1;2\n", ';',
       {{"a;b", "say \"x\""}, {"1", "2"}}, {1, 2}},
      {"a quoted comma does not make a semicolon file", "\"t,x\";h\n", ';', {{"t,x", "h"}}, {1}},
      {"blank lines and rows of empty cells are skipped, rows still count",
       "t,h\n\n180,\n,\n \n200,5\n", ',', {{"t", "h"}, {"180", ""}, {"200", "5"}}, {1, 3, 6}},
      {"leading blank lines before the header", "\n\nt;h\n1;2\n", ';', {{"t", "h"}, {"1", "2"}}, {3, 4}},
      {"byte-order mark", "\xEF\xBB\xBFt;h\r\n1;2", ';', {{"t", "h"}, {"1", "2"}}, {1, 2}},
      {"blanks around unquoted cells dropped, inside quotes kept", " t , \" h \" \n", ',',
       {{"t", " h "}}, {1}},
      {"a quoted cell over two lines", "t,h\n\"1\n2\",3\n4,5\n", ',',
       {{"t", "h"}, {"1\n2", "3"}, {"4", "5"}}, {1, 2, 4}},
      {"lone CR lines", "t,h\r1,2\r", ',', {{"t", "h"}, {"1", "2"}}, {1, 2}},
      {"one column", "t\n1\n", ',', {{"t"}, {"1"}}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvTable table = readCsvTable(c.text);
    EXPECT_EQ(c.separator, table.separator);
    EXPECT_EQ(c.cells, cellsOf(table));
    EXPECT_EQ(c.rows, rowsOf(table));
  }
}

// The two failures arise at different points: the unclosed quote shows only when the parser is
// finished after the last byte, while the "x" after a closing quote is refused as soon as it is
// read. Both messages give the line on which the record starts.
TEST(ReadCsvTable, BrokenQuotesNameTheRow) {
  const struct { std::string text; std::string message; } cases[] = {
      {"t,h\n1,2\n3,\"4\n", "row 3: a quoted cell is not closed before the end of the file"},
      {"t,h\n1,\"2\"x\n", "row 2: a quote inside a cell that is not quoted as a whole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Compares the whole message, so the wording and the row number are both fixed by this test.
    EXPECT_EQ(c.message, testing_support::failureOf([&] { readCsvTable(c.text); }));
  }
}

}  // namespace
}  // namespace entry
