// The plain stream front end, used when standard input is not a terminal: line
// answers and keys come from a byte stream, the screen's text goes out as a
// plain transcript.
#pragma once

#include <istream>
#include <ostream>
#include <sstream>

#include "platform/terminal/console.h"

namespace platform {

class StreamFrontend : public Frontend, public ScreenListener {
 public:
  // Attaches itself to `screen` as its listener. `outToTerminal`: `out` is a
  // terminal, so the transcript shows control characters in a visible form
  // (withVisibleControls), lest an answer clear the screen or retitle the
  // window; to a file or a pipe the transcript is the text as it is.
  StreamFrontend(Screen& screen, std::istream& in, std::ostream& out, bool outToTerminal = false);
  ~StreamFrontend() override;

  // The bytes up to the next LF (a CR right before it is dropped), at most
  // longestAnswer of them: the rest of a longer line is read and dropped.
  std::optional<std::string> readLine(Screen& screen) override;
  // The next byte, skipping LF bytes and CR LF pairs; a lone CR is Enter. The
  // line end right after the key is taken with it.
  std::optional<int> readKey(Screen& screen) override;
  void present(const Screen& screen) override;
  // False once a write of the transcript has failed.
  bool written() const { return !out_.fail(); }

  void textPut(std::string_view text) override;
  void lineEnded() override;
  void cursorPlaced() override;

 private:
  void skipLineEnd();

  Screen& screen_;
  std::istream& in_;
  std::ostream& out_;
  bool visibleControls_;
  bool atLineStart_ = true;
  bool breakPending_ = false;
};

// The in-memory front end of the tests: a script of answers and keys in, the
// transcript kept in memory, the screen readable through `screen()`.
class MemoryConsole {
 public:
  explicit MemoryConsole(std::string script, Adapter adapter = Adapter::vga);
  Console& console() { return console_; }
  Screen& screen() { return screen_; }
  std::string transcript() const { return out_.str(); }
  // What is left of the script.
  std::string unread();

 private:
  Screen screen_;
  std::istringstream in_;
  std::ostringstream out_;
  StreamFrontend frontend_;
  Console console_;
};

}  // namespace platform
