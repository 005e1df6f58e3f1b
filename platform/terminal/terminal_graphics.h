// The pixels of a graphics mode on a real terminal: which protocol shows
// them, kitty graphics, sixel, or braille characters as the fallback that any
// UTF-8 terminal shows. Each protocol is a renderer of its own
// (kitty_renderer.h, sixel_renderer.h, braille_renderer.h) and a row of the
// table of protocols (terminal_graphics.cc), which the choice walks.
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
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/query_replies.h"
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

// The bytes that ask: the queries of the protocols that have one (the kitty
// graphics query), the size of a character cell in pixels (XTWINOPS 16, for
// terminals that tell no pixel size with the window size), then the primary
// device attributes (DA1). Every terminal answers the last, so its reply ends
// the wait; the others come first where the terminal knows them.
const std::string& graphicsQuery();

// How long the front end waits for the replies, at most.
constexpr std::chrono::milliseconds queryTimeout{150};

// Sends graphicsQuery() to `terminal` and reads the replies until the DA1
// reply comes or `timeout` has passed. Bytes that are not replies are
// appended to `keyboard`.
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

}  // namespace platform
