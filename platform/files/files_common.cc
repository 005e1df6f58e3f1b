// What the files of every system do alike, built on the system's own
// InputFile (files_posix.cc, files_windows.cc).
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

std::string InputFile::readToEnd() {
  std::string text;
  char piece[1 << 14];
  for (std::size_t n; (n = read(piece, sizeof piece)) > 0;) text.append(piece, n);
  return text;
}

std::string wholeFile(std::string_view dosName) {
  InputFile file(dosName);
  std::string text = file.readToEnd();
  file.close();
  return text;
}

}  // namespace platform
