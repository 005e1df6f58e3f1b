// The escape sequences and text encodings that the terminal's text renderer
// and its pixel renderers write, and the small text helpers both read the
// terminal's replies with. Portable: bytes in, bytes out, no I/O.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr unsigned char escapeByte = 0x1b;

// Alternate screen on, line wrap off (so that writing the last column never
// scrolls), attributes reset, screen cleared.
constexpr std::string_view enterFullScreen = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
// Attributes reset, line wrap on, cursor shown, alternate screen left.
constexpr std::string_view leaveFullScreen = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Attributes reset, cursor home, screen cleared.
constexpr std::string_view clearScreen = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view hideCursor = "\x1b[?25l";
constexpr std::string_view showCursor = "\x1b[?25h";
constexpr std::string_view bell = "\a";
constexpr std::string_view reverseVideo = "\x1b[7m";
constexpr std::string_view normalVideo = "\x1b[0m";

// Appends the cursor movement to `row`, `column` (from 1): "ESC [ row ; column H".
void appendMoveTo(int row, int column, std::string& out);

// Appends a screen cell (a Latin-1 code) as UTF-8; control bytes show as '?',
// the soft hyphen as '-' (a terminal may give it no column).
void appendCell(unsigned char cell, std::string& out);
// The text of a screen's row as UTF-8, cell by cell as appendCell.
std::string encodeCells(std::string_view cells);
// Appends a code point of the Basic Multilingual Plane as UTF-8 (cells below
// U+0100 as appendCell, so that a Latin-1 character shows as in text mode).
void appendCodePoint(std::uint32_t codePoint, std::string& out);

// How many unchanged cells a run of changed ones takes in: sending them again
// is cheaper than a cursor movement.
constexpr int changedRunGap = 3;

// Calls draw(first, last) for each run of cells 0..count-1 of a row in which
// `now` differs from `old` (what the terminal shows), first to last, a run
// taking in gaps of up to changedRunGap unchanged cells. `draw` may update
// `old` within its run.
template <class Now, class Old, class Draw>
void forEachChangedRun(const Now& now, const Old& old, int count, Draw draw) {
  int c = 0;
  while (c < count) {
    if (now[c] == old[c]) {
      ++c;
      continue;
    }
    int end = c;
    for (int k = c + 1; k < count && k - end <= changedRunGap + 1; ++k) {
      if (now[k] != old[k]) end = k;
    }
    draw(c, end);
    c = end + 1;
  }
}

// `text` with its control characters in a visible form, for text that came
// from the user and goes to a terminal as it is: C0 controls and DEL in caret
// notation, C1 controls (U+0080..U+009F in UTF-8, or a lone byte 0x80..0x9F)
// behind "M-"; everything else as it is: "a\x1b[2J" -> "a^[[2J",
// "\x7f" -> "^?", "\xc2\x9b" and "\x9b" -> "M-^[", "\xc3\x80" (a letter) stays.
std::string withVisibleControls(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
// ASCII letters only: "Sixel" equals "SIXEL".
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// The parts of `text` between `separator`s: "62;4" -> "62", "4"; "" -> "".
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace platform
