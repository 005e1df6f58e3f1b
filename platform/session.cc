// Picks the front end for a run of a program.
#include <unistd.h>

#include <iostream>

#include "platform/console.h"
#include "platform/stream_frontend.h"

namespace platform {

namespace {

// Joins a screen, a front end on standard input and output, and a console into the session that
// openSession returns. Members are built in declaration order, each from those before it, so that
// order must stay.
class StreamSession : public Session {
 public:
  explicit StreamSession(Adapter adapter)
      : screen_(adapter), frontend_(screen_, std::cin, std::cout), console_(screen_, frontend_) {}
  // Presents the last state while the members still exist.
  ~StreamSession() override { frontend_.present(screen_); }
  Console& console() override { return console_; }

 private:
  Screen screen_;
  StreamFrontend frontend_;
  Console console_;
};

}  // namespace

std::unique_ptr<Session> openSession(Adapter adapter) {
  // Afterwards C stdio and the C++ streams must not be mixed on the same standard stream.
  std::ios::sync_with_stdio(false);
  return std::make_unique<StreamSession>(adapter);
}

}  // namespace platform
