// From a spreadsheet's table to the values of a test: the header names the
// columns, each row is one specimen, temperatures and ageing times are grouped
// in the order they first appear.
#include "entry/table_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "common/console_input.h"
#include "common/count_bounds.h"
#include "common/sibling_name.h"
#include "entry/data_entry.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace entry {

namespace {

using common::Field;
using common::Position;
using common::TestKind;

// 32767. refuseCountAbove holds the counts taken from a table to this bound, so that asCount can
// narrow them to 16 bits without changing their value.
constexpr int largestCount = std::numeric_limits<std::int16_t>::max();

// The enumerators serve as indexes into columnNames and Header::position, so their order must
// match the order of the names; a new column has to be added in the same place in all three.
enum class Column { temperature, hours, property };
constexpr std::array<std::string_view, 3> columnNames = {"temperature", "hours", "property"};

// Where each named column stands in a row (from 0); -1 for a column not named.
struct Header {
  int row = 0;
  std::array<int, 3> position = {-1, -1, -1};
  std::size_t width = 0;  // columns the header names
  // Gives -1 for a column the header lacks, so a caller must know that the column is there before
  // using the result as an index. headerOf guarantees temperature and hours; property is there
  // when kindOf answers destructive.
  int at(Column c) const { return position[static_cast<std::size_t>(c)]; }
};

// The result is a view into the caller's text, valid only as long as that text lives; text of
// nothing but white space gives an empty view.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string lowerTrimmed(std::string_view text) {
  std::string lower;
  for (char c : trimmed(text)) {
    // tolower is defined for the values of an unsigned char and EOF only, so a char that may be
    // negative is converted first.
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return lower;
}

// Columns are counted from 0 in the code and from 1 in messages, while the row is already numbered
// as the user sees it: place(4, 1) gives "row 4, column 2".
std::string place(int row, std::size_t column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column + 1);
}

Header headerOf(const CsvRecord& record) {
  Header header;
  header.row = record.row;
  header.width = record.cells.size();
  for (std::size_t c = 0; c < record.cells.size(); ++c) {
    const std::string name = lowerTrimmed(record.cells[c]);
    auto known = std::find(columnNames.begin(), columnNames.end(), name);
    // An empty header cell matches none of the names either, so it is refused here too and not
    // skipped.
    if (known == columnNames.end()) {
      platform::fail(place(record.row, c) + ": unknown column \"" + platform::excerpt(record.cells[c]) +
                     "\" (the columns are temperature, hours and, for a destructive test, "
                     "property)");
    }
    // The index of the name found is also the value of its Column, so this reference is the slot
    // that at() will read.
    int& position = header.position[static_cast<std::size_t>(known - columnNames.begin())];
    // A slot still at -1 has not been named yet. In "temperature,hours,Hours" the third cell finds
    // the slot for hours already holding 1 and is refused as column 3.
    if (position >= 0) platform::fail(place(record.row, c) + ": the column " + name + " is named twice");
    position = static_cast<int>(c);
  }
  // A missing property column is no error at this point: it is what tells kindOf that the test is
  // non-destructive.
  for (Column needed : {Column::temperature, Column::hours}) {
    if (header.at(needed) < 0) {
      platform::fail("row " + std::to_string(record.row) + ": the header names no " +
                     std::string(columnNames[static_cast<std::size_t>(needed)]) + " column");
    }
  }
  return header;
}

// The header alone decides the kind. A stated kind serves as a check on it and cannot override it,
// because the rows are read by the columns that are really there.
TestKind kindOf(const Header& header, std::optional<TestKind> stated) {
  const TestKind named =
      header.at(Column::property) >= 0 ? TestKind::destructive : TestKind::nonDestructive;
  if (stated && *stated != named) {
    platform::fail("row " + std::to_string(header.row) +
                   (*stated == TestKind::destructive
                        ? ": a destructive test needs a property column"
                        : ": a non-destructive test has no property column"));
  }
  return named;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where a spreadsheet writes decimal commas it groups thousands with a point
// (or, set up otherwise, a comma): a sign before exactly three digits, after
// one to three that do not begin with 0, may be either. "10.500", "9,000",
// "-1.250"; not "0.500", "1234.500", "10.5000", "1.500E3".
bool groupedOrDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t sign = text.find_first_of(".,");
  // The sign's offset equals the number of digits before it, and a size of sign + 4 means exactly
  // three characters after it. "10.500" has offset 2 and size 6 and passes; "1234.500" has offset
  // 4 and "10.5000" has size 7, so both are plain decimals.
  if (sign == std::string_view::npos || sign < 1 || sign > 3 || text.size() != sign + 4) return false;
  if (text.front() == '0') return false;
  // The length test alone would let through cells such as "1.5E3" or "1.5,0"; a letter or a second
  // sign among the characters ends the match here.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != sign && !isDigit(text[i])) return false;
  }
  return true;
}

