// The emulated display adapter and the screen modes it offers.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Adapter { vga, ega, ega64, ega200, hercules, herculesNoDriver, text };

// "vga", "ega", "ega64", "ega200", "hercules", "hercules-nodriver", "text".
std::optional<Adapter> adapterNamed(std::string_view name);

struct ModeInfo {
  int mode;        // 0 (text), 11, 9, 8 or 3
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

}  // namespace platform
