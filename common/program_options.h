// The command line of both programs: --help, --version; for tieval
// --adapter=NAME, --no-export and the batch use (FILE..., --kind, --answers,
// --save-answers, --batch, --f995); for entry --import. Without arguments
// nothing changes.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "platform/raster/adapter.h"

namespace common {

enum class ProgramKind { tieval, entry };

struct ProgramInfo {
  std::string_view name;       // "tieval"
  std::string_view usage;      // the text --help prints
  ProgramKind program = ProgramKind::tieval;
};

// Where the selection dialogue's F(0.995) comes from.
enum class F995Source { table, exact };

struct Options {
  platform::Adapter adapter = platform::Adapter::vga;
  std::vector<std::string> files;        // tieval: test data files (host paths); entry: OUT.DAT
  std::optional<TestKind> kind;          // answers "Is this a destructive test data set?"
  std::optional<std::string> answers;    // tieval --answers=FILE
  bool saveAnswers = false;              // tieval --save-answers[=FILE]
  std::optional<std::string> savedAnswers;  // the FILE of --save-answers=FILE
  bool batch = false;                    // tieval --batch
  F995Source f995 = F995Source::table;   // tieval --f995=exact
  std::optional<std::string> importTable;  // entry --import FILE.csv
  std::optional<double> endPoint;        // entry --end-point=VALUE
  bool exports = true;                   // tieval: false after --no-export
};

// What --version prints, in the usual form: the program and version, the
// copyright and the licence, e.g. "tieval 1.1.0\nCopyright (C) 2026 the
// tieval authors\nLicense MIT: ...".
std::string versionText(std::string_view program);

// "nd", "non-destructive" -> nonDestructive; "destructive" -> destructive.
std::optional<TestKind> testKindNamed(std::string_view name);

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`).
std::optional<Options> parseOptions(const ProgramInfo& program,
                                    const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace common
