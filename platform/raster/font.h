// The bitmap font of text in graphics mode.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The glyph of `c` in a character cell of cellWidth x cellHeight pixels (8x16,
// 8x14, 9x14 or 8x8): one entry per pixel row from the top, bit 15 the leftmost
// pixel. Empty for characters outside 32..126 and for other cell sizes; the
// blank's rows are all 0.
std::span<const std::uint16_t> glyphRows(char c, int cellWidth, int cellHeight);

// Whether pixel (x, y) of a glyph from glyphRows is set.
inline bool glyphPixel(std::span<const std::uint16_t> rows, int x, int y) {
  return (rows[static_cast<std::size_t>(y)] >> (15 - x)) & 1;
}

}  // namespace platform