// The two readings of such a cell, as they would be written unambiguously:
// "10.500" -> "10500 or 10,5"; "9,000" -> "9000 or 9".
std::string readingsOf(std::string_view text) {
  // The text must have passed groupedOrDecimal, which guarantees that a point or comma is found. A
  // leading minus stays in both readings: "-1.250" gives "-1250 or -1,25".
  const std::size_t sign = text.find_first_of(".,");
  std::string grouped = std::string(text.substr(0, sign)) + std::string(text.substr(sign + 1));
  // The decimal reading is written with a comma whichever sign the cell had. That comma also stops
  // the removal of zeros: "100.000" becomes "100,000", then "100,", and finally "100" rather than
  // "1".
  std::string decimal = std::string(text.substr(0, sign)) + "," + std::string(text.substr(sign + 1));
  while (decimal.back() == '0') decimal.pop_back();
  if (decimal.back() == ',') decimal.pop_back();
  return grouped + " or " + decimal;
}

std::string cellPlace(const CsvRecord& record, std::size_t c, Column column) {
  return place(record.row, c) + " (" + std::string(columnNames[static_cast<std::size_t>(column)]) + ")";
}

// A cell's value as the dialogue would read it typed; nothing for an empty cell.
std::optional<double> cellValue(const CsvRecord& record, const Header& header, Column column,
                                char separator) {
  const std::size_t c = static_cast<std::size_t>(header.at(column));
  // A row too short for this column reads as an empty cell here; addRow has refused such rows
  // beforehand, so that a lost cell does not pass for an unknown time.
  std::string text = c < record.cells.size() ? record.cells[c] : "";
  if (trimmed(text).empty()) return std::nullopt;
  // This has to come before the commas are replaced, while the cell is still as the user wrote it.
  // With ',' as the separator there is no doubt about the sign, and "10.500" is read as 10.5.
  if (separator == ';' && groupedOrDecimal(trimmed(text))) {
    platform::fail(cellPlace(record, c, column) + ": \"" + platform::excerpt(record.cells[c]) +
                   "\" is ambiguous (digits grouped, or a decimal sign): write " +
                   readingsOf(trimmed(text)));
  }
  // "820,5" becomes "820.5". A cell with both signs, such as "1.082,5", becomes "1.082.5" and is
  // then refused as not a number; the message quotes the cell from the record, not this altered
  // copy.
  if (separator == ';') std::replace(text.begin(), text.end(), ',', '.');
  const common::Answer<double> answer = common::parseRealAnswer(text);
  if (!answer.value) {
    platform::fail(cellPlace(record, c, column) + ": \"" + platform::excerpt(record.cells[c]) + "\" is " +
                   (answer.rejection == common::Rejection::overflow ? "out of range" : "not a number"));
  }
  return answer.value;
}

// For the cells a row cannot do without. The hours of a non-destructive test go through cellValue
// directly, since an empty one has a meaning there.
double requiredValue(const CsvRecord& record, const Header& header, Column column, char separator) {
  std::optional<double> value = cellValue(record, header, column, separator);
  if (!value) {
    platform::fail(cellPlace(record, static_cast<std::size_t>(header.at(column)), column) +
                   ": the cell is empty");
  }
  return *value;
}

// An empty cell stands for a value not known; a row without the cell at all
// has lost one on the way, and which one is not known.
void refuseMissingCells(const CsvRecord& record, const Header& header) {
  if (record.cells.size() < header.width) {
    platform::fail("row " + std::to_string(record.row) + ": a cell is missing: the row has " +
                   std::to_string(record.cells.size()) + " of the " + std::to_string(header.width) +
                   " columns the header names");
  }
}

void refuseCellsBeyondHeader(const CsvRecord& record, const Header& header) {
  for (std::size_t c = header.width; c < record.cells.size(); ++c) {
    // Empty cells past the header are let through, so a row that ends in extra separators is still
    // accepted; with two columns named, "180,5,6" fails at column 3.
    if (!lowerTrimmed(record.cells[c]).empty()) {
      platform::fail(place(record.row, c) + ": a value beyond the columns the header names");
    }
  }
}

// Counts go into the file as 16-bit numbers.
void refuseCountAbove(std::size_t count, const CsvRecord& record, const std::string& what) {
  // Callers pass the count as it would be after adding the item, before they add it: 32767 is
  // accepted, and the row that would make it 32768 is the one named.
  if (count > static_cast<std::size_t>(largestCount)) {
    platform::fail("row " + std::to_string(record.row) + ": more than " +
                   std::to_string(largestCount) + " " + what);
  }
}

// Finds the item whose member `key` equals `value`, or appends a new one with that member set,
// which keeps the items in order of first appearance. The comparison is exact: "180" and "180.0"
// share an item, 180 and 180.1 do not. The reference returned holds only until an item is next
// added to the same vector.
template <class Item, class Key>
Item& itemFor(std::vector<Item>& items, double value, Key key, const CsvRecord& record,
              const std::string& what) {
  auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.*key == value; });
  if (found != items.end()) return *found;
  refuseCountAbove(items.size() + 1, record, what);
  items.emplace_back();
  items.back().*key = value;
  return items.back();
}

void addRow(ImportedTest& test, const CsvRecord& record, const Header& header, char separator) {
  // Both checks on the row's shape come before its values are read, so a row with a lost or
  // surplus cell is reported as such and not by whatever value stands in the wrong column.
  refuseMissingCells(record, header);
  refuseCellsBeyondHeader(record, header);
  const double celsius = requiredValue(record, header, Column::temperature, separator);
  ImportedTemperature& t =
      itemFor(test.temperatures, celsius, &ImportedTemperature::celsius, record, "temperatures");
  if (test.kind == TestKind::nonDestructive) {
    refuseCountAbove(static_cast<std::size_t>(t.specimens) + 1, record, "specimens at one temperature");
    ++t.specimens;
    // The row has been counted as a specimen already, so an empty cell leaves knownHours shorter
    // than the number of specimens: the rows "180," and "180,5" give two specimens and one known
    // time.
    if (auto hours = cellValue(record, header, Column::hours, separator)) t.knownHours.push_back(*hours);
    return;
  }
  const double hours = requiredValue(record, header, Column::hours, separator);
  // Rows for one temperature and ageing time need not stand together in the table; a later row
  // finds its group again and adds its property at the end.
  ImportedAgeing& a = itemFor(t.ageings, hours, &ImportedAgeing::hours, record,
                              "ageing times at one temperature");
  refuseCountAbove(a.properties.size() + 1, record, "specimens for one ageing time");
  a.properties.push_back(requiredValue(record, header, Column::property, separator));
}

// A destructive test's analysis counts the specimens of the ageing times the
// user chooses, which may be fewer: only a non-destructive one is bound here.
void refuseMoreThanOneAnalysisCounts(const ImportedTest& test) {
  if (test.kind != TestKind::nonDestructive) return;
  // addRow bounds the specimens of one temperature, but their sum can still be too large: two
  // temperatures of 16384 make 32768. A wider type holds the sum so that it can be compared at
  // all.
  long total = 0;
  for (const ImportedTemperature& t : test.temperatures) total += t.specimens;
  const std::string refusal = common::totalSpecimensRefusal(total);
  if (!refusal.empty()) platform::fail(refusal);
}

// Narrows without checking; the sizes passed in have been held to largestCount by addRow.
std::int16_t asCount(std::size_t n) { return static_cast<std::int16_t>(n); }

// Positions count from 1 and vectors from 0, hence the subtraction here and in ageingAt; a
// position of 0 would fall outside the vector.
const ImportedTemperature& temperatureAt(const ImportedTest& test, Position at) {
  return test.temperatures[static_cast<std::size_t>(at.i - 1)];
}

const ImportedAgeing& ageingAt(const ImportedTest& test, Position at) {
  return temperatureAt(test, at).ageings[static_cast<std::size_t>(at.j - 1)];
}

// Runs `body`; a failure escaping it names `file` first.
template <class Body>
decltype(auto) concerning(const std::string& file, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (platform::Failure& failure) {
    // The failure is caught by reference and rethrown with a bare throw, so the same object
    // travels on with its message extended.
    failure.message = file + ": " + failure.message;
    throw;
  }
}

// Runs `body`, which writes the test data file `file`; a failure escaping it
// names the file first and says that nothing changed.
template <class Body>
void writing(const std::string& file, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (platform::Failure& failure) {
    failure.message = file + ": " + failure.message + ": no file has been changed";
    throw;
  }
}

// The table is read whole before anything is written, but a file replaced by
// its own contents, or kept under the name of the table, would be lost.
void refuseTableWritten(const ImportRequest& request, const std::string& backupName) {
  const char* const nothingWritten = ": nothing has been written";
  // The comparison is of files and not of spellings, so a second name such as a hard link is
  // recognised too.
  if (platform::sameFile(request.tableFile, request.dataFile)) {
    platform::fail("the table is " + request.dataFile + " itself, the file to be written" + nothingWritten);
  }
  if (platform::sameFile(request.tableFile, backupName)) {
    platform::fail("the table is " + backupName + ", where writing " + request.dataFile +
                   " keeps the file it replaces" + nothingWritten);
  }
}

void writeTest(ImportedTest& test, platform::TextChannel& out) {
  if (test.kind == TestKind::destructive) {
    writeDestructiveData(test, out);
  } else {
    writeNonDestructiveData(test, out);
  }
}

}  // namespace

