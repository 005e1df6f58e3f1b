// Parsing the few command-line options.
#include "common/program_options.h"

#include "common/console_input.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace common {

namespace {

// A bad command line: the message goes to standard error, the status is 2.
struct BadOption {
  std::string message;
  bool hint = true;  // followed by "Try 'NAME --help'."
};

// The value of "--name=VALUE", or of "--name VALUE" (taking the next argument).
std::optional<std::string> valueOf(std::string_view option,
                                   const std::vector<std::string_view>& arguments,
                                   std::size_t& at, bool separateValue) {
  std::string_view argument = arguments[at];
  if (argument.starts_with(option) && argument.size() > option.size() &&
      argument[option.size()] == '=') {
    return std::string(argument.substr(option.size() + 1));
  }
  if (argument != option || !separateValue) return std::nullopt;
  if (at + 1 >= arguments.size()) throw BadOption{std::string(option) + " needs a value"};
  return std::string(arguments[++at]);
}

bool isTieval(const ProgramInfo& program) { return program.program == ProgramKind::tieval; }

void checkCombination(const ProgramInfo& program, const Options& options) {
  if (isTieval(program)) {
    if (options.batch && options.files.empty()) throw BadOption{"--batch needs at least one test data file"};
    if (options.answers && options.files.size() > 1) {
      throw BadOption{"--answers=FILE is for one test data file (NAME.answers.json beside each file is found by itself)"};
    }
    if (options.savedAnswers && options.files.size() > 1) {
      throw BadOption{"--save-answers=FILE is for one test data file (--save-answers writes NAME.answers.json beside each)"};
    }
    if (options.batch && options.saveAnswers) throw BadOption{"--save-answers saves the answers of a dialogue, not of --batch"};
    return;
  }
  if (!options.importTable) {
    if (!options.files.empty()) throw BadOption{"a file is named only with --import FILE.csv OUT.DAT"};
    if (options.kind || options.endPoint) throw BadOption{"--kind and --end-point go with --import"};
    return;
  }
  if (options.files.size() != 1) throw BadOption{"--import FILE.csv needs the one test data file to write: entry --import FILE.csv OUT.DAT"};
}

Options parsed(const ProgramInfo& program, const std::vector<std::string_view>& arguments,
               std::ostream& out, bool& ended) {
  Options options;
  bool operandsOnly = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    std::string_view argument = arguments[at];
    if (operandsOnly || !argument.starts_with("-") || argument == "-") {
      options.files.push_back(platform::commandLinePath(argument));
      continue;
    }
    if (argument == "--") {
      operandsOnly = true;
      continue;
    }
    if (argument == "--help") {
      out << program.usage;
      ended = true;
      return options;
    }
    if (argument == "--version") {
      out << versionText(program.name);
      ended = true;
      return options;
    }
    if (auto kind = valueOf("--kind", arguments, at, false)) {
      options.kind = testKindNamed(*kind);
      if (!options.kind) throw BadOption{"unknown kind '" + platform::excerpt(*kind) + "' (nd, non-destructive, destructive)"};
      continue;
    }
    if (isTieval(program)) {
      if (auto adapter = valueOf("--adapter", arguments, at, false)) {
        auto named = platform::adapterNamed(*adapter);
        if (!named) {
          throw BadOption{"unknown adapter '" + platform::excerpt(*adapter) +
                          "' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)",
                          false};
        }
        options.adapter = *named;
        continue;
      }
      if (auto answers = valueOf("--answers", arguments, at, false)) {
        options.answers = platform::commandLinePath(*answers);
        continue;
      }
      if (argument == "--save-answers") {
        options.saveAnswers = true;
        continue;
      }
      if (auto saved = valueOf("--save-answers", arguments, at, false)) {
        options.saveAnswers = true;
        options.savedAnswers = platform::commandLinePath(*saved);
        continue;
      }
      if (argument == "--batch") {
        options.batch = true;
        continue;
      }
      if (argument == "--no-export") {
        options.exports = false;
        continue;
      }
      if (auto f995 = valueOf("--f995", arguments, at, false)) {
        if (*f995 == "exact") {
          options.f995 = F995Source::exact;
        } else if (*f995 == "table") {
          options.f995 = F995Source::table;
        } else {
          throw BadOption{"unknown --f995 '" + platform::excerpt(*f995) + "' (exact, or table to ask for it)"};
        }
        continue;
      }
    } else {
      if (auto table = valueOf("--import", arguments, at, true)) {
        options.importTable = platform::commandLinePath(*table);
        continue;
      }
      if (auto endPoint = valueOf("--end-point", arguments, at, false)) {
        Answer<double> value = parseRealAnswer(*endPoint);
        if (!value.value || endPoint->empty()) throw BadOption{"--end-point needs a number, not '" + platform::excerpt(*endPoint) + "'"};
        options.endPoint = value.value;
        continue;
      }
    }
    throw BadOption{"unknown option '" + platform::excerpt(argument) + "'"};
  }
  checkCombination(program, options);
  return options;
}

}  // namespace

std::string versionText(std::string_view program) {
  return std::string(program) + " " + TIE_VERSION +
         "\n"
         "Copyright (C) 2026 the tieval authors\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::optional<TestKind> testKindNamed(std::string_view name) {
  if (name == "nd" || name == "non-destructive") return TestKind::nonDestructive;
  if (name == "destructive") return TestKind::destructive;
  return std::nullopt;
}

std::optional<Options> parseOptions(const ProgramInfo& program,
                                    const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus) {
  try {
    bool ended = false;
    Options options = parsed(program, arguments, out, ended);
    if (ended) {
      exitStatus = 0;
      return std::nullopt;
    }
    return options;
  } catch (const BadOption& bad) {
    err << program.name << ": " << bad.message << "\n";
    if (bad.hint) err << "Try '" << program.name << " --help'.\n";
    exitStatus = 2;
    return std::nullopt;
  }
}

}  // namespace common
