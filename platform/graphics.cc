// The pixel layer of a graphics mode.
#include "platform/graphics.h"

#include <algorithm>

namespace platform {

void Graphics::reset(const ModeInfo& mode) {
  mode_ = mode;
  // The width is widened first, so the product is made in std::size_t; a mode of no size leaves no
  // pixels.
  pixels_.assign(static_cast<std::size_t>(mode.width) * mode.height, 0);
}

std::uint8_t Graphics::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Graphics::clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

void Graphics::clearRows(int y0, int y1) {
  // After clamping, a range wholly above the screen, such as -9 to -1, runs from 0 to -1 and
  // clears nothing.
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height() - 1);
  for (int y = y0; y <= y1; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width();
    std::fill(row, row + width(), 0);
  }
}

}  // namespace platform
