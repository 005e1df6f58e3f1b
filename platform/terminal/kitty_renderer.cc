// The kitty graphics renderer: the frame as a PNG, in base64 chunks, under
// two image ids taken in turn.
#include "platform/terminal/kitty_renderer.h"

#include <algorithm>

#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "platform/terminal/terminal_escapes.h"

namespace platform {

namespace {

// The query's image id, as its reply names it.
constexpr std::string_view kittyQueryId = "i=31";

// Our two image ids, taken in turn.
constexpr int kittyFirstId = 4101;
constexpr int kittySecondId = 4102;

// Each three bytes form one 24-bit number, written as four digits of six bits; the casts to
// unsigned char keep bytes from 0x80 up from spreading their sign bit over the others.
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
  // One byte left over gives two digits and "==", two give three digits and "="; the missing low
  // bits are zero.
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

bool kittyAnswered(const QueryReplies& replies) {
  for (const GraphicsReply& reply : replies.graphicsReplies()) {
    if (reply.message != "OK") continue;
    // Keys are compared whole, so "i=310" does not pass for "i=31".
    for (std::string_view key : split(reply.keys, ',')) {
      if (key == kittyQueryId) return true;
    }
  }
  return false;
}

std::string kittyImage(std::string_view png, int id, int columns, int rows) {
  constexpr std::size_t chunk = 4096;
  const std::string payload = base64(png);
  std::string out;
  std::size_t at = 0;
  // The body runs at least once, so even an empty payload sends one complete command ending in
  // m=0. 4097 to 8192 payload bytes take two passes.
  do {
    const std::size_t size = std::min(chunk, payload.size() - at);
    const bool more = at + size < payload.size();
    out += "\x1b_G";
    // The id, size and placement go with the first chunk alone; later ones carry just m.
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
  // From 0 the first picture gets 4101, the next 4102, then 4101 again, so the new id always
  // differs from the one still showing.
  const int id = shown_ == kittyFirstId ? kittySecondId : kittyFirstId;
  appendMoveTo(1, 1, out);
  out += kittyImage(framePng(composeFrame(screen)), id, screenColumns, shownRows(screen, size));
  // The old image goes after the new one is written, or the screen would be bare in between.
  if (shown_ != 0) out += kittyDelete(shown_);
  shown_ = id;
}

void KittyRenderer::leave(std::string& out) {
  if (shown_ != 0) out += kittyDelete(shown_);
  // With 0 here a second call writes nothing, and the next render deletes nothing.
  shown_ = 0;
}

}  // namespace platform
