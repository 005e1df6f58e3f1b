// The pixel layer of a graphics mode: framebuffer, viewport, world coordinates,
// lines and circles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace platform {

class Graphics {
 public:
  // Starts `mode` afresh: every pixel 0, viewport the whole screen, no world
  // coordinates. Text mode leaves an empty framebuffer.
  void reset(const ModeInfo& mode);
  const ModeInfo& mode() const { return mode_; }
  int width() const { return mode_.width; }
  int height() const { return mode_.height; }

  // Palette index of a pixel (0 when outside the screen).
  std::uint8_t pixel(int x, int y) const;
  // Blanks every pixel.
  void clear();
  // Blanks the pixel rows y0 to y1, both included.
  void clearRows(int y0, int y1);

 private:
  ModeInfo mode_{};
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
