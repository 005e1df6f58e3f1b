// The virtual display's text cells, cursor and text window.
#include "platform/raster/screen.h"

#include <algorithm>

#include "platform/failure.h"

namespace platform {

// Holds the text as rows of 80 characters and moves a 1-based cursor through them. Output through
// put and endLine reaches the listener first, then the cells, and scrolls the text window once the
// cursor passes its last row. A mode change, new window, clear or locate moves the cursor through
// placeCursor, which tells the listener. Changes raise the revision, by which front ends know to
// redraw.
Screen::Screen(Adapter adapter) : adapter_(adapter) { setMode(textMode); }

void Screen::setMode(int mode) {
  auto info = modeOn(adapter_, mode);
  // Thrown before any member changes, so a refused mode leaves the screen as it was.
  if (!info) throw ModeUnavailable{mode};
  info_ = *info;
  graphics_.reset(info_);
  cells_.assign(info_.textRows, std::string(screenColumns, ' '));
  scrolled_.clear();
  top_ = 1;
  bottom_ = info_.textRows - 1;
  cursorVisible_ = mode == textMode;
  placeCursor(1, 1);
}

void Screen::setGraphicsMode() { setMode(graphicsModeOf(adapter_).value_or(vga640x480Mode)); }

void Screen::put(std::string_view text) {
  if (text.empty()) return;
  if (listener_) listener_->textPut(text);
  for (char c : text) {
    cells_[row_ - 1][column_ - 1] = c;
    // Wraps as soon as column 80 is written: exactly 80 characters from column 1 leave the cursor
    // on the next row, and on the window's last row they scroll it at once.
    if (++column_ > screenColumns) {
      column_ = 1;
      if (++row_ > bottom_) scrollWindow();
    }
  }
  touch();
}

void Screen::endLine() {
  if (listener_) listener_->lineEnded();
  column_ = 1;
  if (++row_ > bottom_) scrollWindow();
  touch();
}

void Screen::scrollWindow() {
  if (top_ == 1) {
    // Dropping the oldest row first keeps the count at scrolledRowsKept.
    if (scrolledRows() == scrolledRowsKept) scrolled_.erase(scrolled_.begin());
    scrolled_.push_back(cells_[0]);
  }
  // Runs downwards so that each row is read before it is overwritten. In a window of rows 10 to
  // 12, rows 11 and 12 move up and row 12 is blanked.
  for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
  cells_[bottom_ - 1].assign(screenColumns, ' ');
  row_ = bottom_;
}

void Screen::locate(int row, int column) {
  bool rowAllowed = (row >= top_ && row <= bottom_) || row == rows();
  if (!rowAllowed || column < 1 || column > screenColumns) fail("Illegal function call");
  placeCursor(row, column);
}

void Screen::putLabel(int row, int column, std::string_view text) {
  if (row < 1 || row > rows() || column < 1 || column > screenColumns) fail("Illegal function call");
  std::string& cells = cells_[row - 1];
  // From column 77 there is room for 4 characters; cutting the text to that keeps the row at 80.
  const std::size_t room = static_cast<std::size_t>(screenColumns - column + 1);
  cells.replace(static_cast<std::size_t>(column - 1), std::min(room, text.size()),
                text.substr(0, room));
  touch();
}

void Screen::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  touch();
}

void Screen::setTextWindow(int top, int bottom) {
  if (top < 1 || bottom < top || bottom > rows()) fail("Illegal function call");
  top_ = top;
  bottom_ = bottom;
  placeCursor(top, 1);
}

void Screen::setTextWindow() { setTextWindow(1, rows()); }

void Screen::clear() {
  blankRows(1, rows());
  scrolled_.clear();
  graphics_.clear();
  placeCursor(top_, 1);
}

void Screen::clearTextWindow() {
  blankRows(top_, bottom_);
  if (top_ == 1) scrolled_.clear();
  if (info_.mode != 0) {
    // Window rows 10 to 12 with cells 16 pixels high give pixel rows 144 to 191.
    graphics_.clearRows((top_ - 1) * info_.cellHeight, bottom_ * info_.cellHeight - 1);
  }
  placeCursor(top_, 1);
}

void Screen::eraseBack() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > top_) {
    // Steps back over a wrap, but not above the window's top.
    --row_;
    column_ = screenColumns;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = ' ';
  touch();
}

std::string Screen::rowText(int row) const { return cells_.at(row - 1); }

char Screen::cell(int row, int column) const { return cells_.at(row - 1).at(column - 1); }

void Screen::placeCursor(int row, int column) {
  row_ = row;
  column_ = column;
  if (listener_) listener_->cursorPlaced();
  touch();
}

void Screen::blankRows(int top, int bottom) {
  for (int r = top; r <= bottom; ++r) cells_[r - 1].assign(screenColumns, ' ');
  touch();
}

}  // namespace platform
