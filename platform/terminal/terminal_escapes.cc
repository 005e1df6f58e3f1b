// Escape sequences, cell encoding and reply parsing helpers of the terminal.
#include "platform/terminal/terminal_escapes.h"

namespace platform {

// Builds the bytes sent to a terminal from cursor positions, Latin-1 cells and code points, and
// makes text safe to show or takes it apart. appendCell is the shared base: encodeCells runs it on
// each character and appendCodePoint hands it whatever lies below 0x100. The append functions add
// to the caller's string, so output can be gathered in one buffer. No state is kept between calls,
// so they may come in any order.
void appendMoveTo(int row, int column, std::string& out) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void appendCell(unsigned char cell, std::string& out) {
  if (cell >= 0x20 && cell < 0x7f) {
    out.push_back(static_cast<char>(cell));
  } else if (cell == 0xad) {
    out.push_back('-');  // the soft hyphen may take no column on a terminal
  } else if (cell >= 0xa0) {
    // Two UTF-8 bytes hold the cell's eight bits: 0xe9 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 =
    // 0xa9.
    out.push_back(static_cast<char>(0xc0 | (cell >> 6)));
    out.push_back(static_cast<char>(0x80 | (cell & 0x3f)));
  } else {
    out.push_back('?');
  }
}

std::string encodeCells(std::string_view cells) {
  std::string out;
  for (char c : cells) appendCell(static_cast<unsigned char>(c), out);
  return out;
}

void appendCodePoint(std::uint32_t codePoint, std::string& out) {
  if (codePoint < 0x100) {
    appendCell(static_cast<unsigned char>(codePoint), out);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xc0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  } else {
    // Four, six and six bits: 0x2847 becomes 0xe2 0xa1 0x87.
    out += static_cast<char>(0xe0 | ((codePoint >> 12) & 0x0f));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  }
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`; 0
// when there is none.
std::size_t utf8Length(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty; the loop in withVisibleControls
  // sees to that.
  const auto lead = static_cast<unsigned char>(text[0]);
  // 0xc0 and 0xc1 could only start overlong forms, and from 0xf5 on the value would pass U+10FFFF,
  // so neither counts as a lead byte.
  const std::size_t length = lead >= 0xc2 && lead < 0xe0   ? 2
                             : lead >= 0xe0 && lead < 0xf0 ? 3
                             : lead >= 0xf0 && lead < 0xf5 ? 4
                                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return 0;
  }
  return length;
}

void appendCaret(unsigned char control, std::string& out) {
  out += '^';
  // Flipping bit 6 gives the caret letter: 0x1b becomes '[' and 0x7f becomes '?'.
  out += static_cast<char>(control ^ 0x40);
}

}  // namespace

std::string withVisibleControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    const std::size_t length = byte >= 0x80 ? utf8Length(text) : 1;
    // Stays 0 unless a whole two-byte sequence is there, so a 0xc2 cut off at the end is not taken
    // for a C1 control.
    const auto second = length == 2 ? static_cast<unsigned char>(text[1]) : 0;
    if (byte < 0x20 || byte == 0x7f) {
      appendCaret(byte, out);
    } else if (byte == 0xc2 && second >= 0x80 && second < 0xa0) {
      out += "M-";  // a C1 control, U+0080..U+009F
      appendCaret(static_cast<unsigned char>(second - 0x80), out);
    } else if (length == 0 && byte < 0xa0) {
      out += "M-";  // a lone C1 byte, a control on an 8-bit terminal
      appendCaret(static_cast<unsigned char>(byte - 0x80), out);
    } else {
      out.append(text.substr(0, length == 0 ? 1 : length));
    }
    // At least one byte goes each time, so malformed input cannot stall the loop. After a bad lead
    // byte the next byte is judged afresh.
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    // Without a further separator `at` is npos and the rest is taken, so n separators give n + 1
    // parts. The parts are views into the caller's text and must not outlive it.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace platform
