// The glyph tables that platform/font/make_glyphs.py makes from Debian's
// console fonts (kept as platform/font/font_glyphs.cc, so that a build needs
// neither the fonts nor Python), one per character cell size, for the
// characters 32..126.
#pragma once

#include <cstdint>

namespace platform::glyphs {

extern const std::uint16_t cell8x16[95][16];
extern const std::uint16_t cell8x14[95][14];
extern const std::uint16_t cell9x14[95][14];
extern const std::uint16_t cell8x8[95][8];

}  // namespace platform::glyphs
