// The graphics mode probe: the one failure the program handles itself.
#include "tieval/control/graphics_mode_probe.h"

#include "common/console_input.h"

namespace tieval {

bool graphicsModeProbe(Workspace& ws, platform::Console& console) {
  platform::Screen& screen = console.screen();
  // The order is the preference: an adapter offering several of these modes gets the earliest one
  // listed.
  for (int mode : {platform::vga640x480Mode, platform::ega640x350Mode, platform::ega640x200Mode,
                   platform::hercules720x348Mode}) {
    try {
      screen.setMode(mode);
    } catch (const platform::ModeUnavailable&) {
      continue;
    }
    // The geometry is taken while the graphics mode is still set, before the return to text mode
    // below. Maxima are last pixel indices, so a width of 640 gives 639.
    const platform::ModeInfo& info = screen.modeInfo();
    ws.screenMode = static_cast<int16_t>(mode);
    ws.screenMaxX = static_cast<int16_t>(info.width - 1);
    ws.screenMaxY = static_cast<int16_t>(info.height - 1);
    ws.textRows = static_cast<int16_t>(info.textRows);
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
  // Holds the message on the screen until a key is read, since the caller ends the program on
  // false.
  common::waitKey(console);
  return false;
}

}  // namespace tieval
