// Picks the front end for a run of a program: the terminal front end when
// standard input and output are terminals, the plain stream one otherwise
// (and when the terminal's modes cannot be set).
#include <iostream>

#include "platform/terminal/console.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/terminal_graphics.h"

namespace platform {

namespace {

class StreamSession : public Session {
 public:
  explicit StreamSession(Adapter adapter)
      : screen_(adapter),
        frontend_(screen_, std::cin, std::cout, isTerminal(1)),
        console_(screen_, frontend_) {}
  ~StreamSession() override { frontend_.present(screen_); }
  Console& console() override { return console_; }

 private:
  bool transcriptWritten() override {
    frontend_.present(screen_);
    return frontend_.written() && !standardOutputClosedAtStart();
  }

  Screen screen_;
  StreamFrontend frontend_;
  Console console_;
};

// Ends like every way out of the terminal front end: the terminal given back,
// the final screen left on the normal screen.
class TerminalSession : public Session {
 public:
  TerminalSession(Adapter adapter, std::unique_ptr<TerminalFrontend> frontend)
      : screen_(adapter), frontend_(std::move(frontend)), console_(screen_, *frontend_) {
    frontend_->renderer().setPixelRenderer(makePixelRenderer(frontend_->graphics()));
  }
  ~TerminalSession() override { frontend_->close(screen_); }
  Console& console() override { return console_; }

 private:
  Screen screen_;
  std::unique_ptr<TerminalFrontend> frontend_;
  Console console_;
};

}  // namespace

namespace {

constexpr const char* lostOutput = "Standard output could not be written: its text is lost\n";

}  // namespace

int Session::finish(int status, const Failure* failure) {
  if (transcriptWritten()) return status;
  std::cerr << lostOutput;
  if (failure) {
    std::cerr << failureLine(*failure) << "\n";
  }
  std::cerr.flush();
  return 1;
}

int checkedStandardOutput(int status) {
  std::cout.flush();
  if (std::cout && !standardOutputClosedAtStart()) return status;
  std::cerr << lostOutput;
  std::cerr.flush();
  return 1;
}

std::unique_ptr<Session> openSession(Adapter adapter) {
  std::ios::sync_with_stdio(false);
  if (auto frontend = TerminalFrontend::open(0, 1)) {
    return std::make_unique<TerminalSession>(adapter, std::move(frontend));
  }
  return std::make_unique<StreamSession>(adapter);
}

}  // namespace platform
