// The command line of entry: --import FILE.csv with --kind and --end-point
// and the file to write, besides --help and --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"

namespace entry {

struct Options {
  std::optional<std::string> importTable;  // --import FILE.csv
  std::optional<common::TestKind> kind;    // --kind=KIND, with --import
  std::optional<double> endPoint;          // --end-point=VALUE, with --import
  std::vector<std::string> files;          // OUT.DAT, with --import
};

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`:
// "entry: --kind and --end-point go with --import").
std::optional<Options> entryOptions(const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace entry
