// Report, RTE and picture file names from the data file's name.
#include "common/sibling_name.h"

namespace common {

namespace {

// Where the extension of the file name begins, npos when it has none. Both
// separators count, since a slash inside an answer separates directories too.
std::size_t extensionStart(std::string_view name) {
  std::size_t lastSeparator = name.find_last_of("\\/");
  std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  return name.find('.', nameStart);
}

}  // namespace

std::string siblingName(std::string_view dataFileName, std::string_view extension) {
  return std::string(dataFileName.substr(0, extensionStart(dataFileName))) + std::string(extension);
}

std::string withDefaultExtension(std::string_view fileName, std::string_view extension) {
  if (extensionStart(fileName) != std::string_view::npos) return std::string(fileName);
  return std::string(fileName) + std::string(extension);
}

}  // namespace common
