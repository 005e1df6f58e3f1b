// The pixels of a graphics mode on a real terminal: kitty graphics, sixel, or
// braille characters as the fallback that any UTF-8 terminal shows.
//
// Which one is used:
// - the environment variable TIE_GRAPHICS forces it: "kitty", "sixel",
//   "braille", or "none" (only the text cells of a graphics mode, as without
//   a pixel renderer); "auto" or any other value decides as below;
// - under tmux or GNU Screen (TERM starting with "screen" or "tmux", or TMUX
//   set) braille, since images do not pass through the multiplexer; on the
//   Linux console (TERM=linux, no braille in its fonts) none;
// - otherwise the terminal is asked once, when the front end opens: kitty
//   graphics when it answers the kitty graphics query, sixel when its primary
//   device attributes include 4, braille when it says neither (or nothing
//   within the query's time).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/frame.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

enum class GraphicsProtocol { none, braille, sixel, kitty };

// What the environment says, given as values (nullptr: not set).
struct GraphicsEnvironment {
  const char* forced = nullptr;  // TIE_GRAPHICS
  const char* term = nullptr;    // TERM
  const char* tmux = nullptr;    // TMUX
};
GraphicsEnvironment graphicsEnvironment();  // from this process's environment

// The protocol the environment decides, or nothing when the terminal must be
// asked.
std::optional<GraphicsProtocol> protocolFromEnvironment(const GraphicsEnvironment& environment);

// ---------------------------------------------------------------------------
// Asking the terminal.

// The bytes that ask: the kitty graphics query (a 1x1 image with a=q), the
// size of a character cell in pixels (XTWINOPS 16, for terminals that tell
// no pixel size with the window size), then the primary device attributes
// (DA1). Every terminal answers the last, so its reply ends the wait; the
// others come first where the terminal knows them.
extern const std::string_view graphicsQuery;

// Takes the terminal's replies to graphicsQuery out of the bytes read while
// waiting for them. Everything that is not a reply (keys typed meanwhile) is
// kept, in order, for the keyboard.
class QueryReplies {
 public:
  void feed(std::string_view bytes);
  // The wait is over: a sequence under way was not a reply and goes to the
  // keyboard.
  void finish();
  bool answered() const { return answered_; }  // the DA1 reply came
  bool kitty() const { return kitty_; }        // the kitty query was answered OK
  bool sixel() const { return sixel_; }        // DA1 listed attribute 4
  // The cell size of the "ESC [ 6 ; height ; width t" reply, 0 x 0 without it.
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // The bytes for the keyboard so far; takes them.
  std::string takeKeyboard();

 private:
  enum class State { ground, escape, csi, apc, apcEscape };
  void feed(unsigned char byte);
  void replyApc();
  void replyCsi(unsigned char final);
  void notAReply();

  State state_ = State::ground;
  std::string sequence_;  // the escape sequence under way, from its ESC
  std::string keyboard_;
  bool answered_ = false, kitty_ = false, sixel_ = false;
  int cellWidth_ = 0, cellHeight_ = 0;
};

// How long the front end waits for the replies, at most.
constexpr std::chrono::milliseconds queryTimeout{150};

// Sends graphicsQuery to `terminal` and reads the replies until the DA1 reply
// comes or `timeout` has passed. Bytes that are not replies are appended to
// `keyboard`.
QueryReplies queryTerminal(TerminalDevice& terminal, std::chrono::milliseconds timeout,
                           std::string& keyboard);

// The protocol for a terminal that gave `replies`: kitty, else sixel, else braille.
GraphicsProtocol protocolFromReplies(const QueryReplies& replies);

// The front end's choice on opening: the environment's, or else the terminal's
// answer to the query. `cell` gets the cell size in pixels where the terminal
// told it (0 x 0 otherwise, and when it was not asked).
struct CellSize {
  int width = 0, height = 0;
};
GraphicsProtocol detectGraphics(TerminalDevice& terminal, std::string& keyboard, CellSize& cell);

// `size` with the pixel size made from `cell` where the terminal tells none.
TerminalSize withCellPixels(TerminalSize size, CellSize cell);

// The pixel renderer for `protocol`; nothing for GraphicsProtocol::none.
std::unique_ptr<PixelRenderer> makePixelRenderer(GraphicsProtocol protocol);

// ---------------------------------------------------------------------------
// Braille: each of the 80 x rows() cells holds 2 x 4 dots, the framebuffer
// mapped onto the dots; a dot is set when any pixel under it is set (not
// palette index 0), so that lines one pixel thin survive.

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

// ---------------------------------------------------------------------------
// Kitty graphics: the composed frame as a palette PNG, scaled by the terminal
// to 80 x rows() cells at the top left.

// The APC sequences that transmit `png` as image `id` and show it at the
// cursor over `columns` x `rows` cells (a=T, f=100, q=2, C=1), the base64
// payload in chunks of 4096 bytes (m=1 on all but the last).
std::string kittyImage(std::string_view png, int id, int columns, int rows);
// Deletes image `id` with its data (q=2).
std::string kittyDelete(int id);

// Shows each new picture under an image id of its own, then deletes the
// previous one, so that the old picture stays until the new one covers it.
class KittyRenderer : public PixelRenderer {
 public:
  void render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) override;
  void leave(std::string& out) override;

 private:
  int shown_ = 0;  // the image id on the terminal (0: none)
};

// ---------------------------------------------------------------------------
// Sixel: the composed frame in the mode's own palette (no dithering), scaled
// to the terminal's cells, at the top left.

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

// The DCS sixel sequence of `frame` (platform/sixel_encoding.h), with the
// frame's palette as its colour registers; empty for a frame without pixels.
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
