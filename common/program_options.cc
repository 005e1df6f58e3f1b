// Reading a command line through the options a program declares.
#include "common/program_options.h"

#include "platform/failure.h"

namespace common {

namespace {

// "--kind=VALUE" -> "VALUE"; nothing for another argument.
std::optional<std::string> joinedValue(std::string_view name, std::string_view argument) {
  // The length is compared before the character behind the name is read, since a bare "--kind" has
  // none. The test for '=' keeps "--kindx" from passing as "--kind".
  if (!argument.starts_with(name) || argument.size() <= name.size() || argument[name.size()] != '=') {
    return std::nullopt;
  }
  // The + 1 skips the '='. "--kind=" gives an empty string, which is still a value and not the
  // same as nullopt.
  return std::string(argument.substr(name.size() + 1));
}

// The value of `option` when `arguments[at]` is the option, taking the next
// argument for "--name VALUE"; nothing when it is another.
std::optional<std::string> valueOf(const Option& option, const std::vector<std::string_view>& arguments,
                                   std::size_t& at) {
  const std::string_view argument = arguments[at];
  switch (option.form) {
    case OptionForm::flag:
      // The whole argument must match, so "--flag=1" is not this flag. The empty string returned
      // here counts as found, because takeOption asks whether there is a value, not whether it has
      // text.
      if (argument == option.name) return std::string();
      return std::nullopt;
    case OptionForm::joined:
      return joinedValue(option.name, argument);
    case OptionForm::joinedOrNext:
      if (argument != option.name) return joinedValue(option.name, argument);
      if (at + 1 >= arguments.size()) throw BadOption{std::string(option.name) + " needs a value"};
      // Moving `at` forward uses up the next argument, so the loop in readArguments does not read
      // it again. It is taken whatever it looks like: "--next --flag" gives the value "--flag".
      return std::string(arguments[++at]);
  }
  return std::nullopt;
}

// Takes the option `arguments[at]` is; refuses an argument that is none.
void takeOption(const CommandLine& line, const std::vector<std::string_view>& arguments,
                std::size_t& at) {
  // The first option in the table that yields a value takes the argument, and the search ends
  // there.
  for (const Option& option : line.options) {
    if (std::optional<std::string> value = valueOf(option, arguments, at)) {
      option.take(*value);
      return;
    }
  }
  throw BadOption{"unknown option '" + platform::excerpt(arguments[at]) + "'"};
}

// Reads every argument; false when --help or --version ended the run.
bool readArguments(const CommandLine& line, const std::vector<std::string_view>& arguments,
                   std::ostream& out) {
  bool operandsOnly = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    // operandsOnly is tested first, so after "--" even "--help" or a second "--" is an operand.
    if (operandsOnly || !argument.starts_with("-") || argument == "-") {
      line.operand(argument);
    } else if (argument == "--") {
      operandsOnly = true;
    } else if (argument == "--help") {
      out << line.usage;
      // Leaving here skips line.check(), so help is printed even when the operands so far would be
      // refused. Options in front of it have already been taken.
      return false;
    } else if (argument == "--version") {
      out << versionText(line.program);
      return false;
    } else {
      takeOption(line, arguments, at);
    }
  }
  // A combination can be judged only when the last argument is in. A BadOption thrown here ends in
  // the same handler as one from an option.
  line.check();
  return true;
}

}  // namespace

bool readCommandLine(const CommandLine& line, const std::vector<std::string_view>& arguments,
                     std::ostream& out, std::ostream& err, int& exitStatus) {
  try {
    const bool goesOn = readArguments(line, arguments, out);
    exitStatus = 0;
    return goesOn;
  } catch (const BadOption& bad) {
    err << line.program << ": " << bad.message << "\n";
    if (bad.hint) err << "Try '" << line.program << " --help'.\n";
    exitStatus = 2;
    return false;
  }
}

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

Option kindOption(std::optional<TestKind>& kind) {
  return {"--kind", OptionForm::joined, [&kind](const std::string& name) {
            // `kind` is assigned before the test, so a refused name leaves it empty even if an
            // earlier --kind had set it. It is held by reference and must outlive the option.
            kind = testKindNamed(name);
            if (!kind) throw BadOption{"unknown kind '" + platform::excerpt(name) + "' (nd, non-destructive, destructive)"};
          }};
}

Option adapterOption(platform::Adapter& adapter) {
  return {"--adapter", OptionForm::joined, [&adapter](const std::string& name) {
            std::optional<platform::Adapter> named = platform::adapterNamed(name);
            if (!named) {
              throw BadOption{"unknown adapter '" + platform::excerpt(name) +
                                  "' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)",
                              false};
            }
            // Reached only for a known name; a refused one leaves `adapter` as it was.
            adapter = *named;
          }};
}

}  // namespace common
