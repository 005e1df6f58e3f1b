// Line and key input over a front end, and the failure screen.
#include "platform/terminal/console.h"

namespace platform {

// Passes line and key reads to the front end together with the shared screen, and turns the end of
// input into Esc or a failure, depending on which read was asked for.
std::string Console::readLine() {
  auto line = frontend_.readLine(screen_);
  if (!line) fail("Input past end of file");
  screen_.endLine();
  return *line;
}

int Console::readKey() { return frontend_.readKey(screen_).value_or(keyEsc); }

int Console::readChoiceKey() {
  auto key = frontend_.readKey(screen_);
  if (!key) fail("Input past end of file");
  return *key;
}

void showFailure(Console& console, const Failure& failure) {
  Screen& screen = console.screen();
  if (screen.column() != 1) screen.endLine();
  screen.put(failureLine(failure));
  screen.endLine();
  if (!failure.hint.empty()) {
    screen.put(failure.hint);
    screen.endLine();
  }
  screen.put("Hit any key to return to system");
  // The end of input counts as Esc here; readChoiceKey would raise a second failure instead.
  console.readKey();
  console.present();
}

}  // namespace platform
