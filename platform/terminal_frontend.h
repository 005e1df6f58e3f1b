// The interactive terminal front end, used when standard input and output are
// terminals: raw mode, the virtual screen mirrored on the terminal's alternate
// screen, typed answers echoed on the virtual screen.
//
// Ways out, and what the terminal looks like after each (its modes are always
// put back exactly as they were, the cursor shown, the alternate screen left):
// - normal end and failures (destructors run): close() leaves the rows of the
//   final virtual screen that show something on the normal screen;
// - Ctrl-C, read as byte 3 at any wait for input: the same as a normal end,
//   then the process ends at once with exit status 130 (128 + SIGINT, as a
//   shell reports an interrupted command); files keep what was flushed;
// - SIGINT: the terminal is given back, exit status 130;
// - SIGTERM, SIGHUP, SIGQUIT and the crash signals (SIGSEGV, SIGBUS, SIGFPE,
//   SIGILL, SIGABRT, ...): the terminal is given back, then the signal is
//   raised again with its default action;
// - exit() from anywhere: an atexit handler gives the terminal back.
// Handlers are only installed for signals whose action was the default one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/terminal_keys.h"

namespace platform {

enum class GraphicsProtocol;  // platform/terminal_graphics.h

// The terminal's size in character cells, and in pixels where it tells them
// (0 otherwise).
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// True when a terminal of `size` can show all of `screen`: 80 columns and
// screen.rows() rows. A terminal that does not tell its size (0 x 0) is taken
// to be large enough.
bool fits(TerminalSize size, const Screen& screen);

// Shows the pixels of a graphics mode on a terminal (kitty graphics, sixel,
// braille cells: platform/terminal_graphics.h); installed with
// TerminalRenderer::setPixelRenderer.
class PixelRenderer {
 public:
  virtual ~PixelRenderer() = default;
  // Appends to `out` the bytes that make the terminal show `screen` (pixels
  // and text cells), which is in a graphics mode and fits the terminal.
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
  // A terminal too small for the screen shows "Please enlarge the terminal to
  // 80x25" (80x30 in a 30-row mode) centred, and the screen is drawn in full
  // once the terminal is large enough again. (The front end meanwhile
  // discards typed keys, ringing the bell, and checks the size again after
  // every SIGWINCH.)
  void render(const Screen& screen, TerminalSize size, std::string& out);
  // The terminal's contents are unknown (resized, continued after a stop):
  // the next render clears it and draws everything.
  void invalidate() { valid_ = false; }
  // Takes over the graphics modes (nothing: their text cells are drawn like
  // text mode's). The pixel renderer is called when the screen's revision
  // (which counts text and drawing alike) moved since its last call, or the
  // terminal was cleared.
  void setPixelRenderer(std::unique_ptr<PixelRenderer> renderer);

  // The text of a screen's row as UTF-8 (the cells hold Latin-1; control
  // bytes show as '?').
  static std::string encodeCells(std::string_view cells);

 private:
  enum class Shown { unknown, tooSmall, text, pixels };

  void clearTerminal(std::string& out);
  void renderTooSmall(const Screen& screen, TerminalSize size, std::string& out);
  void renderText(const Screen& screen, std::string& out);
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

class TerminalFrontend : public Frontend {
 public:
  // Takes over the terminal on `in` (keys) and `out` (display): raw mode, the
  // alternate screen, no line wrap, the handlers that give the terminal back;
  // then asks the terminal how it shows pixels (graphics()), keeping any keys
  // typed meanwhile. Nothing when `in` or `out` is not a terminal whose modes
  // can be set, or when another terminal front end is active (there is one
  // terminal).
  static std::unique_ptr<TerminalFrontend> open(int in = 0, int out = 1);
  // Gives the terminal back (without the final screen) if close() did not.
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  // Enter ends the answer, Backspace removes the last typed character (never
  // more than was typed), printable characters are echoed with Screen::put;
  // cursor and function keys, Esc and other control keys are ignored. At most
  // 255 characters: further ones are ignored. Nothing at the end of input
  // (the terminal hung up).
  std::optional<std::string> readLine(Screen& screen) override;
  // The next key, not echoed; cursor and function keys give keyExtended.
  // Nothing at the end of input.
  std::optional<int> readKey(Screen& screen) override;
  void present(const Screen& screen) override;

  // Gives the terminal back and prints the rows of `screen` that are not
  // blank (trailing blanks removed) on the normal screen, so that what the
  // program showed last stays visible. Later calls do nothing.
  void close(const Screen& screen);

  TerminalRenderer& renderer() { return renderer_; }
  // How the terminal can show pixels, found out on opening
  // (platform/terminal_graphics.h: detectGraphics).
  GraphicsProtocol graphics() const { return graphics_; }

 private:
  TerminalFrontend(int in, int out);
  // Gives the terminal back and removes the handlers; idempotent.
  void release();
  // The next key; redraws before waiting. Ctrl-C ends the program here.
  std::optional<int> nextKey(Screen& screen);
  // Ctrl-C: gives the terminal back like close() and ends the process (130).
  [[noreturn]] void interrupted(const Screen& screen);
  void refresh(const Screen& screen);
  TerminalSize size() const;

  int in_, out_;
  bool open_ = true;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  GraphicsProtocol graphics_{};
};

}  // namespace platform
