// The portable half of the terminal front end: brings a terminal from what it
// showed to what the virtual screen shows, as escape sequences in a byte
// string (no I/O), redrawing only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

// The part of a text screen that a terminal shows. Its rows are counted over
// the screen's sheet: first the rows that scrolled off the screen's top
// (Screen::scrolledRows), then the screen's own rows.
struct TextView {
  int top = 1;           // the sheet row on the terminal's first row
  int rows = 0;          // how many of the terminal's rows show the sheet
  bool keysRow = false;  // the terminal's next row says which keys scroll
  int usedRows = 0;      // the sheet's rows up to its last written one or the cursor's
};

// How a terminal of `terminalRows` rows shows a text screen. Unless `scroll`
// is given, as viewTop has it: the screen's rows that follow the cursor.
// `scroll` is given while a key is awaited: a sheet whose used rows fit on
// the terminal then shows them all; one whose used rows are more than the
// terminal's is seen through terminalRows - 1 of them, above the keys row,
// starting `scroll` rows below the view that ends on the cursor's row
// (negative: above), within the sheet's used rows. A terminal that does not
// tell its size (0 rows) shows the screen's rows.
//   25-row screen, 4 rows scrolled off, cursor on row 24, on 24 rows:
//   scroll 0 -> sheet rows 6 to 28 (screen rows 2 to 24), the keys row below;
//   scroll -5 -> sheet rows 1 to 23.
TextView textView(const Screen& screen, int terminalRows, std::optional<int> scroll = {});

// What the keys row says, 80 characters: the keys, and which of the sheet's
// rows are in view.
std::string keysRowText(const TextView& view);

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
  //
  // While a key is awaited (awaitKey) a text screen whose sheet is taller
  // than the terminal is seen through a view the scroll keys move
  // (textView), with the keys row in reverse video on the terminal's last
  // row; the cursor is hidden while its row is out of view.
  void render(const Screen& screen, TerminalSize size, std::string& out);
  // A key is awaited (true; the view starts on the cursor) or not any more.
  void awaitKey(bool awaited);
  // Moves the view for a scroll key (keyUp, keyDown, keyPageUp, keyPageDown,
  // keyHome, keyEnd: a line, a view's height less one line, the sheet's
  // first or last rows) while a key is awaited and the terminal of `size`
  // shows the text screen through a view with the keys row. False, the view
  // unmoved, for any other key or when there is nothing to scroll: the key
  // is then the program's.
  bool scroll(int key, const Screen& screen, TerminalSize size);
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
  void renderText(const Screen& screen, const TextView& view, std::string& out);
  void renderKeysRow(const TextView& view, std::string& out);
  // The view of `screen` on a terminal of `size` as render draws it.
  TextView currentView(const Screen& screen, TerminalSize size) const;
  void moveTo(int row, int column, std::string& out);

  bool valid_ = false;
  Shown shown_ = Shown::unknown;
  TerminalSize shownSize_{};
  std::vector<std::string> drawn_;  // the text cells on the terminal, per row
  bool keysRowDrawn_ = false;  // the last of drawn_ is the keys row, in reverse video
  std::optional<int> scroll_;  // while a key is awaited: textView's scroll
  int cursorRow_ = 0, cursorColumn_ = 0;  // where the terminal's cursor is (0: unknown)
  int drawnCursorRow_ = 0, drawnCursorColumn_ = 0;
  bool drawnCursorVisible_ = false;
  std::uint64_t drawnRevision_ = 0;
  std::unique_ptr<PixelRenderer> pixels_;
};

}  // namespace platform
