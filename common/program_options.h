// The command line as every program reads it: --help, --version, "--" and the
// operands alike, then the options each program declares in a table of its
// own, beside its main. Without arguments nothing changes.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "platform/raster/adapter.h"

namespace common {

// A bad command line: the message goes to standard error after the program's
// name, then "Try 'NAME --help'." unless the message says all there is.
struct BadOption {
  std::string message;  // "unknown kind 'both' (nd, non-destructive, destructive)"
  bool hint = true;
};

// How an option is written.
enum class OptionForm {
  flag,          // "--batch"
  joined,        // "--kind=KIND"; the value may be empty ("--kind=")
  joinedOrNext,  // "--import=FILE" or "--import FILE"
};

// One option a program declares. `take` is handed the value ("" for a flag)
// and throws BadOption for one it refuses.
struct Option {
  std::string_view name;  // "--kind"
  OptionForm form;
  std::function<void(const std::string& value)> take;
};

// A program's command line. Any argument that does not start with "-" is an
// operand, and so are "-" and every argument after "--".
struct CommandLine {
  std::string_view program;  // "tieval": names the program in messages
  std::string_view usage;    // the text --help prints
  std::vector<Option> options;
  std::function<void(std::string_view operand)> operand;
  // After the last argument: refuses a combination by throwing BadOption.
  std::function<void()> check = [] {};
};

// Reads `arguments` through `line`, in order. True when the run goes on;
// false when it ends here with `exitStatus`: 0 after --help or --version
// (printed to `out`; what follows is not read), 2 after a bad option (said
// on `err`: "tieval: unknown option '--colour'\nTry 'tieval --help'.\n").
bool readCommandLine(const CommandLine& line, const std::vector<std::string_view>& arguments,
                     std::ostream& out, std::ostream& err, int& exitStatus);

// What --version prints, in the usual form: the program and version, the
// copyright and the licence, e.g. "tieval 1.1.0\nCopyright (C) 2026 the
// tieval authors\nLicense MIT: ...".
std::string versionText(std::string_view program);

// "nd", "non-destructive" -> nonDestructive; "destructive" -> destructive.
std::optional<TestKind> testKindNamed(std::string_view name);

// --kind=KIND, the answer to the kind question, into `kind`.
Option kindOption(std::optional<TestKind>& kind);

// --adapter=NAME, the graphics adapter to emulate, into `adapter`.
Option adapterOption(platform::Adapter& adapter);

}  // namespace common
