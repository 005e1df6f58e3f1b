// What the files tests share: a scratch directory with Tests\OVEN1.DAT in
// it, the DOS names of its files, and what a directory and a file hold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/temp_directory.h"

namespace testing_support {

inline std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in `directory`, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "Tests");
    std::ofstream(root_ / "Tests" / "OVEN1.DAT", std::ios::binary) << "1\r\n";
  }
  // The DOS name of `rest` in the scratch directory: "." of the drive it lies
  // on, or of c: where it lies on none (every letter stands for it there).
  std::string here(std::string_view rest) const {
    const std::string drive =
        root_.has_root_name() ? root_.root_name().string().substr(0, 1) : std::string("c");
    return drive + ":\\.\\" + std::string(rest);
  }

  TempDirectory scratch_;
  const std::filesystem::path root_ = scratch_.path();
};

}  // namespace testing_support