std::int16_t ImportedTest::count(Field field, Position at) {
  switch (field) {
    case Field::temperatureCount: return asCount(temperatures.size());
    case Field::maxPerTemperature: {
      std::size_t most = 0;
      for (const ImportedTemperature& t : temperatures) {
        // What is counted depends on the kind: ageing times for a destructive test, specimens for
        // a non-destructive one.
        most = std::max(most, kind == TestKind::destructive ? t.ageings.size()
                                                            : static_cast<std::size_t>(t.specimens));
      }
      return asCount(most);
    }
    case Field::specimenCapacity: {
      std::size_t most = 0;
      for (const ImportedTemperature& t : temperatures) {
        // The largest group at one temperature and ageing time in the whole test: groups of 2, 1,
        // 2 and 1 specimens give 2. Without ageing times it is 0.
        for (const ImportedAgeing& a : t.ageings) most = std::max(most, a.properties.size());
      }
      return asCount(most);
    }
    case Field::ageingTimeCount: return asCount(temperatureAt(*this, at).ageings.size());
    case Field::specimensAged: return asCount(ageingAt(*this, at).properties.size());
    case Field::specimenCount: return asCount(static_cast<std::size_t>(temperatureAt(*this, at).specimens));
    case Field::knownCount: return asCount(temperatureAt(*this, at).knownHours.size());
    default: return 0;
  }
}

double ImportedTest::real(Field field, Position at) {
  switch (field) {
    case Field::temperature: return temperatureAt(*this, at).celsius;
    case Field::ageingTime: return ageingAt(*this, at).hours;
    case Field::propertyValue: return ageingAt(*this, at).properties[static_cast<std::size_t>(at.s - 1)];
    case Field::endPoint: return endPoint;
    // Known times are numbered by j, the index that stands for the ageing time in a destructive
    // test; property values are numbered by s within their ageing time.
    case Field::knownTime: return temperatureAt(*this, at).knownHours[static_cast<std::size_t>(at.j - 1)];
    default: return 0;
  }
}

// The header, the kind and the end point are settled before the first data row is read, so a
// mistake in the request is reported ahead of bad cells.
ImportedTest importedTest(const CsvTable& table, std::optional<TestKind> kind,
                          std::optional<double> endPoint) {
  if (table.records.empty()) platform::fail("the table is empty: it needs a header row and a row per specimen");
  const Header header = headerOf(table.records.front());
  ImportedTest test;
  test.kind = kindOf(header, kind);
  if (test.kind == TestKind::destructive && !endPoint) {
    platform::fail("a destructive test needs its end-point value (--end-point=VALUE)");
  }
  if (test.kind == TestKind::nonDestructive && endPoint) {
    platform::fail("a non-destructive test has no end-point value (--end-point is for destructive tests)");
  }
  // The 0 is a filler for a non-destructive test; a destructive one without an end point has been
  // refused above.
  test.endPoint = endPoint.value_or(0);
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    addRow(test, table.records[r], header, table.separator);
  }
  if (test.temperatures.empty()) platform::fail("no rows of data below the header");
  refuseMoreThanOneAnalysisCounts(test);
  return test;
}

std::optional<std::string> importTable(const ImportRequest& request) {
  const std::string backupName = common::siblingName(request.dataFile, ".BAK");
  // This must precede the opening of the output, and it uses the same backup name that the output
  // is given below.
  concerning(request.tableFile, [&] { refuseTableWritten(request, backupName); });
  // Opened before the table is read: the file found under the name now is the
  // one kept, and one another run writes meanwhile is left as that run wrote it.
  std::optional<platform::OutputFile> file;
  writing(request.dataFile, [&] { file.emplace(request.dataFile, backupName); });
  ImportedTest test = concerning(request.tableFile, [&] {
    const CsvTable table = readCsvTable(platform::wholeFile(request.tableFile));
    return importedTest(table, request.kind, request.endPoint);
  });
  writing(request.dataFile, [&] {
    writeTest(test, *file);
    // Closing is part of the guarded step, so a failure in it is also reported under the data
    // file's name.
    file->close();
  });
  if (file->keptBackup()) return backupName;
  return std::nullopt;
}

std::optional<std::string> writeImportedDescription(const std::string& dataFile,
                                                    const common::TestDescription& description) {
  const std::string fileName = common::descriptionFileName(dataFile);
  try {
    // True means that an earlier description was kept, and its backup name is what the caller
    // gets.
    if (common::writeDescriptionKeepingOld(dataFile, description)) {
      return common::descriptionBackupName(dataFile);
    }
    return std::nullopt;
  } catch (platform::Failure& failure) {
    failure.message = fileName + ": " + failure.message + ": the description has not been changed";
    throw;
  }
}

}  // namespace entry
