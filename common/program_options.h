// The command line of both programs: --help, --version and, for tieval,
// --adapter=NAME. Without arguments nothing changes.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/adapter.h"

namespace common {

struct ProgramInfo {
  std::string_view name;       // "tieval"
  std::string_view usage;      // the text --help prints
  bool takesAdapter = false;   // whether --adapter= is accepted
};

struct Options {
  platform::Adapter adapter = platform::Adapter::vga;
};

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`).
std::optional<Options> parseOptions(const ProgramInfo& program,
                                    const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace common
