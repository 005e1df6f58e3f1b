// A table as spreadsheets export it (CSV): records of text cells, each record
// with the line of the file it starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace entry {

struct CsvRecord {
  int row = 0;                     // line of the file the record starts on, from 1
  std::vector<std::string> cells;  // unquoted, blanks around unquoted cells dropped
};

struct CsvTable {
  char separator = ',';  // ';' where the spreadsheet writes decimal commas
  std::vector<CsvRecord> records;  // blank lines and rows of empty cells left out
};

// Splits `text` into records. The separator is ';' when the first line that
// is not empty holds one outside quotes, else ',': "temperature;hours" -> ';',
// "temperature,hours" -> ','. A UTF-8 byte-order mark at the start is skipped.
// Fields may be quoted ("a;b", "say ""x"""), and a quoted field may span lines.
// A quote that is not closed fails with "row R: ..." naming the record.
CsvTable readCsvTable(std::string_view text);

}  // namespace entry
