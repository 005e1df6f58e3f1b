// Text kept in memory, as a file or standard output would get it: the report
// handed to standard output by a batch run, the report's lines in the data
// export, the text of a test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_channel.h"

namespace platform {

// Lines of no width limit, each ended by `lineEnd` ("\n" unless told, "\r\n"
// as in a file).
class MemoryText : public TextChannel {
 public:
  explicit MemoryText(std::string_view lineEnd = "\n") : lineEnd_(lineEnd) {}

  void put(std::string_view text) override {
    text_.append(text);
    column_ += static_cast<int>(text.size());
  }
  void endLine() override {
    lineEnds_.push_back(text_.size());
    text_.append(lineEnd_);
    column_ = 1;
  }
  int column() const override { return column_; }
  bool limitedWidth() const override { return false; }

  // Everything written, line ends and all.
  const std::string& text() const { return text_; }
  // The lines written, without their ends; a last line not ended counts, an
  // empty one does not: "a", end, "b" -> {"a", "b"}; end, end -> {"", ""}.
  std::vector<std::string> lines() const;

 private:
  std::string lineEnd_;
  std::string text_;
  std::vector<std::size_t> lineEnds_;  // where in text_ each line end begins
  int column_ = 1;
};

}  // namespace platform
