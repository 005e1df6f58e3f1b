// The virtual display: 80 columns of text over an optional graphics layer, one
// cursor, a text window that confines output and scrolling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/adapter.h"
#include "platform/raster/graphics.h"
#include "platform/text_channel.h"

namespace platform {

// Told about everything that happens to the screen (the stream front end keeps
// its transcript from it).
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void textPut(std::string_view text) = 0;  // written at the cursor
  virtual void lineEnded() = 0;                     // the cursor went to a new line
  virtual void cursorPlaced() = 0;  // the cursor was moved by a clear or a positioning
};

// Thrown by setMode for a mode the adapter cannot show. The programs ask
// graphicsModeOf before they draw; where one is thrown all the same, it is a
// failure like any other.
struct ModeUnavailable {
  int mode;
};

// How many rows that scrolled off the top a screen keeps.
constexpr int scrolledRowsKept = 500;

class Screen : public TextChannel {
 public:
  explicit Screen(Adapter adapter = Adapter::vga);

  Adapter adapter() const { return adapter_; }
  void setListener(ScreenListener* listener) { listener_ = listener; }
  ScreenListener* listener() const { return listener_; }

  // Switches to text mode 0 or a graphics mode: clears everything, the text
  // window becomes rows 1 to rows() - 1, the cursor goes to row 1, column 1.
  // Throws ModeUnavailable when the adapter lacks the mode.
  void setMode(int mode);
  // Switches to the adapter's graphics mode, graphicsModeOf(adapter()); an
  // adapter without one refuses the first choice, vga640x480Mode, with
  // ModeUnavailable.
  void setGraphicsMode();
  int mode() const { return info_.mode; }
  const ModeInfo& modeInfo() const { return info_; }
  int rows() const { return info_.textRows; }

  // TextChannel: text at the cursor, wrapping at column 80 and scrolling the
  // text window when it runs past its last row.
  void put(std::string_view text) override;
  void endLine() override;
  int column() const override { return column_; }
  bool limitedWidth() const override { return true; }

  int row() const { return row_; }
  // Row must lie in the text window or be the last row, column in 1..80;
  // otherwise "Illegal function call".
  void locate(int row, int column);
  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }

  // 1 <= top <= bottom <= rows(), otherwise "Illegal function call"; the
  // cursor goes to row top, column 1.
  void setTextWindow(int top, int bottom);
  // The whole screen, rows 1 to rows().
  void setTextWindow();
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }

  // Writes `text` into the cells from (row, column) on, as a label lying over
  // the graphics: the cursor stays where it is, nothing wraps or scrolls (what
  // runs past column 80 is cut), and the listener is not told, so that a
  // transcript keeps the dialogue alone. Row in 1..rows(), column in 1..80;
  // otherwise "Illegal function call".
  void putLabel(int row, int column, std::string_view text);

  // Blanks the whole screen, text and graphics; cursor to the window's first row.
  void clear();
  // Blanks the rows of the text window only (with the graphics under them).
  void clearTextWindow();
  // Removes the character left of the cursor (line editing of typed answers).
  void eraseBack();

  // What a row shows: 80 characters, blanks where nothing was written.
  std::string rowText(int row) const;
  char cell(int row, int column) const;

  // The rows that scrolled off the screen's top (a text window from row 1 on)
  // since the screen or that window was last cleared, oldest first, at most
  // scrolledRowsKept of them: a terminal shorter than the text lets the user
  // scroll back to them. Row 1 is the oldest.
  int scrolledRows() const { return static_cast<int>(scrolled_.size()); }
  const std::string& scrolledRowText(int row) const { return scrolled_.at(row - 1); }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Counts every change, of the text and of the pixels; front ends redraw
  // when it moved.
  std::uint64_t revision() const { return revision_ + graphics_.revision(); }
  void touch() { ++revision_; }

 private:
  void placeCursor(int row, int column);
  void scrollWindow();
  void blankRows(int top, int bottom);

  Adapter adapter_;
  ModeInfo info_{};
  Graphics graphics_;
  std::vector<std::string> cells_;  // rows() strings of 80 characters
  std::vector<std::string> scrolled_;  // rows scrolled off the top, oldest first
  int row_ = 1, column_ = 1;
  int top_ = 1, bottom_ = 24;
  bool cursorVisible_ = true;
  ScreenListener* listener_ = nullptr;
  std::uint64_t revision_ = 0;
};

}  // namespace platform
