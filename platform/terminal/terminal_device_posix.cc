// The terminal device on POSIX systems: raw mode through termios, its restore
// on every way out through the ending signals' steps (ending_signals_posix.h)
// and atexit, the size through TIOCGWINSZ, and input through poll on the
// terminal and a self-pipe that the handlers write to.
//
// Ways out, and what the terminal looks like after each (its modes are always
// put back exactly as they were, the cursor shown, the alternate screen left):
// - release() (a normal end, a failure, Ctrl-C read as a key);
// - SIGINT (Ctrl-C): at a wait for keys read() says TerminalInput::interrupt,
//   elsewhere every ending step runs (the terminal given back, the outputs'
//   temporaries removed) and the process ends, exit status 130;
// - every other signal whose default action ends the process (SIGTERM,
//   SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, the real-time signals, the
//   crash signals SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, ...): the
//   terminal is given back as one of the ending steps, then the process ends
//   of the signal;
// - exit() from anywhere: an atexit handler gives the terminal back.
// Handlers are only installed for signals whose action was the default one.
// SIGTSTP (Ctrl-Z) gives the terminal back and stops; SIGCONT takes it again
// and has the screen drawn anew.
#include "platform/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>

#include "platform/ending_signals_posix.h"
#include "platform/terminal/terminal_escapes.h"

