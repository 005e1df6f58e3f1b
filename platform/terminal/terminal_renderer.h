// The portable half of the terminal front end: brings a terminal from what it
// showed to what the virtual screen shows, as escape sequences in a byte
// string (no I/O), redrawing only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/screen.h"

namespace platform {

// The terminal's size in character cells, and in pixels where it tells them
// (0 otherwise).
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The fewest rows a terminal needs: the 80 x 24 of most terminals' default
// size. On fewer rows the report and the plots would lose lines.
constexpr int minimumRows = 24;

// True when a terminal of `size` can show `screen`: 80 columns and
// minimumRows rows. A terminal that does not tell its size (0 x 0) is taken
// to be large enough.
bool fits(TerminalSize size, const Screen& screen);

// How many rows of the terminal show the screen: all of the screen's rows
// where the terminal has them, else the terminal's (at least minimumRows).
int shownRows(const Screen& screen, TerminalSize size);

// The first screen row that a terminal showing `shown` rows of a text screen
// shows: the view follows the cursor, so that the row being answered (and
// the message just written above it) is always in sight. 1 while the cursor
// is within the first `shown` rows, else the view ends at the cursor's row:
// on 24 rows a 25-row screen shows rows 1 to 24, or 2 to 25 while the cursor
// is on row 25.
int viewTop(const Screen& screen, int shown);

// Shows the pixels of a graphics mode on a terminal (kitty graphics, sixel,
// braille cells: platform/terminal/terminal_graphics.h); installed with
// TerminalRenderer::setPixelRenderer.
class PixelRenderer {
 public:
  virtual ~PixelRenderer() = default;
  // Appends to `out` the bytes that make the terminal show `screen` (pixels
  // and text cells), which is in a graphics mode, within the top
  // shownRows(screen, size) rows of the terminal.
  // `fresh`: the terminal is blank (just cleared), otherwise it shows what
  // this renderer's previous call drew. Called with the cursor hidden; the
  // caller places and shows the cursor afterwards.
  virtual void render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) = 0;
  // Appends the bytes that remove what this renderer left on the terminal
  // beyond its text cells (images), before the terminal is cleared for
  // something else (text mode, the request to enlarge the terminal).
  virtual void leave(std::string& /*out*/) {}
};

// Brings a terminal from what it showed after the previous call to what the
// virtual screen shows, as one byte string (pure: no I/O). The screen is drawn
// at the terminal's top left corner.
class TerminalRenderer {
 public:
  // Appends to `out` the bytes that make a terminal of `size` show `screen`;
  // nothing when it shows it already. Hides the cursor first when anything is
  // to be drawn and ends by placing the cursor at the screen's cursor, shown
  // when Screen::cursorVisible().
  //
  // A terminal of fewer rows than the screen shows the rows viewTop gives in
  // text mode; in a graphics mode the pixel renderer fits the picture into
  // the rows there are. A terminal too small even for that shows "Please
  // enlarge the terminal to 80x24" centred, and the screen is drawn in full
  // once the terminal is large enough again. (The front end meanwhile
  // discards typed keys, ringing the bell, and checks the size again after
  // every resize.)
  void render(const Screen& screen, TerminalSize size, std::string& out);
  // The terminal's contents are unknown (resized, continued after a stop):
  // the next render clears it and draws everything.
  void invalidate() { valid_ = false; }
  // Takes over the graphics modes (nothing: their text cells are drawn like
  // text mode's). The pixel renderer is called when the screen's revision
  // (which counts text and drawing alike) moved since its last call, or the
  // terminal was cleared.
  void setPixelRenderer(std::unique_ptr<PixelRenderer> renderer);

 private:
  enum class Shown { unknown, tooSmall, text, pixels };

  void clearTerminal(std::string& out);
  void renderTooSmall(const Screen& screen, TerminalSize size, std::string& out);
  void renderText(const Screen& screen, int top, std::string& out);
  void moveTo(int row, int column, std::string& out);

  bool valid_ = false;
  Shown shown_ = Shown::unknown;
  TerminalSize shownSize_{};
  std::vector<std::string> drawn_;  // the text cells on the terminal, per row
  int cursorRow_ = 0, cursorColumn_ = 0;  // where the terminal's cursor is (0: unknown)
  int drawnCursorRow_ = 0, drawnCursorColumn_ = 0;
  bool drawnCursorVisible_ = false;
  std::uint64_t drawnRevision_ = 0;
  std::unique_ptr<PixelRenderer> pixels_;
};

}  // namespace platform
