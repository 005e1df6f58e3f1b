// The graphics mode probe: the one failure the program handles itself.
#include "tieval/control/graphics_mode_probe.h"

#include "common/console_input.h"

namespace tieval {

// Switches the screen into graphics mode and straight back to text when the adapter has such a
// mode, and otherwise explains the lack on a cleared screen and waits for a key. Both paths set
// text mode before returning.
bool graphicsModeProbe(platform::Console& console) {
  platform::Screen& screen = console.screen();
  if (platform::graphicsModeOf(screen.adapter())) {
    screen.setGraphicsMode();
    screen.setMode(platform::textMode);
    return true;
  }
  screen.setMode(platform::textMode);
  screen.clear();
  for (const char* line : {"No suitable graphics adapter/driver installed.",
                           "You must have a graphics card, EGA, VGA or HERCULES",
                           "If you have a HERCULES card, you must run MSHERC before this program"}) {
    screen.put(line);
    screen.endLine();
  }
  common::waitKey(console);
  return false;
}

}  // namespace tieval
