// Braille: the pixels of a graphics mode as braille characters, which any
// UTF-8 terminal shows. Each of the 80 x rows() cells holds 2 x 4 dots, the
// framebuffer mapped onto the dots; a dot is set when any pixel under it is
// set (not palette index 0), so that lines one pixel thin survive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/screen.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

// What each cell shows, row by row from the top left: the Unicode code point
// of the braille pattern (U+2801..U+28FF), a blank (' ') where no dot is set,
// or the cell's character (a Latin-1 code) where the text cell is not blank.
// The dots come from the framebuffer alone, without the glyphs of the text.
//
// On `rows` terminal rows (fewer than the screen's, 0: the screen's) the
// pixels are spread over those rows' dots, and each screen row that holds
// text gets a terminal row of its own (textRowPlaces), so that no line of
// text is lost while there are rows for them all.
std::vector<std::uint32_t> brailleCells(const Screen& screen, int rows = 0);

// The terminal row (from 1) that shows the text of each screen row, 0 for a
// blank one, on `rows` terminal rows: a row's share of the height, moved down
// below the written row above it or up to leave room for those below it.
// With rows >= screen.rows() each row is its own: 1, 2, 3, ...
std::vector<int> textRowPlaces(const Screen& screen, int rows);

class BrailleRenderer : public PixelRenderer {
 public:
  void render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) override;

 private:
  std::vector<std::uint32_t> drawn_;  // what the terminal shows, per cell
};

}  // namespace platform
