// Report, RTE and picture file names from the test data file's name.
#include "tieval/output/sibling_name.h"

namespace tieval {

std::string siblingName(std::string_view dataFileName, std::string_view extension) {
  std::size_t lastBackslash = dataFileName.rfind('\\');
  std::size_t nameStart = lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1;
  std::size_t dot = dataFileName.find('.', nameStart);
  return std::string(dataFileName.substr(0, dot)) + std::string(extension);
}

}  // namespace tieval
