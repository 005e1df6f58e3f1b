// A test data file written from a table in long form, one row per specimen,
// as a spreadsheet exports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "entry/csv_table.h"

namespace entry {

// One ageing time of a destructive test: the property of each specimen aged
// for it, in row order.
struct ImportedAgeing {
  double hours = 0;                // ageing time, hours
  std::vector<double> properties;  // property values, the user's unit
};

// One ageing temperature, in the order the table first names it.
struct ImportedTemperature {
  double celsius = 0;               // ageing temperature, degrees Celsius
  int specimens = 0;                // rows at this temperature (non-destructive)
  std::vector<double> knownHours;   // known times to end point, hours, row order
  std::vector<ImportedAgeing> ageings;  // destructive: in the order first named
};

// The values of one test taken from a table, supplied in the order the
// dialogue would ask for them.
class ImportedTest : public common::ValueSource {
 public:
  common::TestKind kind = common::TestKind::nonDestructive;
  std::vector<ImportedTemperature> temperatures;
  double endPoint = 0;  // end-point property value (destructive)

  std::int16_t count(common::Field field, common::Position at) override;
  double real(common::Field field, common::Position at) override;
};

// The test a table holds. The header row names the columns: temperature and
// hours for a non-destructive test (an empty hours cell: a specimen whose time
// to end point is not known), temperature, hours and property for a
// destructive one; letter case and column order do not matter. `kind`, when
// given, must agree with the header; a destructive test needs `endPoint`.
// Values read like typed answers, with a decimal comma where the separator is
// ';'. A bad cell fails naming its row and column:
// "row 4, column 2 (hours): \"12a\" is not a number".
ImportedTest importedTest(const CsvTable& table, std::optional<common::TestKind> kind,
                          std::optional<double> endPoint);

// What `entry --import` was asked to do.
struct ImportRequest {
  std::string tableFile;                 // the CSV file, a host path
  std::optional<common::TestKind> kind;  // taken from the header when not given
  std::optional<double> endPoint;        // destructive tests only
  std::string dataFile;                  // the test data file to write, a host path
};

// Reads and checks the whole table, then writes the test data file with the
// writer of the dialogue, an existing file of that name kept with the
// extension .BAK as the dialogue keeps it. Returns the name of the kept file,
// if any. A failure names the file it concerns ("oven.csv: row 3, column 1
// (temperature): the cell is empty") and leaves the test data file untouched
// when it lies in the table.
std::optional<std::string> importTable(const ImportRequest& request);

}  // namespace entry
