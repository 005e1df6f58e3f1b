// The emulated display adapter and the screen modes it offers.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Adapter { vga, ega, ega64, ega200, hercules, herculesNoDriver, text };

// "vga", "ega", "ega64", "ega200", "hercules", "hercules-nodriver", "text".
std::optional<Adapter> adapterNamed(std::string_view name);

// The screen modes, by the numbers the adapters' BIOS gives them.
constexpr int textMode = 0;
constexpr int vga640x480Mode = 11;      // two colours (VGA)
constexpr int ega640x350Mode = 9;       // 16 colours, 4 with 64 KB (EGA, VGA)
constexpr int ega640x200Mode = 8;       // 16 colours (EGA, VGA)
constexpr int hercules720x348Mode = 3;  // monochrome, needs the Hercules driver

struct ModeInfo {
  int mode;        // textMode or one of the graphics modes above
  int width;       // pixels across (0 in text mode)
  int height;      // pixels down
  int textRows;    // rows of text
  int cellWidth;   // pixels of one character cell
  int cellHeight;
  int colours;     // 2, 4 or 16 (0 in text mode)
  double aspect;   // vertical pixels per horizontal pixel of a circle's radius
};

// The geometry of `mode` on `adapter`, or nothing when the adapter cannot show it.
std::optional<ModeInfo> modeOn(Adapter adapter, int mode);

// The graphics modes the programs draw in, the one they prefer first.
constexpr int graphicsModes[] = {vga640x480Mode, ega640x350Mode, ega640x200Mode,
                                 hercules720x348Mode};

// The graphics mode the programs draw their graphs in on `adapter`: the first
// of graphicsModes it offers (vga -> vga640x480Mode, ega200 ->
// ega640x200Mode); nothing for an adapter without graphics (text, Hercules
// without its driver).
std::optional<int> graphicsModeOf(Adapter adapter);

}  // namespace platform
