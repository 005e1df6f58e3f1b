// Composing text cells over the graphics. A character sets only the pixels of
// its glyph, so a blank written over a plot leaves the plot visible (text such
// as the blanks after a legend word erases nothing). No cursor mark is drawn:
// the program hides it in graphics modes.
#include "platform/raster/frame.h"

#include "platform/raster/font.h"

namespace platform {

namespace {

void drawGlyph(IndexedFrame& frame, std::span<const std::uint16_t> rows, int cellWidth, int x0,
               int y0, std::uint8_t index) {
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // The last text row of the Hercules mode reaches two pixel rows past the frame.
    if (rows[y] == 0 || y0 + static_cast<int>(y) >= frame.height) continue;
    auto* row = frame.pixels.data() + (static_cast<std::size_t>(y0) + y) * frame.width + x0;
    for (int x = 0; x < cellWidth; ++x) {
      if (glyphPixel(rows, x, static_cast<int>(y))) row[x] = index;
    }
  }
}

}  // namespace

IndexedFrame composeFrame(const Screen& screen) {
  const ModeInfo& info = screen.modeInfo();
  if (info.mode == textMode) return {};
  const Graphics& graphics = screen.graphics();
  const std::span<const std::uint8_t> pixels = graphics.pixels();
  IndexedFrame frame{graphics.width(), graphics.height(), {pixels.begin(), pixels.end()}, paletteOf(info)};
  const std::uint8_t foreground = defaultForeground(info);
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      char c = screen.cell(row, column);
      if (c == ' ') continue;
      auto glyph = glyphRows(c, info.cellWidth, info.cellHeight);
      if (glyph.empty()) continue;
      drawGlyph(frame, glyph, info.cellWidth, (column - 1) * info.cellWidth,
                (row - 1) * info.cellHeight, foreground);
    }
  }
  return frame;
}

}  // namespace platform
