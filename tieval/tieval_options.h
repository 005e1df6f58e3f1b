// The command line of tieval: --adapter=NAME, --no-export and the batch use
// (FILE..., --kind, --answers, --no-answers, --save-answers, --batch,
// --f995), besides
// --help and --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "platform/raster/adapter.h"

namespace tieval {

// Where the selection dialogue's F(0.995) comes from.
enum class F995Source { table, exact };

struct Options {
  platform::Adapter adapter = platform::Adapter::vga;
  std::vector<std::string> files;              // test data files (host paths)
  std::optional<common::TestKind> kind;        // answers "Is this a destructive test data set?"
  std::optional<std::string> answers;          // --answers=FILE
  bool besideAnswers = true;                   // false after --no-answers: NAME.answers.json unread
  bool saveAnswers = false;                    // --save-answers[=FILE]
  std::optional<std::string> savedAnswers;     // the FILE of --save-answers=FILE
  bool batch = false;                          // --batch
  F995Source f995 = F995Source::table;         // --f995=exact
  bool exports = true;                         // false after --no-export
};

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`:
// "tieval: --batch needs at least one test data file").
std::optional<Options> tievalOptions(const std::vector<std::string_view>& arguments,
                                     std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace tieval
