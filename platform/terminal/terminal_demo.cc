// A small program on the console for the pty tests of the terminal front end:
// asks for a line, waits for a key, shows what it got. Started with "fail" it
// fails after the line; with "graphics" it runs in the 30-row graphics mode;
// with "busy" it computes for ever after the line, reading no key.
#include <string>

#include "platform/terminal/console.h"

int main(int argc, char** argv) {
  const std::string how = argc > 1 ? argv[1] : "";
  auto session = platform::openSession(platform::Adapter::vga);
  platform::Console& console = session->console();
  platform::Screen& screen = console.screen();
  try {
    if (how == "graphics") screen.setMode(11);
    screen.put("Name? ");
    std::string line = console.readLine();
    if (how == "fail") platform::fail("Path not found");
    if (how == "busy") {
      screen.put("Working");
      console.present();
      volatile unsigned long spins = 0;
      for (;;) {
        const unsigned long next = spins + 1;
        spins = next;
      }
    }
    screen.put("Key? ");
    int key = console.readKey();
    screen.put("Got [" + line + "] key " + std::to_string(key));
    screen.endLine();
    console.present();
  } catch (const platform::Failure& failure) {
    showFailure(console, failure);
    return 1;
  }
  return 0;
}
