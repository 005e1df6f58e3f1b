// The command line of entry: --import FILE.csv with --kind, --end-point, the
// fields of the test description and the file to write; --describe FILE;
// besides --help and --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "common/test_description.h"

namespace entry {

struct Options {
  std::optional<std::string> importTable;  // --import FILE.csv
  std::optional<common::TestKind> kind;    // --kind=KIND, with --import
  std::optional<double> endPoint;          // --end-point=VALUE, with --import
  std::vector<std::string> files;          // OUT.DAT, with --import
  common::TestDescription description;     // --material-name=TEXT ..., with --import
  std::optional<std::string> describe;     // --describe FILE: the data file described
};

// What entry --help prints: the usage, then every option, the description's
// field options taken from common::descriptionFields().
const std::string& entryHelp();

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`:
// "entry: --kind and --end-point go with --import";
// "entry: --material-name is not UTF-8 text").
std::optional<Options> entryOptions(const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace entry
