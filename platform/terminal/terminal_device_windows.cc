// The terminal device on Windows: the console taken over with its own API
// (console_data_windows.h: virtual terminal sequences in and out, UTF-8
// both ways), the size from the console's window, resizes from its input
// records, and the console given back on every way out.
//
// Ways out, and what the console looks like after each (its modes and code
// pages are always put back exactly as they were, the cursor shown, the
// alternate screen left):
// - release() (a normal end, a failure, Ctrl-C read as a key);
// - Ctrl-C and Ctrl-Break (the console control handler): while interrupts are
//   deferred read() says TerminalInput::interrupt, elsewhere the console is
//   given back and the process ends, exit status 130;
// - closing the window, logging off, shutting down: given back, then Windows
//   ends the process;
// - exit() from anywhere: an atexit handler; abort(): a SIGABRT handler; a
//   crash: the unhandled-exception filter.
#include <windows.h>

#include <io.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/console_data_windows.h"

namespace platform {

namespace {

// The console's state as the control handler (a thread of its own) and the
// exception filter see it. There is one console, so it is process-wide.
std::atomic<bool> taken{false};       // the console's modes are ours: a restore is owed
std::atomic<bool> deferring{false};   // the front end reads keys: it ends the program
std::atomic<bool> interrupted{false};  // Ctrl-C came while deferring
bool owned = false;                   // a terminal device is open
HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
HANDLE wakeEvent = nullptr;  // set by the control handler: the read loop looks
ConsoleModes savedModes{};
UINT savedInputCodePage = 0, savedOutputCodePage = 0;

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(output, bytes.data(), chunk, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

// The restore: idempotent, safe from any thread.
void giveBack() {
  if (!taken.exchange(false)) return;
  writeAll(leaveFullScreen);
  SetConsoleMode(input, savedModes.input);
  SetConsoleMode(output, savedModes.output);
  SetConsoleCP(savedInputCodePage);
  SetConsoleOutputCP(savedOutputCodePage);
}

void giveBackAtExit() { giveBack(); }

LONG WINAPI giveBackOnCrash(EXCEPTION_POINTERS*) {
  giveBack();
  return EXCEPTION_CONTINUE_SEARCH;
}

// abort() (std::terminate among others) ends the process without the atexit
// handlers: the console is given back first, then the abort goes on.
void giveBackOnAbort(int) {
  giveBack();
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

BOOL WINAPI onControl(DWORD event) {
  switch (controlAction(event, deferring)) {
    case ControlAction::deferInterrupt:
      interrupted = true;
      SetEvent(wakeEvent);
      return TRUE;
    case ControlAction::endInterrupted:
      giveBack();
      ExitProcess(130);
    case ControlAction::giveBackAndPassOn: giveBack(); return FALSE;
    case ControlAction::passOn: return FALSE;
  }
  return FALSE;
}

class WindowsConsole : public TerminalDevice {
 public:
  WindowsConsole() = default;
  ~WindowsConsole() override { release(); }
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void release() override {
    if (!open_) return;
    open_ = false;
    giveBack();
    SetConsoleCtrlHandler(onControl, FALSE);
    owned = false;
  }

  void write(std::string_view bytes) override { writeAll(bytes); }

  TerminalSize size() const override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return {};
    CONSOLE_FONT_INFO font{};
    COORD cell{0, 0};
    if (GetCurrentConsoleFont(output, FALSE, &font)) cell = font.dwFontSize;
    return consoleSize(info, cell);
  }

  TerminalInput read(std::string& bytes,
                     std::optional<std::chrono::milliseconds> timeout) override {
    // The wait itself always defers, so that the query on opening does too.
    const bool deferred = deferring.exchange(true);
    const TerminalInput result = wait(bytes, timeout);
    deferring = deferred;
    return interrupted ? TerminalInput::interrupt : result;
  }

  void deferInterrupts(bool defer) override { deferring = defer; }
  bool interruptPending() const override { return interrupted; }

  bool takeResized() override { return std::exchange(resized_, false); }
  bool takeContinued() override { return false; }  // Windows stops no program

 private:
  TerminalInput wait(std::string& bytes, std::optional<std::chrono::milliseconds> timeout) {
    const ULONGLONG deadline = timeout ? GetTickCount64() + static_cast<ULONGLONG>(timeout->count()) : 0;
    for (;;) {
      if (interrupted) return TerminalInput::interrupt;
      DWORD left = INFINITE;
      if (timeout) {
        const ULONGLONG now = GetTickCount64();
        left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
      }
      HANDLE handles[2] = {input, wakeEvent};
      const DWORD ready = WaitForMultipleObjects(2, handles, FALSE, left);
      if (ready == WAIT_TIMEOUT) return TerminalInput::timeout;
      if (ready == WAIT_OBJECT_0 + 1) return TerminalInput::woken;
      if (ready != WAIT_OBJECT_0) return TerminalInput::ended;
      INPUT_RECORD records[64];
      DWORD count = 0;
      if (!ReadConsoleInputW(input, records, 64, &count)) return TerminalInput::ended;
      const ConsoleInput typed = consoleInput(records, count, highSurrogate_);
      if (typed.resized) resized_ = true;
      if (!typed.bytes.empty()) {
        bytes += typed.bytes;
        return TerminalInput::bytes;
      }
      if (typed.resized) return TerminalInput::woken;
    }
  }

  bool open_ = true;
  bool resized_ = false;
  wchar_t highSurrogate_ = 0;
};

}  // namespace

std::unique_ptr<TerminalDevice> openTerminalDevice(int in, int out) {
  if (owned) return nullptr;
  HANDLE in_ = reinterpret_cast<HANDLE>(_get_osfhandle(in));
  HANDLE out_ = reinterpret_cast<HANDLE>(_get_osfhandle(out));
  ConsoleModes modes{};
  if (!GetConsoleMode(in_, &modes.input) || !GetConsoleMode(out_, &modes.output)) return nullptr;
  if (wakeEvent == nullptr) wakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (wakeEvent == nullptr) return nullptr;

  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    atExitRegistered = std::atexit(giveBackAtExit) == 0;
    SetUnhandledExceptionFilter(giveBackOnCrash);
    std::signal(SIGABRT, giveBackOnAbort);
  }
  input = in_;
  output = out_;
  savedModes = modes;
  savedInputCodePage = GetConsoleCP();
  savedOutputCodePage = GetConsoleOutputCP();
  deferring = false;
  interrupted = false;
  const ConsoleModes raw = rawConsoleModes(modes);
  taken = true;
  // A console without virtual terminal sequences (before Windows 10) cannot
  // show the screen: the stream front end serves there.
  if (!SetConsoleMode(out_, raw.output) || !SetConsoleMode(in_, raw.input)) {
    giveBack();
    return nullptr;
  }
  SetConsoleCP(CP_UTF8);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCtrlHandler(onControl, TRUE);
  writeAll(enterFullScreen);
  owned = true;
  return std::make_unique<WindowsConsole>();
}

bool isTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode) != 0;
}

}  // namespace platform
