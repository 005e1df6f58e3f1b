// A scratch directory for one test, made the directory that drive letters
// stand for, and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/files/files.h"

namespace testing_support {

// The constructor makes an empty directory named after the running test and hands it to
// setStartDirectory; the destructor hands over the current directory instead, then deletes the
// tree. Build it only while a test runs: current_test_info is null otherwise.
class TempDirectory {
 public:
  TempDirectory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("tie_") + info->test_suite_name() + "_" + info->name() + "_" +
             std::to_string(std::random_device{}()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    platform::setStartDirectory(path_);
  }
  ~TempDirectory() {
    platform::setStartDirectory(std::filesystem::current_path());
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }
  // A file that cannot be opened gives an empty string, just as an empty file does; binary mode
  // keeps line ends as they are stored.
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
