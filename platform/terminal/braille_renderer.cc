// The braille renderer: the framebuffer's pixels on the dots of braille
// characters, the text cells over them.
#include "platform/terminal/braille_renderer.h"

#include <algorithm>
#include <span>

#include "platform/terminal/terminal_escapes.h"

namespace platform {

std::vector<int> textRowPlaces(const Screen& screen, int rows) {
  const int screenRows = screen.rows();
  std::vector<int> places(static_cast<std::size_t>(screenRows), 0);
  if (rows >= screenRows) {
    for (int r = 1; r <= screenRows; ++r) places[static_cast<std::size_t>(r - 1)] = r;
    return places;
  }
  std::vector<int> written;  // the rows that show text, top to bottom
  for (int r = 1; r <= screenRows; ++r) {
    if (screen.rowText(r).find_first_not_of(' ') != std::string::npos) written.push_back(r);
  }
  // Each where its share of the height puts it, below the one above it, and
  // above as many rows as there are written rows below it.
  int above = 0;
  const int count = static_cast<int>(written.size());
  for (int i = 0; i < count; ++i) {
    const int r = written[static_cast<std::size_t>(i)];
    int place = std::max((r - 1) * rows / screenRows + 1, above + 1);
    place = std::max(1, std::min(place, rows - (count - 1 - i)));
    places[static_cast<std::size_t>(r - 1)] = place;
    above = place;
  }
  return places;
}

std::vector<std::uint32_t> brailleCells(const Screen& screen, int rows) {
  if (rows <= 0) rows = screen.rows();
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(rows) * screenColumns, 0);
  const Graphics& graphics = screen.graphics();
  const int width = graphics.width(), height = graphics.height();
  const int dotsAcross = 2 * screenColumns, dotsDown = 4 * rows;
  // The bit of dot (column, row) within its cell, in the order of the
  // Unicode braille patterns: dots 1-2-3 and 7 down the left, 4-5-6 and 8
  // down the right.
  static constexpr std::uint32_t bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  if (width > 0 && height > 0) {
    const std::span<const std::uint8_t> pixels = graphics.pixels();
    // Which dot column each pixel column falls in, and its bit column.
    std::vector<int> dotColumn(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      dotColumn[static_cast<std::size_t>(x)] =
          static_cast<int>(static_cast<long>(x) * dotsAcross / width);
    }
    for (int y = 0; y < height; ++y) {
      const int dotRow = static_cast<int>(static_cast<long>(y) * dotsDown / height);
      const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
      std::uint32_t* cellRow = cells.data() + static_cast<std::size_t>(dotRow / 4) * screenColumns;
      for (int x = 0; x < width; ++x) {
        if (row[x] == 0) continue;
        const int dot = dotColumn[static_cast<std::size_t>(x)];
        cellRow[dot / 2] |= bits[dot % 2][dotRow % 4];
      }
    }
  }
  for (std::uint32_t& cell : cells) cell = cell == 0 ? ' ' : 0x2800 + cell;
  const std::vector<int> places = textRowPlaces(screen, rows);
  for (int r = 1; r <= screen.rows(); ++r) {
    const int place = places[static_cast<std::size_t>(r - 1)];
    if (place == 0) continue;
    for (int c = 1; c <= screenColumns; ++c) {
      const auto character = static_cast<unsigned char>(screen.cell(r, c));
      if (character != ' ') {
        cells[static_cast<std::size_t>(place - 1) * screenColumns + (c - 1)] = character;
      }
    }
  }
  return cells;
}

// Like the text renderer: only the runs of cells that changed.
void BrailleRenderer::render(const Screen& screen, TerminalSize size, bool fresh,
                             std::string& out) {
  const int rows = shownRows(screen, size);
  const std::vector<std::uint32_t> cells = brailleCells(screen, rows);
  if (fresh || drawn_.size() != cells.size()) drawn_.assign(cells.size(), ' ');
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* now = cells.data() + static_cast<std::size_t>(r) * screenColumns;
    std::uint32_t* old = drawn_.data() + static_cast<std::size_t>(r) * screenColumns;
    forEachChangedRun(now, old, screenColumns, [&](int first, int last) {
      appendMoveTo(r + 1, first + 1, out);
      for (int k = first; k <= last; ++k) {
        appendCodePoint(now[k], out);
        old[k] = now[k];
      }
    });
  }
}

}  // namespace platform
