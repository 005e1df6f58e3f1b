// Which screen modes each emulated adapter offers, and their geometry.
#include "platform/raster/adapter.h"

namespace platform {

// Settles which mode numbers an adapter accepts and what geometry goes with each. One private
// predicate decides support, and both the geometry lookup and the choice of a graphics mode ask
// it, so the two cannot disagree. Names must match exactly, case included. No state is kept, so
// calls may come in any order.
std::optional<Adapter> adapterNamed(std::string_view name) {
  if (name == "vga") return Adapter::vga;
  if (name == "ega") return Adapter::ega;
  if (name == "ega64") return Adapter::ega64;
  if (name == "ega200") return Adapter::ega200;
  if (name == "hercules") return Adapter::hercules;
  if (name == "hercules-nodriver") return Adapter::herculesNoDriver;
  if (name == "text") return Adapter::text;
  return std::nullopt;
}

namespace {

bool offers(Adapter adapter, int mode) {
  switch (mode) {
    case textMode: return true;
    case vga640x480Mode: return adapter == Adapter::vga;
    case ega640x350Mode: return adapter == Adapter::vga || adapter == Adapter::ega || adapter == Adapter::ega64;
    case ega640x200Mode:
      return adapter == Adapter::vga || adapter == Adapter::ega || adapter == Adapter::ega64 ||
             adapter == Adapter::ega200;
    case hercules720x348Mode: return adapter == Adapter::hercules;
    default: return false;
  }
}

}  // namespace

std::optional<ModeInfo> modeOn(Adapter adapter, int mode) {
  if (!offers(adapter, mode)) return std::nullopt;
  switch (mode) {
    case textMode: return ModeInfo{textMode, 0, 0, 25, 0, 0, 0, 1.0};
    case vga640x480Mode: return ModeInfo{vga640x480Mode, 640, 480, 30, 8, 16, 2, 1.0};
    case ega640x350Mode:
      // The aspect scales a circle's horizontal radius to its vertical one: 100 pixels across give
      // 100 * 187 / 256 = 73.05, drawn as 73.
      return ModeInfo{ega640x350Mode, 640, 350, 25, 8, 14, adapter == Adapter::ega64 ? 4 : 16, 187.0 / 256.0};
    case ega640x200Mode: return ModeInfo{ega640x200Mode, 640, 200, 25, 8, 8, 16, 107.0 / 256.0};
    // 25 rows of 14 pixels need 350, two more than the height, so composeFrame has to cut the last
    // text row.
    case hercules720x348Mode: return ModeInfo{hercules720x348Mode, 720, 348, 25, 9, 14, 2, 165.0 / 256.0};
    default: return std::nullopt;
  }
}

std::optional<int> graphicsModeOf(Adapter adapter) {
  for (int mode : graphicsModes) {
    if (offers(adapter, mode)) return mode;
  }
  return std::nullopt;
}

}  // namespace platform
