// The pixel renderers of the terminal front end and the query that picks one.
#include "platform/terminal/terminal_graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/raster/png.h"
#include "platform/raster/sixel_encoding.h"
#include "platform/terminal/terminal_escapes.h"

namespace platform {

namespace {

// The kitty query's image id; the reply names it.
constexpr std::string_view kittyQueryId = "i=31";

std::string base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += digits[v >> 18];
    out += digits[(v >> 12) & 63];
    out += digits[(v >> 6) & 63];
    out += digits[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += digits[v >> 18];
    out += digits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Choosing.

GraphicsEnvironment graphicsEnvironment() {
  return {std::getenv("TIE_GRAPHICS"), std::getenv("TERM"), std::getenv("TMUX")};
}

std::optional<GraphicsProtocol> protocolFromEnvironment(const GraphicsEnvironment& environment) {
  if (environment.forced != nullptr) {
    const std::string_view forced = environment.forced;
    if (equalsIgnoringCase(forced, "kitty")) return GraphicsProtocol::kitty;
    if (equalsIgnoringCase(forced, "sixel")) return GraphicsProtocol::sixel;
    if (equalsIgnoringCase(forced, "braille")) return GraphicsProtocol::braille;
    if (equalsIgnoringCase(forced, "none")) return GraphicsProtocol::none;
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
  if (replies.kitty()) return GraphicsProtocol::kitty;
  if (replies.sixel()) return GraphicsProtocol::sixel;
  return GraphicsProtocol::braille;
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
  switch (protocol) {
    case GraphicsProtocol::kitty:
      return std::make_unique<KittyRenderer>();
    case GraphicsProtocol::sixel:
      return std::make_unique<SixelRenderer>();
    case GraphicsProtocol::braille:
      return std::make_unique<BrailleRenderer>();
    case GraphicsProtocol::none:
      break;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The query. The kitty query carries one black RGB pixel ("AAAA"); its id
// comes back in the reply.

const std::string_view graphicsQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

void QueryReplies::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<unsigned char>(c));
}

void QueryReplies::feed(unsigned char byte) {
  // Replies are short; a longer "reply" is something else.
  constexpr std::size_t longest = 256;
  switch (state_) {
    case State::ground:
      if (byte == escapeByte) {
        sequence_.assign(1, static_cast<char>(byte));
        state_ = State::escape;
      } else {
        keyboard_ += static_cast<char>(byte);
      }
      return;
    case State::escape:
      if (byte == '[' || byte == '_') {
        sequence_ += static_cast<char>(byte);
        state_ = byte == '[' ? State::csi : State::apc;
      } else {
        notAReply();
        feed(byte);
      }
      return;
    case State::csi:
      if (byte >= 0x20 && byte <= 0x3f && sequence_.size() < longest) {
        sequence_ += static_cast<char>(byte);  // parameters and intermediates
      } else if (byte >= 0x40 && byte <= 0x7e) {
        replyCsi(byte);
      } else {
        notAReply();
        feed(byte);
      }
      return;
    case State::apc:
      if (byte == escapeByte) {
        state_ = State::apcEscape;
      } else if (sequence_.size() < longest) {
        sequence_ += static_cast<char>(byte);
      } else {
        notAReply();
        feed(byte);
      }
      return;
    case State::apcEscape:
      if (byte == '\\') {
        replyApc();
      } else {
        notAReply();  // the APC without its end; the ESC begins afresh
        feed(escapeByte);
        feed(byte);
      }
      return;
  }
}

// "ESC _ G keys ; message ESC \": a graphics reply, OK when the message is.
void QueryReplies::replyApc() {
  const std::string_view body = std::string_view(sequence_).substr(2);
  state_ = State::ground;
  if (!startsWith(body, "G")) {
    notAReply();
    return;
  }
  const std::size_t semicolon = body.find(';');
  const std::string_view keys =
      body.substr(1, semicolon == std::string_view::npos ? 0 : semicolon - 1);
  const std::string_view message =
      semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
  for (std::string_view key : split(keys, ',')) {
    if (key == kittyQueryId && message == "OK") kitty_ = true;
  }
  sequence_.clear();
}

namespace {

// "16" -> 16; 0 for anything but digits (or too many of them).
int positive(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// "ESC [ ? attributes c": the DA1 reply; "ESC [ 6 ; height ; width t": the
// cell size; anything else was typed.
void QueryReplies::replyCsi(unsigned char final) {
  sequence_ += static_cast<char>(final);
  const std::string_view params = std::string_view(sequence_).substr(2, sequence_.size() - 3);
  if (final == 't') {
    const std::vector<std::string_view> parts = split(params, ';');
    if (parts.size() != 3 || parts[0] != "6" || positive(parts[1]) == 0 ||
        positive(parts[2]) == 0) {
      notAReply();
      return;
    }
    cellHeight_ = positive(parts[1]);
    cellWidth_ = positive(parts[2]);
    sequence_.clear();
    state_ = State::ground;
    return;
  }
  if (final != 'c' || !startsWith(params, "?")) {
    notAReply();
    return;
  }
  for (std::string_view attribute : split(params.substr(1), ';')) {
    if (attribute == "4") sixel_ = true;
  }
  answered_ = true;
  sequence_.clear();
  state_ = State::ground;
}

void QueryReplies::notAReply() {
  keyboard_ += sequence_;
  sequence_.clear();
  state_ = State::ground;
}

void QueryReplies::finish() {
  if (state_ == State::apcEscape) sequence_ += static_cast<char>(escapeByte);
  if (state_ != State::ground) notAReply();
}

std::string QueryReplies::takeKeyboard() {
  std::string keys;
  keys.swap(keyboard_);
  return keys;
}

QueryReplies queryTerminal(TerminalDevice& terminal, std::chrono::milliseconds timeout,
                           std::string& keyboard) {
  using Clock = std::chrono::steady_clock;
  QueryReplies replies;
  terminal.write(graphicsQuery);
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

// ---------------------------------------------------------------------------
// Braille.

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

// ---------------------------------------------------------------------------
// Kitty graphics.

namespace {

// Our two image ids, taken in turn.
constexpr int kittyFirstId = 4101;
constexpr int kittySecondId = 4102;

}  // namespace

std::string kittyImage(std::string_view png, int id, int columns, int rows) {
  constexpr std::size_t chunk = 4096;
  const std::string payload = base64(png);
  std::string out;
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(chunk, payload.size() - at);
    const bool more = at + size < payload.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=100,i=" + std::to_string(id) + ",c=" + std::to_string(columns) +
             ",r=" + std::to_string(rows) + ",C=1,q=2,";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(payload, at, size);
    out += "\x1b\\";
    at += size;
  } while (at < payload.size());
  return out;
}

std::string kittyDelete(int id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\"; }

void KittyRenderer::render(const Screen& screen, TerminalSize size, bool, std::string& out) {
  const int id = shown_ == kittyFirstId ? kittySecondId : kittyFirstId;
  appendMoveTo(1, 1, out);
  out += kittyImage(framePng(composeFrame(screen)), id, screenColumns, shownRows(screen, size));
  if (shown_ != 0) out += kittyDelete(shown_);
  shown_ = id;
}

void KittyRenderer::leave(std::string& out) {
  if (shown_ != 0) out += kittyDelete(shown_);
  shown_ = 0;
}

// ---------------------------------------------------------------------------
// Sixel.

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