namespace platform {

// ---------------------------------------------------------------------------
// The terminal's state as the signal handlers see it. There is one terminal,
// so this is process-wide; everything a handler touches is set up before the
// handler is installed, and the handlers call only async-signal-safe functions
// (write, tcsetattr, sigaction, sigprocmask, raise, _exit).

namespace {

// A handler runs on whichever thread the signal came to (the exports have
// threads of their own): the flags are atomic, whose lock-free operations are
// async-signal-safe.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> rawActive{0};    // raw mode is on: a restore is owed
std::atomic<int> taken{0};        // a TerminalDevice is open: Ctrl-C is its own
std::atomic<int> stopped{0};      // given back for a stop (SIGTSTP)
std::atomic<int> resized{0};      // SIGWINCH came
std::atomic<int> continued{0};    // SIGCONT came after a stop: redraw all
std::atomic<int> deferring{0};    // the front end reads keys: it ends the program
std::atomic<int> interrupted{0};  // SIGINT came meanwhile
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
  if (rawActive.exchange(0) == 0) return;
  writeAll(outFd, leaveFullScreen.data(), leaveFullScreen.size());
  ::tcsetattr(inFd, TCSANOW, &savedModes);
}

void giveBackAtExit() { giveBack(); }

// SIGINT (Ctrl-C, or kill) while the terminal is taken: while the front end
// reads keys it ends the program as for the key, leaving the final screen;
// anywhere else (a long load) every ending step runs, the terminal's restore
// among them, and the program ends here and now. Called from the handler.
bool takeInterrupt() {
  if (!taken) return false;
  if (deferring) {
    interrupted = 1;
    wake();
    return true;
  }
  runEndingSteps();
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

// SIGTSTP (Ctrl-Z): give the terminal back, stop, and take it again when
// continued.
extern "C" void onStop(int) {
  int saved = errno;
  if (rawActive) {
    writeAll(outFd, leaveFullScreen.data(), leaveFullScreen.size());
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

// The signals the terminal handles itself while it is taken; those that end
// the process are the ending signals' (ending_signals_posix.h).
constexpr std::size_t mostHandled = 3;
Handled handled[mostHandled];
std::size_t handledCount = 0;
struct sigaction previous[mostHandled];
bool installed[mostHandled];

void addHandled(int signal, void (*handler)(int), int flags) {
  if (handledCount < mostHandled) handled[handledCount++] = {signal, handler, flags};
}

// The table of handled signals, made once before any handler is installed.
void makeHandledTable() {
  if (handledCount > 0) return;
  addHandled(SIGWINCH, onResize, 0);
  addHandled(SIGTSTP, onStop, 0);
  addHandled(SIGCONT, onContinue, 0);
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

// Runs `body` with every signal blocked, so that no handler sees the
// terminal half taken or half given back.
template <class Body>
void withSignalsBlocked(Body body) {
  sigset_t set, old;
  sigfillset(&set);
  ::sigprocmask(SIG_BLOCK, &set, &old);
  body();
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

class PosixTerminal : public TerminalDevice {
 public:
  PosixTerminal(int in, int out) : in_(in), out_(out) {}
  ~PosixTerminal() override { release(); }
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void release() override {
    if (!open_) return;
    open_ = false;
    withSignalsBlocked([] {
      giveBack();
      removeHandlers();
      taken = 0;
    });
    ::close(wakeRead);
    ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
    owned = false;
  }

  void write(std::string_view bytes) override { writeAll(out_, bytes.data(), bytes.size()); }

  TerminalSize size() const override {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
  }

  TerminalInput read(std::string& bytes,
                     std::optional<std::chrono::milliseconds> timeout) override {
    // The wait itself always defers, so that the query on opening does too.
    const int deferred = deferring;
    deferring = 1;
    pollfd fds[2] = {{in_, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    const int ready =
        interrupted ? 0 : ::poll(fds, 2, timeout ? static_cast<int>(timeout->count()) : -1);
    const int error = errno;
    deferring = deferred;
    if (interrupted) return TerminalInput::interrupt;
    if (ready < 0) return error == EINTR ? TerminalInput::woken : TerminalInput::ended;
    if (ready == 0) return TerminalInput::timeout;
    if (fds[1].revents) {
      char drain[64];
      while (::read(wakeRead, drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents) {
      char typed[256];
      const ssize_t n = ::read(in_, typed, sizeof typed);
      if (n > 0) {
        bytes.append(typed, static_cast<std::size_t>(n));
        return TerminalInput::bytes;
      }
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) return TerminalInput::ended;
    }
    return TerminalInput::woken;
  }

  void deferInterrupts(bool defer) override { deferring = defer ? 1 : 0; }
  bool interruptPending() const override { return interrupted != 0; }

  bool takeResized() override {
    if (!resized) return false;
    resized = 0;
    return true;
  }

  bool takeContinued() override {
    if (!continued) return false;
    continued = 0;
    return true;
  }

 private:
  int in_, out_;
  bool open_ = true;
};

}  // namespace

std::unique_ptr<TerminalDevice> openTerminalDevice(int in, int out) {
  if (owned || !::isatty(in) || !::isatty(out)) return nullptr;
  termios modes{};
  if (::tcgetattr(in, &modes) != 0) return nullptr;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;

  // Raw mode: bytes as typed, no echo, no output processing; read returns as
  // soon as a byte came (the sequence timeout is the read loop's poll). The
  // terminal's signal keys stay on, as the user set them, so that Ctrl-C
  // ends the program even while it computes and Ctrl-Z suspends it; where
  // they are off, Ctrl-C arrives as byte 3 and the read loop ends the program.
  // NOFLSH: a signal key must not flush what the handlers write on their way
  // out (leaving the full screen), nor the keys typed before it.
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(giveBackAtExit) == 0;
  runOnEndingSignals(giveBack);
  takeInterruptsWith(takeInterrupt);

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
    deferring = 0;
    interrupted = 0;
    makeHandledTable();
    installHandlers();
    rawActive = 1;
    if (::tcsetattr(in, TCSADRAIN, &raw) != 0) {
      rawActive = 0;
      removeHandlers();
      return;
    }
    taken = 1;
    writeAll(out, enterFullScreen.data(), enterFullScreen.size());
    entered = true;
  });
  if (!entered) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    wakeRead = wakeWrite = -1;
    return nullptr;
  }
  owned = true;
  return std::make_unique<PosixTerminal>(in, out);
}

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace platform
