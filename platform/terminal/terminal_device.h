// The operating system's side of the terminal front end, and the only one:
// the process's terminal taken over (raw keys, the full screen, the handlers
// that give it back on every way out), its size, and bytes in and out.
//
// terminal_device_posix.cc implements this header for POSIX systems,
// terminal_device_windows.cc for Windows. A port to another system implements
// this header in a file of its own and changes nothing else: the renderer
// (terminal_renderer.h), the pixel renderers (braille_renderer.h,
// kitty_renderer.h, sixel_renderer.h), the graphics query and the choice of a
// protocol (terminal_graphics.h, query_replies.h), the key decoding
// (terminal_keys.h) and the front end (terminal_frontend.h) are portable and
// reach the terminal only through a TerminalDevice.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_renderer.h"

namespace platform {

// What a wait for typed bytes ended with.
enum class TerminalInput {
  bytes,    // bytes came (appended)
  timeout,  // the time given passed without a byte
  woken,    // something to look at came first (a resize, a continue): nothing read
  ended,    // the terminal hung up, or cannot be read any more
  interrupt,  // the user interrupted the program (Ctrl-C) while it waited: end it
};

class TerminalDevice {
 public:
  // Gives the terminal back if release() did not.
  virtual ~TerminalDevice() = default;

  // Gives the terminal back: its modes exactly as they were, the full screen
  // left (leaveFullScreen), the cursor shown; the handlers removed.
  // Idempotent; write() still works afterwards.
  virtual void release() = 0;
  // Writes all of `bytes` (as far as the terminal takes them: a terminal that
  // is gone takes nothing, silently).
  virtual void write(std::string_view bytes) = 0;
  // The terminal's size now; all 0 where it does not tell.
  virtual TerminalSize size() const = 0;
  // Waits for typed bytes and appends what came to `bytes`: at most `timeout`
  // when given, otherwise until bytes come, the terminal ends, or the wait is
  // woken.
  virtual TerminalInput read(std::string& bytes,
                             std::optional<std::chrono::milliseconds> timeout) = 0;
  // While deferred, the user's interrupt does not end the process at once:
  // read() says TerminalInput::interrupt, now or at its next call, and
  // interruptPending() is true, so that the front end ends the program
  // itself (it defers them while it reads keys: short, bounded work).
  virtual void deferInterrupts(bool defer) = 0;
  virtual bool interruptPending() const = 0;
  // True once after the terminal was resized.
  virtual bool takeResized() = 0;
  // True once after the program was continued from a stop: the terminal's
  // modes are taken again, but what it shows is unknown (write
  // enterFullScreen and draw everything).
  virtual bool takeContinued() = 0;
};

// Takes over the terminal on `in` (keys) and `out` (display), given as C file
// descriptors: raw keys (no echo, no line editing), enterFullScreen written,
// and the terminal given back on every way out: release(), exit() from
// anywhere, every signal or crash that ends the process (which then ends as
// the signal would have ended it). The user's interrupt (Ctrl-C) ends the
// program at once wherever it is: at a wait for keys read() says
// TerminalInput::interrupt (or the key arrives as byte 3), and so while
// interrupts are deferred; elsewhere the terminal is given back and the
// process ends with exit status 130. The
// user's suspend key (Ctrl-Z) gives the terminal back and stops the program;
// when it is continued, takeContinued() says so. Nothing when `in` or `out`
// is not a terminal whose modes can be set, or when the terminal is taken
// already (there is one terminal).
std::unique_ptr<TerminalDevice> openTerminalDevice(int in, int out);

// True when the C file descriptor `fd` is a terminal.
bool isTerminal(int fd);

}  // namespace platform
