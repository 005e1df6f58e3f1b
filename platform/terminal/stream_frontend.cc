// Scripted input and a plain transcript of the screen.
#include "platform/terminal/stream_frontend.h"

#include <iterator>
#include <limits>

#include "platform/terminal/terminal_escapes.h"

namespace platform {

StreamFrontend::StreamFrontend(Screen& screen, std::istream& in, std::ostream& out,
                               bool outToTerminal)
    : screen_(screen), in_(in), out_(out), visibleControls_(outToTerminal) {
  screen_.setListener(this);
}

StreamFrontend::~StreamFrontend() { screen_.setListener(nullptr); }

// Keeps the first longestAnswer characters of the line (one more, which may
// be the CR before the LF) and reads past the rest without keeping it, so
// that a line of any length takes no more memory than a typed answer.
std::optional<std::string> StreamFrontend::readLine(Screen& screen) {
  out_.flush();
  std::string line;
  int c = in_.get();
  if (c == std::char_traits<char>::eof()) return std::nullopt;
  while (c != std::char_traits<char>::eof() && c != '\n' && line.size() <= longestAnswer) {
    line.push_back(static_cast<char>(c));
    c = in_.get();
  }
  const bool cut = c != std::char_traits<char>::eof() && c != '\n';
  if (cut) in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > longestAnswer) line.resize(longestAnswer);
  screen.put(line);
  return line;
}

std::optional<int> StreamFrontend::readKey(Screen&) {
  out_.flush();
  for (;;) {
    int c = in_.get();
    if (c == std::char_traits<char>::eof()) return std::nullopt;
    if (c == '\n') continue;
    if (c == '\r') {
      if (in_.peek() == '\n') {
        in_.get();
        continue;
      }
      return keyEnter;
    }
    skipLineEnd();
    return static_cast<unsigned char>(c);
  }
}

// A key stands on a line of its own in a script: the line end after it goes
// with it, so that the next line answer starts on the next line.
void StreamFrontend::skipLineEnd() {
  if (in_.peek() == '\n') {
    in_.get();
  } else if (in_.peek() == '\r') {
    in_.get();
    if (in_.peek() == '\n') {
      in_.get();
    } else {
      in_.unget();
    }
  }
}

void StreamFrontend::present(const Screen&) {
  if (!atLineStart_) out_ << '\n';
  atLineStart_ = true;
  breakPending_ = false;
  out_.flush();
}

void StreamFrontend::textPut(std::string_view text) {
  if (breakPending_) out_ << '\n';
  breakPending_ = false;
  if (visibleControls_) {
    out_ << withVisibleControls(text);
  } else {
    out_ << text;
  }
  atLineStart_ = false;
}

void StreamFrontend::lineEnded() {
  out_ << '\n';
  atLineStart_ = true;
  breakPending_ = false;
}

// A text placed elsewhere on the screen starts a transcript line of its own.
void StreamFrontend::cursorPlaced() {
  if (!atLineStart_) breakPending_ = true;
}

MemoryConsole::MemoryConsole(std::string script, Adapter adapter)
    : screen_(adapter), in_(std::move(script)), frontend_(screen_, in_, out_),
      console_(screen_, frontend_) {}

std::string MemoryConsole::unread() {
  return std::string(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
}

}  // namespace platform
