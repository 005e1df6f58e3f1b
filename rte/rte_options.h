// The command line of rte: --reference=FILE, --ate=VALUE, the candidates'
// files, --batch, --no-export and --adapter=NAME, besides --help and
// --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/adapter.h"
#include "rte/rte_driver.h"

namespace rte {

struct Options {
  RteRequest request;                  // the reference, the ATE and --no-export
  std::vector<std::string> candidates; // compared with the reference in turn (host paths)
  bool batch = false;                  // --batch
  platform::Adapter adapter = platform::Adapter::vga;
};

// The options of a run; nothing when the run ends here with `exitStatus`
// (after --help or --version, printed to `out`, or a bad option, to `err`:
// "rte: --ate= needs a number, not 'hot'").
std::optional<Options> rteOptions(const std::vector<std::string_view>& arguments,
                                  std::ostream& out, std::ostream& err, int& exitStatus);

}  // namespace rte
