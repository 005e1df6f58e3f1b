// The diffing renderer of the terminal front end: the virtual screen to
// escape sequences, only the cells that changed, one byte string a refresh.
#include "platform/terminal/terminal_renderer.h"

#include <algorithm>

#include "platform/terminal/terminal_escapes.h"

namespace platform {

namespace {

bool sameSize(TerminalSize a, TerminalSize b) {
  return a.columns == b.columns && a.rows == b.rows && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight;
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

  const int shown = shownRows(screen, size);
  const auto rows = static_cast<std::size_t>(shown);
  const bool fresh =
      !valid_ || shown_ != wanted || drawn_.size() != rows || !sameSize(size, shownSize_);
  const int top = pixelMode ? 1 : viewTop(screen, shown);

  std::string body;
  if (fresh) {
    clearTerminal(body);
    drawn_.assign(rows, std::string(screenColumns, ' '));
  }
  if (pixelMode) {
    if (fresh || screen.revision() != drawnRevision_) {
      pixels_->render(screen, size, fresh, body);
      cursorRow_ = cursorColumn_ = 0;  // wherever the renderer left it
    }
  } else {
    renderText(screen, top, body);
  }
  valid_ = true;
  shown_ = wanted;
  shownSize_ = size;
  drawnRevision_ = screen.revision();

  const int cursorRow = std::clamp(screen.row() - top + 1, 1, shown);
  const bool cursorSame = drawnCursorRow_ == cursorRow &&
                          drawnCursorColumn_ == screen.column() &&
                          drawnCursorVisible_ == screen.cursorVisible();
  if (body.empty() && cursorSame) return;
  out += hideCursor;
  out += body;
  moveTo(cursorRow, screen.column(), out);
  if (screen.cursorVisible()) out += showCursor;
  drawnCursorRow_ = cursorRow;
  drawnCursorColumn_ = screen.column();
  drawnCursorVisible_ = screen.cursorVisible();
}

// Draws the runs of cells that differ from what the terminal shows: its row r
// shows the screen's row top + r - 1.
void TerminalRenderer::renderText(const Screen& screen, int top, std::string& out) {
  for (int r = 1; r <= static_cast<int>(drawn_.size()); ++r) {
    const std::string row = screen.rowText(top + r - 1);
    std::string& old = drawn_[static_cast<std::size_t>(r - 1)];
    forEachChangedRun(row, old, screenColumns, [&](int first, int last) {
      moveTo(r, first + 1, out);
      for (int k = first; k <= last; ++k) appendCell(static_cast<unsigned char>(row[k]), out);
      old.replace(first, last - first + 1, row, first, last - first + 1);
      // Without line wrap the cursor stays on the last column after writing it.
      cursorColumn_ = last + 2 <= screenColumns ? last + 2 : 0;
    });
  }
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
