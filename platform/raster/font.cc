// The glyph lookup. The glyphs come from Terminus Font (8x16, 8x14, 9x14) and
// Spleen (8x8), converted from Debian's console fonts at build time.
#include "platform/raster/font.h"

#include "platform/raster/font_glyphs.h"

namespace platform {

std::span<const std::uint16_t> glyphRows(char c, int cellWidth, int cellHeight) {
  const int code = static_cast<unsigned char>(c);
  if (code < 32 || code > 126) return {};
  const auto i = static_cast<std::size_t>(code - 32);
  if (cellWidth == 8 && cellHeight == 16) return glyphs::cell8x16[i];
  if (cellWidth == 8 && cellHeight == 14) return glyphs::cell8x14[i];
  if (cellWidth == 9 && cellHeight == 14) return glyphs::cell9x14[i];
  if (cellWidth == 8 && cellHeight == 8) return glyphs::cell8x8[i];
  return {};
}

}  // namespace platform
