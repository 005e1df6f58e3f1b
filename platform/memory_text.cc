// The lines of text kept in memory.
#include "platform/memory_text.h"

namespace platform {

std::vector<std::string> MemoryText::lines() const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end : lineEnds_) {
    lines.push_back(text_.substr(start, end - start));
    start = end + lineEnd_.size();
  }
  if (start < text_.size()) lines.push_back(text_.substr(start));
  return lines;
}

}  // namespace platform
