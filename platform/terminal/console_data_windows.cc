// The console data the Windows terminal device works with.
#include "platform/terminal/console_data_windows.h"

#include <algorithm>
#include <string_view>

namespace platform {

// Translates Windows console structures into what the terminal code works with: mode flags, typed
// bytes, an action for a control event, and a window size. Results depend on the arguments alone.
// The one state carried between calls is the caller's highSurrogate, which consoleInput both reads
// and writes, so successive reads must be given the same variable. Key records with a character
// are encoded by appendUtf8, those without one are looked up by keyWithoutCharacter.
ConsoleModes rawConsoleModes(ConsoleModes saved) {
  DWORD input = saved.input;
  input &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT);
  // Processed input is set even if the saved modes lacked it: without it Ctrl-C would arrive as
  // byte 3 and raise no control event.
  input |= ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT;
  DWORD output = saved.output;
  output |= ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
  return {input, output};
}

namespace {

// "é" (U+00E9) -> C3 A9
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // U+1F600 gives F0 9F 98 80.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// What a terminal sends for the key `virtualKey` that came without a
// character; empty for a key that types nothing.
std::string_view keyWithoutCharacter(WORD virtualKey) {
  switch (virtualKey) {
    case VK_ESCAPE: return "\x1b";
    case VK_RETURN: return "\r";
    case VK_TAB: return "\t";
    case VK_BACK: return "\x7f";
    case VK_UP: return "\x1b[A";
    case VK_DOWN: return "\x1b[B";
    case VK_RIGHT: return "\x1b[C";
    case VK_LEFT: return "\x1b[D";
    case VK_HOME: return "\x1b[H";
    case VK_END: return "\x1b[F";
    case VK_INSERT: return "\x1b[2~";
    case VK_DELETE: return "\x1b[3~";
    case VK_PRIOR: return "\x1b[5~";
    case VK_NEXT: return "\x1b[6~";
    case VK_F1: return "\x1bOP";
    case VK_F2: return "\x1bOQ";
    case VK_F3: return "\x1bOR";
    case VK_F4: return "\x1bOS";
    case VK_F5: return "\x1b[15~";
    case VK_F6: return "\x1b[17~";
    case VK_F7: return "\x1b[18~";
    case VK_F8: return "\x1b[19~";
    case VK_F9: return "\x1b[20~";
    case VK_F10: return "\x1b[21~";
    case VK_F11: return "\x1b[23~";
    case VK_F12: return "\x1b[24~";
    // The length is given because a view made from the literal alone would stop at the NUL and be
    // empty, the result for keys that type nothing.
    case VK_CLEAR:
    case VK_PAUSE:
    case VK_APPS: return std::string_view("\0", 1);
    default:
      if (virtualKey >= VK_F13 && virtualKey <= VK_F24) return std::string_view("\0", 1);
      return {};
  }
}

}  // namespace

ConsoleInput consoleInput(const INPUT_RECORD* records, DWORD count, wchar_t& highSurrogate) {
  ConsoleInput input;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) input.resized = true;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const wchar_t unit = record.Event.KeyEvent.uChar.UnicodeChar;
    // A repeat count of 0 still counts as one press.
    const WORD repeat = std::max<WORD>(1, record.Event.KeyEvent.wRepeatCount);
    // This branch leaves highSurrogate alone, so a bare Shift press between two halves does not
    // break the pair.
    if (unit == 0) {
      const std::string_view sent = keyWithoutCharacter(record.Event.KeyEvent.wVirtualKeyCode);
      for (WORD n = 0; n < repeat; ++n) input.bytes += sent;
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate = unit;
      continue;
    }
    char32_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // A second half with no first half waiting is dropped.
      if (highSurrogate == 0) continue;
      // D83D then DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((static_cast<char32_t>(highSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Ordinary characters get here too, so a first half that is not followed by its second is
    // forgotten and cannot join a later one.
    highSurrogate = 0;
    for (WORD n = 0; n < repeat; ++n) appendUtf8(c, input.bytes);
  }
  return input;
}

ControlAction controlAction(DWORD event, bool deferring) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return deferring ? ControlAction::deferInterrupt : ControlAction::endInterrupted;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return ControlAction::giveBackAndPassOn;
    default: return ControlAction::passOn;
  }
}

TerminalSize consoleSize(const CONSOLE_SCREEN_BUFFER_INFO& info, COORD fontCell) {
  // Both edges of srWindow belong to the window, hence the + 1: 0 to 79 is 80 columns.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns <= 0 || rows <= 0) return {};
  const bool cellKnown = fontCell.X > 0 && fontCell.Y > 0;
  return {columns, rows, cellKnown ? columns * fontCell.X : 0, cellKnown ? rows * fontCell.Y : 0};
}

}  // namespace platform
