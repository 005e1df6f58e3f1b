// Where text goes: the screen or an open output file.
#pragma once

#include <string_view>

namespace platform {

class TextChannel {
 public:
  virtual ~TextChannel() = default;
  // Writes text at the current position; `text` holds no line ends.
  virtual void put(std::string_view text) = 0;
  // Ends the line: CR LF in a file, the start of the next row on the screen.
  virtual void endLine() = 0;
  // Column (from 1) at which the next character goes.
  virtual int column() const = 0;
  // True on the screen, whose lines are 80 columns wide; files have no width.
  virtual bool limitedWidth() const = 0;
};

constexpr int screenColumns = 80;

}  // namespace platform
