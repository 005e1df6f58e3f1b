// From a spreadsheet's table to the values of a test: the header names the
// columns, each row is one specimen, temperatures and ageing times are grouped
// in the order they first appear.
#include "entry/table_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "common/console_input.h"
#include "common/sibling_name.h"
#include "entry/data_entry.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace entry {

namespace {

using common::Field;
using common::Position;
using common::TestKind;

constexpr int largestCount = std::numeric_limits<std::int16_t>::max();

enum class Column { temperature, hours, property };
constexpr std::array<std::string_view, 3> columnNames = {"temperature", "hours", "property"};

// Where each named column stands in a row (from 0); -1 for a column not named.
struct Header {
  int row = 0;
  std::array<int, 3> position = {-1, -1, -1};
  std::size_t width = 0;  // columns the header names
  int at(Column c) const { return position[static_cast<std::size_t>(c)]; }
};

std::string lowerTrimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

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
    if (known == columnNames.end()) {
      platform::fail(place(record.row, c) + ": unknown column \"" + platform::excerpt(record.cells[c]) +
                     "\" (the columns are temperature, hours and, for a destructive test, "
                     "property)");
    }
    int& position = header.position[static_cast<std::size_t>(known - columnNames.begin())];
    if (position >= 0) platform::fail(place(record.row, c) + ": the column " + name + " is named twice");
    position = static_cast<int>(c);
  }
  for (Column needed : {Column::temperature, Column::hours}) {
    if (header.at(needed) < 0) {
      platform::fail("row " + std::to_string(record.row) + ": the header names no " +
                     std::string(columnNames[static_cast<std::size_t>(needed)]) + " column");
    }
  }
  return header;
}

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

// A cell's value as the dialogue would read it typed; nothing for an empty cell.
std::optional<double> cellValue(const CsvRecord& record, const Header& header, Column column,
                                char separator) {
  const std::size_t c = static_cast<std::size_t>(header.at(column));
  std::string text = c < record.cells.size() ? record.cells[c] : "";
  if (lowerTrimmed(text).empty()) return std::nullopt;
  if (separator == ';') std::replace(text.begin(), text.end(), ',', '.');
  const common::Answer<double> answer = common::parseRealAnswer(text);
  if (!answer.value) {
    platform::fail(place(record.row, c) + " (" + std::string(columnNames[static_cast<std::size_t>(column)]) +
                   "): \"" + platform::excerpt(record.cells[c]) + "\" is " +
                   (answer.rejection == common::Rejection::overflow ? "out of range" : "not a number"));
  }
  return answer.value;
}

double requiredValue(const CsvRecord& record, const Header& header, Column column, char separator) {
  std::optional<double> value = cellValue(record, header, column, separator);
  if (!value) {
    platform::fail(place(record.row, static_cast<std::size_t>(header.at(column))) + " (" +
                   std::string(columnNames[static_cast<std::size_t>(column)]) + "): the cell is empty");
  }
  return *value;
}

void refuseCellsBeyondHeader(const CsvRecord& record, const Header& header) {
  for (std::size_t c = header.width; c < record.cells.size(); ++c) {
    if (!lowerTrimmed(record.cells[c]).empty()) {
      platform::fail(place(record.row, c) + ": a value beyond the columns the header names");
    }
  }
}

// Counts go into the file as 16-bit numbers.
void refuseCountAbove(std::size_t count, const CsvRecord& record, const std::string& what) {
  if (count > static_cast<std::size_t>(largestCount)) {
    platform::fail("row " + std::to_string(record.row) + ": more than " +
                   std::to_string(largestCount) + " " + what);
  }
}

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
  refuseCellsBeyondHeader(record, header);
  const double celsius = requiredValue(record, header, Column::temperature, separator);
  ImportedTemperature& t =
      itemFor(test.temperatures, celsius, &ImportedTemperature::celsius, record, "temperatures");
  if (test.kind == TestKind::nonDestructive) {
    refuseCountAbove(static_cast<std::size_t>(t.specimens) + 1, record, "specimens at one temperature");
    ++t.specimens;
    if (auto hours = cellValue(record, header, Column::hours, separator)) t.knownHours.push_back(*hours);
    return;
  }
  const double hours = requiredValue(record, header, Column::hours, separator);
  ImportedAgeing& a = itemFor(t.ageings, hours, &ImportedAgeing::hours, record,
                              "ageing times at one temperature");
  refuseCountAbove(a.properties.size() + 1, record, "specimens for one ageing time");
  a.properties.push_back(requiredValue(record, header, Column::property, separator));
}

std::int16_t asCount(std::size_t n) { return static_cast<std::int16_t>(n); }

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
    failure.message = file + ": " + failure.message;
    throw;
  }
}

}  // namespace

std::int16_t ImportedTest::count(Field field, Position at) {
  switch (field) {
    case Field::temperatureCount: return asCount(temperatures.size());
    case Field::maxPerTemperature: {
      std::size_t most = 0;
      for (const ImportedTemperature& t : temperatures) {
        most = std::max(most, kind == TestKind::destructive ? t.ageings.size()
                                                            : static_cast<std::size_t>(t.specimens));
      }
      return asCount(most);
    }
    case Field::specimenCapacity: {
      std::size_t most = 0;
      for (const ImportedTemperature& t : temperatures) {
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
    case Field::knownTime: return temperatureAt(*this, at).knownHours[static_cast<std::size_t>(at.j - 1)];
    default: return 0;
  }
}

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
  test.endPoint = endPoint.value_or(0);
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    addRow(test, table.records[r], header, table.separator);
  }
  if (test.temperatures.empty()) platform::fail("no rows of data below the header");
  return test;
}

std::optional<std::string> importTable(const ImportRequest& request) {
  ImportedTest test = concerning(request.tableFile, [&] {
    const CsvTable table = readCsvTable(platform::wholeFile(request.tableFile));
    return importedTest(table, request.kind, request.endPoint);
  });
  return concerning(request.dataFile, [&]() -> std::optional<std::string> {
    // As the dialogue creates it, but committed once: the values are all known.
    const std::string backupName = common::siblingName(request.dataFile, ".BAK");
    platform::RecordFile file(request.dataFile, backupName);
    if (test.kind == TestKind::destructive) {
      writeDestructiveData(test, file);
    } else {
      writeNonDestructiveData(test, file);
    }
    file.commit();
    file.close();
    if (file.keptBackup()) return backupName;
    return std::nullopt;
  });
}

}  // namespace entry
