// Parsing the few command-line options.
#include "common/program_options.h"

namespace common {

std::optional<Options> parseOptions(const ProgramInfo& program,
                                    const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus) {
  Options options;
  constexpr std::string_view adapterOption = "--adapter=";
  for (std::string_view argument : arguments) {
    if (argument == "--help") {
      out << program.usage;
      exitStatus = 0;
      return std::nullopt;
    }
    if (argument == "--version") {
      out << program.name << " " << TIE_VERSION << "\n";
      exitStatus = 0;
      return std::nullopt;
    }
    if (program.takesAdapter && argument.starts_with(adapterOption)) {
      auto adapter = platform::adapterNamed(argument.substr(adapterOption.size()));
      if (!adapter) {
        err << program.name << ": unknown adapter '" << argument.substr(adapterOption.size())
            << "' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)\n";
        exitStatus = 2;
        return std::nullopt;
      }
      options.adapter = *adapter;
      continue;
    }
    err << program.name << ": unknown option '" << argument << "'\nTry '" << program.name
        << " --help'.\n";
    exitStatus = 2;
    return std::nullopt;
  }
  return options;
}

}  // namespace common
