// The interactive terminal front end: raw mode and its restore on every way
// out, the diffing renderer, line and key input.
#include "platform/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>

#include "platform/terminal_graphics.h"

namespace platform {

// ---------------------------------------------------------------------------
// The terminal's state as the signal handlers see it. There is one terminal,
// so this is process-wide; everything a handler touches is set up before the
// handler is installed, and the handlers call only async-signal-safe functions
// (write, tcsetattr, sigaction, sigprocmask, raise, _exit).

namespace {

// Alternate screen on, line wrap off (so that writing the last column never
// scrolls), attributes reset, screen cleared.
constexpr char enterBytes[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
// Attributes reset, line wrap on, cursor shown, alternate screen left.
constexpr char leaveBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

volatile std::sig_atomic_t rawActive = 0;  // raw mode is on: a restore is owed
volatile std::sig_atomic_t stopped = 0;    // given back for a stop (SIGTSTP)
volatile std::sig_atomic_t resized = 0;    // SIGWINCH came
volatile std::sig_atomic_t continued = 0;  // SIGCONT came after a stop: redraw all
bool owned = false;                        // a TerminalFrontend is open
int inFd = -1, outFd = -1;
int wakeRead = -1, wakeWrite = -1;  // self-pipe: a handler wakes the read loop
termios savedModes{}, rawModes{};

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing more can be shown
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void wake() {
  if (wakeWrite >= 0) {
    char byte = 0;
    [[maybe_unused]] ssize_t n = ::write(wakeWrite, &byte, 1);
  }
}

// The restore: idempotent, async-signal-safe.
void giveBack() {
  if (!rawActive) return;
  rawActive = 0;
  writeAll(outFd, leaveBytes, sizeof leaveBytes - 1);
  ::tcsetattr(inFd, TCSANOW, &savedModes);
}

void giveBackAtExit() { giveBack(); }

// Ending signals: give the terminal back, then die of the signal as if no
// handler had been there (the handler runs with the default action already
// reset and the signal not blocked, so raise ends the process).
extern "C" void onEndingSignal(int signal) {
  giveBack();
  ::raise(signal);
}

// SIGINT: like Ctrl-C.
extern "C" void onInterruptSignal(int) {
  giveBack();
  ::_exit(130);
}

extern "C" void onResize(int) {
  int saved = errno;
  resized = 1;
  wake();
  errno = saved;
}

extern "C" void onStop(int);

void installStopHandler() {
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
}

// SIGTSTP (only ever sent by kill: raw mode makes Ctrl-Z a key): give the
// terminal back, stop, and take it again when continued.
extern "C" void onStop(int) {
  int saved = errno;
  if (rawActive) {
    writeAll(outFd, leaveBytes, sizeof leaveBytes - 1);
    ::tcsetattr(inFd, TCSANOW, &savedModes);
    stopped = 1;
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);
  // Continued.
  installStopHandler();
  if (stopped && rawActive) {
    stopped = 0;
    ::tcsetattr(inFd, TCSANOW, &rawModes);
    continued = 1;
    wake();
  }
  errno = saved;
}

// SIGCONT without our stop (SIGSTOP from outside): the shell may have reset
// the modes meanwhile.
extern "C" void onContinue(int) {
  int saved = errno;
  if (rawActive && !stopped) {
    ::tcsetattr(inFd, TCSANOW, &rawModes);
    continued = 1;
    wake();
  }
  errno = saved;
}

struct Handled {
  int signal;
  void (*handler)(int);
  int flags;
};

constexpr int ending = SA_RESETHAND | SA_NODEFER;
const Handled handled[] = {
    {SIGINT, onInterruptSignal, 0}, {SIGTERM, onEndingSignal, ending},
    {SIGHUP, onEndingSignal, ending}, {SIGQUIT, onEndingSignal, ending},
    {SIGSEGV, onEndingSignal, ending}, {SIGBUS, onEndingSignal, ending},
    {SIGFPE, onEndingSignal, ending}, {SIGILL, onEndingSignal, ending},
    {SIGABRT, onEndingSignal, ending}, {SIGTRAP, onEndingSignal, ending},
    {SIGSYS, onEndingSignal, ending}, {SIGXCPU, onEndingSignal, ending},
    {SIGXFSZ, onEndingSignal, ending}, {SIGWINCH, onResize, 0},
    {SIGTSTP, onStop, 0}, {SIGCONT, onContinue, 0},
};
constexpr std::size_t handledCount = std::size(handled);
struct sigaction previous[handledCount];
bool installed[handledCount];

sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const Handled& h : handled) sigaddset(&set, h.signal);
  return set;
}

// Installs the handlers where the program had the default action (a signal
// the caller chose to ignore stays ignored).
void installHandlers() {
  for (std::size_t i = 0; i < handledCount; ++i) {
    installed[i] = false;
    if (::sigaction(handled[i].signal, nullptr, &previous[i]) != 0) continue;
    if ((previous[i].sa_flags & SA_SIGINFO) || previous[i].sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = handled[i].handler;
    action.sa_flags = handled[i].flags;
    sigemptyset(&action.sa_mask);
    installed[i] = ::sigaction(handled[i].signal, &action, nullptr) == 0;
  }
}

void removeHandlers() {
  for (std::size_t i = 0; i < handledCount; ++i) {
    if (installed[i]) ::sigaction(handled[i].signal, &previous[i], nullptr);
    installed[i] = false;
  }
}

// Runs `body` with the handled signals blocked, so that no handler sees the
// terminal half taken or half given back.
template <class Body>
void withSignalsBlocked(Body body) {
  sigset_t set = handledSet(), old;
  ::sigprocmask(SIG_BLOCK, &set, &old);
  body();
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

void appendCell(unsigned char c, std::string& out) {
  if (c >= 0x20 && c < 0x7f) {
    out.push_back(static_cast<char>(c));
  } else if (c == 0xad) {
    out.push_back('-');  // the soft hyphen may take no column on a terminal
  } else if (c >= 0xa0) {
    out.push_back(static_cast<char>(0xc0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back('?');
  }
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool sameSize(TerminalSize a, TerminalSize b) {
  return a.columns == b.columns && a.rows == b.rows && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rendering.

bool fits(TerminalSize size, const Screen& screen) {
  if (size.columns <= 0 || size.rows <= 0) return true;
  return size.columns >= screenColumns && size.rows >= screen.rows();
}

std::string TerminalRenderer::encodeCells(std::string_view cells) {
  std::string out;
  for (char c : cells) appendCell(static_cast<unsigned char>(c), out);
  return out;
}

void TerminalRenderer::setPixelRenderer(std::unique_ptr<PixelRenderer> renderer) {
  pixels_ = std::move(renderer);
  valid_ = false;
}

void TerminalRenderer::moveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::clearTerminal(std::string& out) {
  out += "\x1b[0m\x1b[H\x1b[2J";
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

  const auto rows = static_cast<std::size_t>(screen.rows());
  const bool fresh =
      !valid_ || shown_ != wanted || drawn_.size() != rows || !sameSize(size, shownSize_);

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
    renderText(screen, body);
  }
  valid_ = true;
  shown_ = wanted;
  shownSize_ = size;
  drawnRevision_ = screen.revision();

  const bool cursorSame = drawnCursorRow_ == screen.row() &&
                          drawnCursorColumn_ == screen.column() &&
                          drawnCursorVisible_ == screen.cursorVisible();
  if (body.empty() && cursorSame) return;
  out += "\x1b[?25l";
  out += body;
  moveTo(screen.row(), screen.column(), out);
  if (screen.cursorVisible()) out += "\x1b[?25h";
  drawnCursorRow_ = screen.row();
  drawnCursorColumn_ = screen.column();
  drawnCursorVisible_ = screen.cursorVisible();
}

// Draws the runs of cells that differ from what the terminal shows; a run
// takes in gaps of up to three unchanged cells, cheaper to send again than a
// cursor movement.
void TerminalRenderer::renderText(const Screen& screen, std::string& out) {
  constexpr int gap = 3;
  for (int r = 1; r <= screen.rows(); ++r) {
    const std::string row = screen.rowText(r);
    std::string& old = drawn_[static_cast<std::size_t>(r - 1)];
    int c = 0;
    while (c < screenColumns) {
      if (row[c] == old[c]) {
        ++c;
        continue;
      }
      int end = c;
      for (int k = c + 1; k < screenColumns && k - end <= gap + 1; ++k) {
        if (row[k] != old[k]) end = k;
      }
      moveTo(r, c + 1, out);
      for (int k = c; k <= end; ++k) appendCell(static_cast<unsigned char>(row[k]), out);
      old.replace(c, end - c + 1, row, c, end - c + 1);
      // Without line wrap the cursor stays on the last column after writing it.
      cursorColumn_ = end + 2 <= screenColumns ? end + 2 : 0;
      c = end + 1;
    }
  }
}

// A terminal smaller than the screen would garble it: it shows only a short
// request to enlarge it. The read loop meanwhile discards the keys typed and
// checks the size again after every SIGWINCH.
void TerminalRenderer::renderTooSmall(const Screen& screen, TerminalSize size, std::string& out) {
  if (shown_ == Shown::tooSmall && sameSize(size, shownSize_)) return;
  std::string message = "Please enlarge the terminal to 80x" + std::to_string(screen.rows());
  if (static_cast<int>(message.size()) > size.columns) message.resize(size.columns);
  out += "\x1b[?25l";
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

// ---------------------------------------------------------------------------
// The front end.

std::unique_ptr<TerminalFrontend> TerminalFrontend::open(int in, int out) {
  if (owned || !::isatty(in) || !::isatty(out)) return nullptr;
  termios modes{};
  if (::tcgetattr(in, &modes) != 0) return nullptr;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;

  // Raw mode: bytes as typed, no echo, no signals from keys (Ctrl-C is read
  // as byte 3), no output processing; read returns as soon as a byte came
  // (the sequence timeout is the read loop's poll).
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(giveBackAtExit) == 0;

  bool entered = false;
  withSignalsBlocked([&] {
    inFd = in;
    outFd = out;
    wakeRead = pipeFds[0];
    wakeWrite = pipeFds[1];
    savedModes = modes;
    rawModes = raw;
    resized = 0;
    continued = 0;
    stopped = 0;
    installHandlers();
    rawActive = 1;
    if (::tcsetattr(in, TCSADRAIN, &raw) != 0) {
      rawActive = 0;
      removeHandlers();
      return;
    }
    writeAll(out, enterBytes, sizeof enterBytes - 1);
    entered = true;
  });
  if (!entered) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    wakeRead = wakeWrite = -1;
    return nullptr;
  }
  owned = true;
  std::string typed;  // keys typed while the terminal was asked
  const GraphicsProtocol graphics = detectGraphics(in, out, typed);
  std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(in, out));
  frontend->graphics_ = graphics;
  frontend->decoder_.feed(typed);
  return frontend;
}

TerminalFrontend::TerminalFrontend(int in, int out) : in_(in), out_(out) {
  renderer_.invalidate();
}

TerminalFrontend::~TerminalFrontend() { release(); }

void TerminalFrontend::release() {
  if (!open_) return;
  open_ = false;
  withSignalsBlocked([] {
    giveBack();
    removeHandlers();
  });
  ::close(wakeRead);
  ::close(wakeWrite);
  wakeRead = wakeWrite = -1;
  owned = false;
}

void TerminalFrontend::close(const Screen& screen) {
  if (!open_) return;
  release();
  std::string text;
  for (int r = 1; r <= screen.rows(); ++r) {
    std::string row = trimmedRight(screen.rowText(r));
    if (!row.empty()) text += TerminalRenderer::encodeCells(row) + "\n";
  }
  writeAll(out_, text.data(), text.size());
}

TerminalSize TerminalFrontend::size() const {
  winsize ws{};
  if (::ioctl(out_, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

void TerminalFrontend::refresh(const Screen& screen) {
  std::string out;
  if (continued) {
    continued = 0;
    out = enterBytes;
    renderer_.invalidate();
  }
  if (resized) {
    resized = 0;
    renderer_.invalidate();  // some terminals move or drop cells when resized
  }
  renderer_.render(screen, size(), out);
  if (!out.empty()) writeAll(out_, out.data(), out.size());
}

void TerminalFrontend::present(const Screen& screen) {
  if (open_) refresh(screen);
}

void TerminalFrontend::interrupted(const Screen& screen) {
  close(screen);
  ::_exit(130);
}

// Keys that arrive while the terminal is too small are discarded (all but
// Ctrl-C), so that nothing answers a question the user cannot see; the bell
// rings for them. Whether the terminal fits is checked before each read, and
// again before a key that was decoded earlier is handed out.
std::optional<int> TerminalFrontend::nextKey(Screen& screen) {
  bool ended = false;
  for (;;) {
    const bool fitting = fits(size(), screen);
    while (auto key = decoder_.next()) {
      if (*key == keyInterrupt) interrupted(screen);
      if (fitting) return key;
    }
    if (ended) return std::nullopt;

    refresh(screen);
    pollfd fds[2] = {{in_, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    const int timeout = decoder_.pending() ? static_cast<int>(sequenceTimeout.count()) : -1;
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended = true;
      decoder_.timeout();
      continue;
    }
    if (ready == 0) {
      decoder_.timeout();  // a lone Esc, or a sequence cut short
      continue;
    }
    if (fds[1].revents) {
      char drain[64];
      while (::read(wakeRead, drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents) {
      const bool fittingBefore = fits(size(), screen);
      char bytes[256];
      const ssize_t n = ::read(in_, bytes, sizeof bytes);
      if (n > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
        if (!fittingBefore) {
          bool discarded = false;
          while (auto key = decoder_.next()) {
            if (*key == keyInterrupt) interrupted(screen);
            discarded = true;
          }
          if (discarded) writeAll(out_, "\a", 1);  // the bell: that key went nowhere
        }
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended = true;  // the terminal hung up
        decoder_.timeout();
      }
    }
  }
}

std::optional<std::string> TerminalFrontend::readLine(Screen& screen) {
  constexpr std::size_t longest = 255;
  std::string line;
  for (;;) {
    auto key = nextKey(screen);
    if (!key) return std::nullopt;
    if (*key == keyEnter) return line;
    if (*key == keyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen.eraseBack();
      }
    } else if (((*key >= 0x20 && *key < 0x7f) || *key >= 0xa0) && line.size() < longest) {
      line.push_back(static_cast<char>(*key));
      screen.put(line.substr(line.size() - 1));
    }
  }
}

std::optional<int> TerminalFrontend::readKey(Screen& screen) { return nextKey(screen); }

}  // namespace platform
