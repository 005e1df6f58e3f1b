// A test data file written from a table in long form, one row per specimen,
// as a spreadsheet exports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/test_description.h"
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
// "row 4, column 2 (hours): \"12a\" is not a number"; there a point or a
// comma before three digits may group thousands and is refused:
// "row 2, column 2 (hours): \"10.500\" is ambiguous (digits grouped, or a
// decimal sign): write 10500 or 10,5". A row with fewer cells than the header
// has lost one: "row 3: a cell is missing: the row has 1 of the 2 columns the
// header names". A non-destructive test of more specimens than one analysis
// counts is refused in the words of common/count_bounds.h.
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
// writer of the dialogue, replaced in one step: the file is written whole
// beside it and then takes its name, and an existing file of that name is
// kept with the extension .BAK, as the dialogue keeps it, only then. Returns
// the name of the kept file, if any. A failure names the file it concerns
// ("oven.csv: row 3, column 1 (temperature): the cell is empty") and changes
// no file; one in writing says so ("OUT.DAT: Disk full: no file has been
// changed"). A table that is the test data file or its .BAK, under whatever
// name, is refused before anything is read.
std::optional<std::string> importTable(const ImportRequest& request);

// Writes the description given with the import beside the test data file
// `dataFile`, replaced whole, an existing one kept as NAME.description.BAK;
// returns the name of the kept file, if any. A failure names the description
// file and says that it was left as it was ("OUT.description.json: Disk full:
// the description has not been changed"); the test data file is written by then.
std::optional<std::string> writeImportedDescription(const std::string& dataFile,
                                                    const common::TestDescription& description);

}  // namespace entry
