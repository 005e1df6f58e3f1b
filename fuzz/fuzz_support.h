// Helpers shared by the fuzz targets: a scratch directory per process that
// drive letters stand for, and the check that a failure carries a message.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/files/files.h"

namespace fuzzing {

// A directory of this process's own under the system's temporary directory,
// made the directory that drive letters stand for on first use and removed
// when the process ends. Parallel fuzzing jobs thus never share files.
inline const std::filesystem::path& scratchDirectory() {
  // Never destroyed, so that the handler at exit still finds it.
  static const std::filesystem::path* directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tie_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    auto* made = new std::filesystem::path(pattern);
    platform::setStartDirectory(*made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchDirectory(), ignored);
    });
    return made;
  }();
  return *directory;
}

// Replaces the file `name` of the scratch directory with `content`.
inline void writeScratchFile(const std::string& name, std::string_view content) {
  std::ofstream out(scratchDirectory() / name, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) {
    std::perror("writing the scratch file");
    std::abort();
  }
}

// A failure is the programs' way of refusing input, but never a silent one.
inline void requireMessage(const platform::Failure& failure) {
  if (failure.message.empty()) {
    std::fprintf(stderr, "Failure without a message (where: \"%s\")\n", failure.where.c_str());
    std::abort();
  }
}

// The value kept to `digits` significant digits the way the text forms keep
// them: the 16-digit decimal form first, then the first dropped digit alone
// decides (half away from zero).
inline double keptTo(double value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(value));
  std::string mantissa(1, buffer[0]);
  mantissa.append(buffer + 2, 15);
  int exponent = std::atoi(buffer + 18);
  const bool up = mantissa[static_cast<std::size_t>(digits)] >= '5';
  mantissa.resize(static_cast<std::size_t>(digits));
  if (up) {
    int i = digits - 1;
    while (i >= 0 && mantissa[static_cast<std::size_t>(i)] == '9') mantissa[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++mantissa[static_cast<std::size_t>(i)];
    } else {
      mantissa.insert(0, "1");
      ++exponent;
    }
  }
  const std::string text = mantissa.substr(0, 1) + "." + mantissa.substr(1, static_cast<std::size_t>(digits) - 1) +
                           "e" + std::to_string(exponent);
  const double kept = std::strtod(text.c_str(), nullptr);
  return value < 0 ? -kept : kept;
}

// Stops the run with `what` when `condition` does not hold.
inline void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "Invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzzing
