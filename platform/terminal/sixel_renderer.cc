// The sixel renderer: the frame scaled to the terminal's cells and encoded
// as sixels, or braille where it cannot be fitted.
#include "platform/terminal/sixel_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/raster/sixel_encoding.h"
#include "platform/terminal/terminal_escapes.h"

namespace platform {

bool sixelAnswered(const QueryReplies& replies) { return replies.hasAttribute("4"); }

SixelSize sixelSize(int width, int height, int rows, TerminalSize size) {
  SixelSize picture{width, height};
  if (width <= 0 || height <= 0 || size.columns <= 0 || size.rows <= 0) return picture;
  const int cellWidth = size.pixelWidth / size.columns;
  const int cellHeight = size.pixelHeight / size.rows;
  if (cellWidth <= 0 || cellHeight <= 0) return picture;
  auto fit = [](int pixels, int room) { return room >= pixels ? room / pixels * pixels : room; };
  return {fit(width, screenColumns * cellWidth),
          std::min(fit(height, rows * cellHeight), std::max(1, size.rows - 1) * cellHeight)};
}

namespace {

// Where source pixel i of n lands among `target` pixels: from first, count of them.
struct Span {
  int first, count;
};

std::vector<Span> spans(int n, int target) {
  std::vector<Span> result(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const long first = static_cast<long>(i) * target / n;
    const long end = static_cast<long>(i + 1) * target / n;
    result[static_cast<std::size_t>(i)] = {static_cast<int>(first),
                                           std::max(1, static_cast<int>(end - first))};
  }
  return result;
}

}  // namespace

IndexedFrame scaleFrame(const IndexedFrame& frame, SixelSize size) {
  IndexedFrame out{size.width, size.height, {}, frame.palette};
  out.pixels.assign(static_cast<std::size_t>(size.width) * size.height, 0);
  const std::vector<Span> across = spans(frame.width, size.width);
  const std::vector<Span> down = spans(frame.height, size.height);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* from = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
    const Span rows = down[static_cast<std::size_t>(y)];
    for (int ty = rows.first; ty < rows.first + rows.count; ++ty) {
      std::uint8_t* to = out.pixels.data() + static_cast<std::size_t>(ty) * size.width;
      for (int x = 0; x < frame.width; ++x) {
        const Span columns = across[static_cast<std::size_t>(x)];
        for (int tx = columns.first; tx < columns.first + columns.count; ++tx) {
          to[tx] = std::max(to[tx], from[x]);
        }
      }
    }
  }
  return out;
}

std::string sixelImage(const IndexedFrame& frame) { return sixelEncoding(frame); }

void SixelRenderer::render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) {
  const int rows = shownRows(screen, size);
  // Fitting the picture into fewer rows than the screen's needs the size of a
  // cell in pixels; a terminal that does not tell it gets the braille cells.
  const bool pixelSizeKnown = size.pixelWidth > 0 && size.pixelHeight > 0;
  if (rows < screen.rows() && !pixelSizeKnown) {
    braille_.render(screen, size, fresh, out);
    return;
  }
  const IndexedFrame frame = composeFrame(screen);
  const SixelSize picture = sixelSize(frame.width, frame.height, rows, size);
  appendMoveTo(1, 1, out);
  out += sixelImage(picture == SixelSize{frame.width, frame.height} ? frame
                                                                    : scaleFrame(frame, picture));
}

}  // namespace platform
