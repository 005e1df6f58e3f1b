// The picture a graphics-mode screen shows, as palette indices.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/graphics.h"
#include "platform/raster/screen.h"

namespace platform {

struct IndexedFrame {
  int width = 0;                      // pixels across
  int height = 0;                     // pixels down
  std::vector<std::uint8_t> pixels;   // width * height palette indices, row by row from the top
  std::vector<Rgb> palette;           // the mode's colours
};

// The graphics of the screen with every non-blank text cell's glyph drawn over
// them in the default foreground colour. Text mode gives an empty frame.
IndexedFrame composeFrame(const Screen& screen);

}  // namespace platform
