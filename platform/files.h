// Files under DOS-style names. A name such as c:\tests\oven1.dat maps onto the
// host like this: every drive letter stands for the directory the program was
// started in; "." is that directory; backslashes separate components; a
// component that starts with "/" begins an absolute host path; where the exact
// name does not exist, an existing entry whose name differs only in letter case
// is used.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text_channel.h"

namespace platform {

// Fixes the directory that drive letters stand for (the current one by default).
void setStartDirectory(const std::filesystem::path& directory);

// The host path that `dosName` names; "Bad file name" when it names no file.
std::filesystem::path hostPath(std::string_view dosName);

// A text file created anew for sequential writing. Every failure of the host
// ends the program with the system's message ("Path not found", "Disk full",
// "Path/File access error", ...).
class OutputFile : public TextChannel {
 public:
  explicit OutputFile(std::string_view dosName);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void put(std::string_view text) override;
  void endLine() override;  // CR LF
  int column() const override { return column_; }
  bool limitedWidth() const override { return false; }
  // Hands everything written so far to the host, so that it survives the program.
  void flush();
  void close();

 private:
  int fd_ = -1;
  int column_ = 1;
  std::string buffer_;
};

// A text file opened for sequential reading, one character at a time.
class InputFile {
 public:
  explicit InputFile(std::string_view dosName);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next character, or -1 at the end of the file.
  int get();
  // The next character without taking it, or -1.
  int peek();
  void close();

 private:
  bool fill();

  int fd_ = -1;
  std::string buffer_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

}  // namespace platform
