// The diffing renderer of the terminal front end: the virtual screen to
// escape sequences, only the cells that changed, one byte string a refresh.
#include "platform/terminal/terminal_renderer.h"

#include <algorithm>

#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_keys.h"

namespace platform {

namespace {

bool sameSize(TerminalSize a, TerminalSize b) {
  return a.columns == b.columns && a.rows == b.rows && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight;
}

// The sheet's row `row` (TextView): a row that scrolled off, or the screen's.
std::string sheetRowText(const Screen& screen, int row) {
  const int scrolled = screen.scrolledRows();
  return row <= scrolled ? screen.scrolledRowText(row) : screen.rowText(row - scrolled);
}

// The screen's last row with something written on it, or the cursor's if
// that is further down.
int lastUsedRow(const Screen& screen) {
  for (int r = screen.rows(); r > screen.row(); --r) {
    if (screen.rowText(r).find_first_not_of(' ') != std::string::npos) return r;
  }
  return screen.row();
}

}  // namespace

bool fits(TerminalSize size, const Screen& screen) {
  if (size.columns <= 0 || size.rows <= 0) return true;
  return size.columns >= screenColumns && size.rows >= std::min(minimumRows, screen.rows());
}

int shownRows(const Screen& screen, TerminalSize size) {
  if (size.rows <= 0) return screen.rows();
  return std::min(screen.rows(), size.rows);
}

int viewTop(const Screen& screen, int shown) { return std::max(1, screen.row() - shown + 1); }

TextView textView(const Screen& screen, int terminalRows, std::optional<int> scroll) {
  const int scrolled = screen.scrolledRows();
  TextView view;
  view.usedRows = scrolled + lastUsedRow(screen);
  const bool hidden = scrolled > 0 || view.usedRows > terminalRows;  // rows out of sight
  if (!scroll || terminalRows <= 0 || !hidden) {
    view.rows = terminalRows <= 0 ? screen.rows() : std::min(screen.rows(), terminalRows);
    view.top = scrolled + viewTop(screen, view.rows);
    return view;
  }
  if (view.usedRows <= terminalRows) {  // the whole sheet fits
    view.rows = view.usedRows;
    return view;
  }
  view.rows = terminalRows - 1;
  view.keysRow = true;
  const int lastTop = view.usedRows - view.rows + 1;
  const int cursorTop = std::clamp(scrolled + screen.row() - view.rows + 1, 1, lastTop);
  view.top = std::clamp(cursorTop + *scroll, 1, lastTop);
  return view;
}

// " Up/Down PgUp/PgDn Home/End: scroll, other keys go on ... lines 6-28 of 28 "
std::string keysRowText(const TextView& view) {
  std::string text = " Up/Down PgUp/PgDn Home/End: scroll, other keys go on";
  const std::string where = "lines " + std::to_string(view.top) + "-" +
                            std::to_string(view.top + view.rows - 1) + " of " +
                            std::to_string(view.usedRows) + " ";
  const auto room = static_cast<std::size_t>(screenColumns);
  text.resize(std::max(text.size() + 1, room - std::min(room, where.size())), ' ');
  text += where;
  text.resize(room, ' ');
  return text;
}

void TerminalRenderer::awaitKey(bool awaited) {
  if (awaited) scroll_ = 0;
  else scroll_.reset();
}

TextView TerminalRenderer::currentView(const Screen& screen, TerminalSize size) const {
  if (screen.mode() != 0 && pixels_ != nullptr) {  // the picture is fitted into the rows
    TextView view;
    view.top = screen.scrolledRows() + 1;
    view.rows = shownRows(screen, size);
    return view;
  }
  return textView(screen, size.rows, scroll_);
}

bool TerminalRenderer::scroll(int key, const Screen& screen, TerminalSize size) {
  if (!scroll_ || !fits(size, screen)) return false;
  const TextView view = currentView(screen, size);
  if (!view.keysRow) return false;
  const int page = std::max(1, view.rows - 1);
  int top = view.top;
  switch (key) {
    case keyUp: top -= 1; break;
    case keyDown: top += 1; break;
    case keyPageUp: top -= page; break;
    case keyPageDown: top += page; break;
    case keyHome: top = 1; break;
    case keyEnd: top = view.usedRows; break;
    default: return false;
  }
  top = std::clamp(top, 1, view.usedRows - view.rows + 1);
  scroll_ = top - textView(screen, size.rows, 0).top;
  return true;
}

void TerminalRenderer::setPixelRenderer(std::unique_ptr<PixelRenderer> renderer) {
  pixels_ = std::move(renderer);
  valid_ = false;
}

void TerminalRenderer::moveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  appendMoveTo(row, column, out);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::clearTerminal(std::string& out) {
  out += clearScreen;
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void TerminalRenderer::render(const Screen& screen, TerminalSize size, std::string& out) {
  const bool fitting = fits(size, screen);
  // Graphics modes. Without a pixel renderer a graphics mode shows only its
  // text cells (up to 30 rows), drawn like text mode's. A pixel renderer
  // (kitty, sixel, braille) plugs in here and draws the whole screen of a
  // graphics mode; switching between it and the text path clears the terminal.
  const bool pixelMode = screen.mode() != 0 && pixels_ != nullptr;
  const Shown wanted = !fitting ? Shown::tooSmall : pixelMode ? Shown::pixels : Shown::text;
  if (shown_ == Shown::pixels && wanted != Shown::pixels && pixels_ != nullptr) {
    pixels_->leave(out);
  }
  if (!fitting) {
    renderTooSmall(screen, size, out);
    return;
  }

  const TextView view = currentView(screen, size);
  const int shown = view.rows + (view.keysRow ? 1 : 0);
  const auto rows = static_cast<std::size_t>(shown);
  const bool fresh =
      !valid_ || shown_ != wanted || drawn_.size() != rows || !sameSize(size, shownSize_);

  std::string body;
  if (fresh) {
    clearTerminal(body);
    drawn_.assign(rows, std::string(screenColumns, ' '));
    keysRowDrawn_ = false;
  }
  if (pixelMode) {
    if (fresh || screen.revision() != drawnRevision_) {
      pixels_->render(screen, size, fresh, body);
      cursorRow_ = cursorColumn_ = 0;  // wherever the renderer left it
    }
  } else {
    renderText(screen, view, body);
  }
  valid_ = true;
  shown_ = wanted;
  shownSize_ = size;
  drawnRevision_ = screen.revision();

  // Only a view the keys moved can leave the cursor's row out of sight.
  const int cursorSheetRow = screen.scrolledRows() + screen.row();
  const bool cursorInView = cursorSheetRow >= view.top && cursorSheetRow < view.top + view.rows;
  const int cursorRow = std::clamp(cursorSheetRow - view.top + 1, 1, view.rows);
  const bool cursorVisible = screen.cursorVisible() && cursorInView;
  const bool cursorSame = drawnCursorRow_ == cursorRow &&
                          drawnCursorColumn_ == screen.column() &&
                          drawnCursorVisible_ == cursorVisible;
  if (body.empty() && cursorSame) return;
  out += hideCursor;
  out += body;
  moveTo(cursorRow, screen.column(), out);
  if (cursorVisible) out += showCursor;
  drawnCursorRow_ = cursorRow;
  drawnCursorColumn_ = screen.column();
  drawnCursorVisible_ = cursorVisible;
}

// Draws the runs of cells that differ from what the terminal shows: its row r
// shows the sheet's row view.top + r - 1. A row that showed the keys row is
// drawn whole, in normal video.
void TerminalRenderer::renderText(const Screen& screen, const TextView& view, std::string& out) {
  for (int r = 1; r <= view.rows; ++r) {
    const std::string row = sheetRowText(screen, view.top + r - 1);
    std::string& old = drawn_[static_cast<std::size_t>(r - 1)];
    const bool wasKeysRow = keysRowDrawn_ && r == static_cast<int>(drawn_.size());
    auto draw = [&](int first, int last) {
      moveTo(r, first + 1, out);
      for (int k = first; k <= last; ++k) appendCell(static_cast<unsigned char>(row[k]), out);
      old.replace(first, last - first + 1, row, first, last - first + 1);
      // Without line wrap the cursor stays on the last column after writing it.
      cursorColumn_ = last + 2 <= screenColumns ? last + 2 : 0;
    };
    if (wasKeysRow) draw(0, screenColumns - 1);
    else forEachChangedRun(row, old, screenColumns, draw);
  }
  if (view.keysRow) renderKeysRow(view, out);
  else keysRowDrawn_ = false;
}

void TerminalRenderer::renderKeysRow(const TextView& view, std::string& out) {
  const std::string text = keysRowText(view);
  std::string& old = drawn_.back();
  if (keysRowDrawn_ && old == text) return;
  moveTo(view.rows + 1, 1, out);
  out += reverseVideo;
  out += text;
  out += normalVideo;
  cursorColumn_ = 0;  // on the last column
  old = text;
  keysRowDrawn_ = true;
}

// A terminal smaller than the screen would garble it: it shows only a short
// request to enlarge it. The read loop meanwhile discards the keys typed and
// checks the size again after every resize.
void TerminalRenderer::renderTooSmall(const Screen& screen, TerminalSize size, std::string& out) {
  if (shown_ == Shown::tooSmall && sameSize(size, shownSize_)) return;
  std::string message =
      "Please enlarge the terminal to 80x" + std::to_string(std::min(minimumRows, screen.rows()));
  if (static_cast<int>(message.size()) > size.columns) message.resize(size.columns);
  out += hideCursor;
  clearTerminal(out);
  int column = std::max(1, (size.columns - static_cast<int>(message.size())) / 2 + 1);
  moveTo(std::max(1, (size.rows + 1) / 2), column, out);
  out += message;
  cursorRow_ = cursorColumn_ = 0;
  shown_ = Shown::tooSmall;
  shownSize_ = size;
  drawnCursorRow_ = drawnCursorColumn_ = 0;
  drawnCursorVisible_ = false;
}

}  // namespace platform
