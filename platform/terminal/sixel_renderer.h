// Sixel: the composed frame in the mode's own palette (no dithering), scaled
// to the terminal's cells, at the top left. A terminal shows it when its
// primary device attributes include 4.
#pragma once

#include <string>

#include "platform/raster/frame.h"
#include "platform/terminal/braille_renderer.h"
#include "platform/terminal/query_replies.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

// True when the terminal's DA1 reply lists attribute 4, sixel graphics.
bool sixelAnswered(const QueryReplies& replies);

// The size of the picture on the terminal, in its pixels.
struct SixelSize {
  int width = 0, height = 0;
  friend bool operator==(const SixelSize&, const SixelSize&) = default;
};

// The size that makes a width x height picture cover about 80 x rows cells of
// the terminal (its cell size from the pixel size it tells): on each axis the
// picture scaled by the largest whole factor, at least 1, that keeps it within
// those cells; unscaled when the terminal does not tell its pixel size. Where
// the cells are too small for even factor 1, the picture shrinks to just
// cover them, so that it never runs past the terminal's edges. A terminal
// moves its cursor to the text row below a sixel picture, scrolling when that
// row is not there: on a terminal of just `rows` rows the picture shrinks to
// stop one row short of the bottom.
SixelSize sixelSize(int width, int height, int rows, TerminalSize size);

// The frame at `size`: each pixel repeated (nearest neighbour) on an axis
// that grows, blocks of pixels made one on an axis that shrinks, taking the
// block's highest palette index, so that a set pixel wins (as in braille) and
// thin lines survive.
IndexedFrame scaleFrame(const IndexedFrame& frame, SixelSize size);

// The DCS sixel sequence of `frame` (platform/raster/sixel_encoding.h), with
// the frame's palette as its colour registers; empty for a frame without
// pixels.
std::string sixelImage(const IndexedFrame& frame);

// On a terminal of fewer rows than the screen that does not tell its pixel
// size, the picture cannot be fitted: braille cells are drawn instead.
class SixelRenderer : public PixelRenderer {
 public:
  void render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) override;

 private:
  BrailleRenderer braille_;
};

}  // namespace platform
