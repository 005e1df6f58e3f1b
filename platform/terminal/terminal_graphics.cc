// The table of the terminal's graphics protocols, and the choice of one: by
// the environment, or by the terminal's replies to the query.
#include "platform/terminal/terminal_graphics.h"

#include <cstdlib>
#include <string_view>

#include "platform/terminal/braille_renderer.h"
#include "platform/terminal/kitty_renderer.h"
#include "platform/terminal/sixel_renderer.h"
#include "platform/terminal/terminal_escapes.h"

namespace platform {

namespace {

// Braille needs nothing of the terminal but UTF-8.
bool everyTerminal(const QueryReplies&) { return true; }

template <class Renderer>
std::unique_ptr<PixelRenderer> make() {
  return std::make_unique<Renderer>();
}

struct ProtocolRow {
  GraphicsProtocol protocol;
  std::string_view name;   // TIE_GRAPHICS's value for it
  std::string_view query;  // what asks the terminal for it, before the cell size and DA1
  // Whether the terminal's replies say it shows it; nullptr: it is never the
  // terminal's answer.
  bool (*answered)(const QueryReplies& replies);
  // Its renderer; nullptr: the text cells alone.
  std::unique_ptr<PixelRenderer> (*renderer)();
};

// The protocols, the terminal's replies tried from the top: a new protocol is
// its renderer's file and a row here.
constexpr ProtocolRow protocols[] = {
    {GraphicsProtocol::kitty, "kitty", kittyQuery, kittyAnswered, make<KittyRenderer>},
    {GraphicsProtocol::sixel, "sixel", "", sixelAnswered, make<SixelRenderer>},
    {GraphicsProtocol::braille, "braille", "", everyTerminal, make<BrailleRenderer>},
    {GraphicsProtocol::none, "none", "", nullptr, nullptr},
};

const ProtocolRow& rowOf(GraphicsProtocol protocol) {
  for (const ProtocolRow& row : protocols) {
    if (row.protocol == protocol) return row;
  }
  return protocols[std::size(protocols) - 1];
}

}  // namespace

// ---------------------------------------------------------------------------
// Choosing.

GraphicsEnvironment graphicsEnvironment() {
  return {std::getenv("TIE_GRAPHICS"), std::getenv("TERM"), std::getenv("TMUX")};
}

std::optional<GraphicsProtocol> protocolFromEnvironment(const GraphicsEnvironment& environment) {
  if (environment.forced != nullptr) {
    for (const ProtocolRow& row : protocols) {
      if (equalsIgnoringCase(environment.forced, row.name)) return row.protocol;
    }
  }
  const std::string_view term = environment.term != nullptr ? environment.term : "";
  // A multiplexer keeps images to itself (or answers the query for a terminal
  // that is not the one showing them); braille passes through.
  if ((environment.tmux != nullptr && *environment.tmux != '\0') || startsWith(term, "screen") ||
      startsWith(term, "tmux")) {
    return GraphicsProtocol::braille;
  }
  // The Linux console's fonts have no braille, and it shows no images.
  if (term == "linux") return GraphicsProtocol::none;
  return std::nullopt;
}

GraphicsProtocol protocolFromReplies(const QueryReplies& replies) {
  for (const ProtocolRow& row : protocols) {
    if (row.answered != nullptr && row.answered(replies)) return row.protocol;
  }
  return GraphicsProtocol::none;
}

GraphicsProtocol detectGraphics(TerminalDevice& terminal, std::string& keyboard, CellSize& cell) {
  cell = {};
  if (auto protocol = protocolFromEnvironment(graphicsEnvironment())) return *protocol;
  const QueryReplies replies = queryTerminal(terminal, queryTimeout, keyboard);
  cell = {replies.cellWidth(), replies.cellHeight()};
  return protocolFromReplies(replies);
}

TerminalSize withCellPixels(TerminalSize size, CellSize cell) {
  if ((size.pixelWidth > 0 && size.pixelHeight > 0) || cell.width <= 0 || cell.height <= 0) {
    return size;
  }
  size.pixelWidth = size.columns * cell.width;
  size.pixelHeight = size.rows * cell.height;
  return size;
}

std::unique_ptr<PixelRenderer> makePixelRenderer(GraphicsProtocol protocol) {
  const ProtocolRow& row = rowOf(protocol);
  return row.renderer != nullptr ? row.renderer() : nullptr;
}

// ---------------------------------------------------------------------------
// The query.

const std::string& graphicsQuery() {
  static const std::string query = [] {
    std::string bytes;
    for (const ProtocolRow& row : protocols) bytes += row.query;
    return bytes + "\x1b[16t\x1b[c";
  }();
  return query;
}

QueryReplies queryTerminal(TerminalDevice& terminal, std::chrono::milliseconds timeout,
                           std::string& keyboard) {
  using Clock = std::chrono::steady_clock;
  QueryReplies replies;
  terminal.write(graphicsQuery());
  const auto deadline = Clock::now() + timeout;
  while (!replies.answered()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    std::string bytes;
    const TerminalInput input = terminal.read(bytes, left);
    if (input == TerminalInput::woken) continue;
    if (input != TerminalInput::bytes) break;  // a hang-up: the read loop will find out
    replies.feed(bytes);
  }
  replies.finish();
  keyboard += replies.takeKeyboard();
  return replies;
}

}  // namespace platform
