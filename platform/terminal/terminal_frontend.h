// The interactive terminal front end, used when standard input and output are
// terminals: the virtual screen mirrored on the terminal's full screen by the
// renderer, typed answers echoed on the virtual screen, keys decoded. It joins
// the portable parts (terminal_renderer.h, terminal_keys.h,
// terminal_graphics.h) and reaches the terminal only through the operating
// system's TerminalDevice (terminal_device.h).
//
// Ways out, and what the terminal looks like after each (its modes are always
// put back exactly as they were, the cursor shown, the full screen left):
// - normal end and failures (destructors run): close() leaves the rows of the
//   final virtual screen that show something on the normal screen;
// - Ctrl-C at any wait for input: the same as a normal end, then the process
//   ends at once with exit status 130 (128 + SIGINT, as a shell reports an
//   interrupted command); files keep what was flushed. Ctrl-C while the
//   program computes ends it at once as well, without the final screen;
// - Ctrl-Z: the terminal is given back and the program stops; continued (fg),
//   it takes the terminal again and draws the screen anew;
// - signals, crashes and exit() from anywhere: the device gives the terminal
//   back (terminal_device.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/console.h"
#include "platform/raster/screen.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_graphics.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

class TerminalFrontend : public Frontend {
 public:
  // Takes over the terminal on `in` (keys) and `out` (display) with
  // openTerminalDevice (raw mode, the full screen, the terminal given back on
  // every way out); then asks the terminal how it shows pixels (graphics()),
  // keeping any keys typed meanwhile. Nothing when `in` or `out` is not a
  // terminal whose modes can be set, or when another terminal front end is
  // active (there is one terminal).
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
  // Nothing at the end of input. Meanwhile a text screen taller than the
  // terminal (with the rows that scrolled off its top) can be scrolled with
  // Up, Down, PgUp, PgDn, Home and End, which the last row then says
  // (TerminalRenderer::render); those keys are then not handed out.
  std::optional<int> readKey(Screen& screen) override;
  void present(const Screen& screen) override;

  // Gives the terminal back and prints the rows of `screen` that are not
  // blank (trailing blanks removed) on the normal screen, so that what the
  // program showed last stays visible. Later calls do nothing.
  void close(const Screen& screen);

  TerminalRenderer& renderer() { return renderer_; }
  // How the terminal can show pixels, found out on opening
  // (platform/terminal/terminal_graphics.h: detectGraphics).
  GraphicsProtocol graphics() const { return graphics_; }

 private:
  explicit TerminalFrontend(std::unique_ptr<TerminalDevice> device);
  // The typed line of readLine, with interrupts deferred.
  std::optional<std::string> editLine(Screen& screen);
  // The next key; redraws before waiting. Ctrl-C ends the program here.
  std::optional<int> nextKey(Screen& screen);
  // Lets interrupts end the process at once again; one that came meanwhile
  // ends the program here.
  void endDeferral(const Screen& screen);
  // Ctrl-C: gives the terminal back like close() and ends the process (130).
  [[noreturn]] void interrupted(const Screen& screen);
  void refresh(const Screen& screen);

  // The terminal's size, in pixels too where only the query told the cell's.
  TerminalSize size() const;

  std::unique_ptr<TerminalDevice> device_;
  CellSize cell_;  // as the terminal told it on opening; 0 x 0: not told
  bool open_ = true;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  GraphicsProtocol graphics_{};
};

}  // namespace platform
