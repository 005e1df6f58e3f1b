// The console data of the Windows terminal device: modes, input records,
// control events and the size, without a console.
#include "platform/terminal/console_data_windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Checks the console translations with hand-built records and structures, so no console has to be
// open. Most tests walk a table of cases and name the current one with SCOPED_TRACE, so that a
// failed expectation tells which row it came from. The small builders make zeroed input records
// and fill in just the fields a case needs. The pending UTF-16 half is a local variable of each
// test that reads keys, which lets one test keep it across two calls while the table starts every
// case without one.
TEST(WindowsConsole, RawModesFromTheSavedOnes) {
  // Quick edit and the extended flags are included because rawConsoleModes does not touch them:
  // they have to come out again in the expected modes, while line input, echo and mouse input
  // disappear.
  const DWORD cooked = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                       ENABLE_MOUSE_INPUT | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
  const struct {
    const char* name;
    ConsoleModes saved;
    ConsoleModes raw;
  } cases[] = {
      {"a cooked console",
       {cooked, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT},
       {ENABLE_PROCESSED_INPUT | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS |
            ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT,
        ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
            DISABLE_NEWLINE_AUTO_RETURN}},
      {"Ctrl-C switched off before: the handler gets it again",
       {ENABLE_LINE_INPUT, 0},
       {ENABLE_PROCESSED_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT,
        ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConsoleModes raw = rawConsoleModes(c.saved);
    EXPECT_EQ(c.raw.input, raw.input);
    EXPECT_EQ(c.raw.output, raw.output);
  }
}

// The virtual-key code stays 0, so key(0) is a press with neither a character nor a known key, and
// consoleInput gives no bytes for it.
INPUT_RECORD key(wchar_t c, bool down = true, WORD repeat = 1) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = down;
  r.Event.KeyEvent.wRepeatCount = repeat;
  r.Event.KeyEvent.uChar.UnicodeChar = c;
  return r;
}

// A key that comes without a character, by its virtual-key code alone.
INPUT_RECORD bareKey(WORD virtualKey, bool down = true, WORD repeat = 1) {
  // A character of 0 is what sends consoleInput to the virtual-key table.
  INPUT_RECORD r = key(0, down, repeat);
  r.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  return r;
}

// The event type is enough, since consoleInput does not read the new size from the record; it just
// sets the resized flag.
INPUT_RECORD resize() {
  INPUT_RECORD r{};
  r.EventType = WINDOW_BUFFER_SIZE_EVENT;
  return r;
}

// Neither a key nor a resize, so it must leave both the bytes and the flag unchanged.
INPUT_RECORD focus() {
  INPUT_RECORD r{};
  r.EventType = FOCUS_EVENT;
  return r;
}

TEST(WindowsConsole, KeyPressesBecomeUtf8Bytes) {
  // Expected bytes that contain NUL are built with std::string(3, '\0'), because a string made
  // from a plain literal would end at the first NUL. The euro sign, U+20AC, covers the three-byte
  // form (E2 82 AC), and the pair D83D DE00 the four-byte one.
  const struct {
    const char* name;
    std::vector<INPUT_RECORD> records;
    std::string bytes;
    bool resized;
  } cases[] = {
      {"letters, releases ignored", {key(L'c'), key(L'c', false), key(L'\r')}, "c\r", false},
      {"a cursor key as its sequence", {key(0x1b), key(L'['), key(L'A')}, "\x1b[A", false},
      {"Ctrl-C read as a key", {key(3)}, "\x03", false},
      {"a repeated key", {key(L'x', true, 3)}, "xxx", false},
      {"Latin-1 and euro", {key(0xe9), key(0x20ac)}, "\xc3\xa9\xe2\x82\xac", false},
      {"two UTF-16 halves", {key(0xd83d), key(0xde00)}, "\xf0\x9f\x98\x80", false},
      {"a lone second half", {key(0xde00), key(L'a')}, "a", false},
      {"Shift alone, focus", {key(0), focus()}, "", false},
      {"a resize among keys", {key(L'1'), resize(), key(L'2')}, "12", true},
      {"Esc without a character", {bareKey(VK_ESCAPE), bareKey(VK_ESCAPE, false)}, "\x1b", false},
      {"cursor keys without a character",
       {bareKey(VK_UP), bareKey(VK_DOWN), bareKey(VK_RIGHT), bareKey(VK_LEFT), bareKey(VK_HOME),
        bareKey(VK_END)},
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F", false},
      {"editing keys without a character",
       {bareKey(VK_INSERT), bareKey(VK_DELETE), bareKey(VK_PRIOR), bareKey(VK_NEXT)},
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", false},
      {"function keys without a character",
       {bareKey(VK_F1), bareKey(VK_F4), bareKey(VK_F5), bareKey(VK_F10), bareKey(VK_F12)},
       "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~", false},
      {"a held cursor key", {bareKey(VK_RIGHT, true, 2)}, "\x1b[C\x1b[C", false},
      {"Pause, F13 and F24: keys the programs do not tell apart",
       {bareKey(VK_PAUSE), bareKey(VK_F13), bareKey(VK_F24)}, std::string(3, '\0'), false},
      {"keys that type nothing",
       {bareKey(VK_SHIFT), bareKey(VK_CONTROL), bareKey(VK_MENU), bareKey(VK_LWIN),
        bareKey(VK_CAPITAL), bareKey(VK_NUMLOCK), bareKey(VK_SCROLL), bareKey(VK_OEM_1),
        bareKey(VK_VOLUME_UP)},
       "", false},
      {"Esc with its character, as Windows' console hands it on", {key(0x1b)}, "\x1b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at 0 for each case, so that a half left over from one case cannot join the first key
    // of the next.
    wchar_t high = 0;
    const ConsoleInput input = consoleInput(c.records.data(), static_cast<DWORD>(c.records.size()), high);
    EXPECT_EQ(c.bytes, input.bytes);
    EXPECT_EQ(c.resized, input.resized);
  }
}

// The halves come in two separate calls that share `high`. The first call returns no bytes and
// stores D83D; the second joins it with DE00 to U+1F600 and must reset `high` to 0, or a later
// lone second half would be joined to it as well.
TEST(WindowsConsole, AHalfCharacterWaitsForTheNextRead) {
  wchar_t high = 0;
  const INPUT_RECORD first = key(0xd83d), second = key(0xde00);
  EXPECT_EQ("", consoleInput(&first, 1, high).bytes);
  EXPECT_EQ("\xf0\x9f\x98\x80", consoleInput(&second, 1, high).bytes);
  EXPECT_EQ(0, high);
}

// Deferring changes the outcome for Ctrl-C and Ctrl-Break alone: closing the window gives the same
// action with either value. Event 42 matches no case label and checks the default, passOn.
TEST(WindowsConsole, ControlEvents) {
  const struct {
    DWORD event;
    bool deferring;
    ControlAction action;
  } cases[] = {
      {CTRL_C_EVENT, false, ControlAction::endInterrupted},
      {CTRL_C_EVENT, true, ControlAction::deferInterrupt},
      {CTRL_BREAK_EVENT, false, ControlAction::endInterrupted},
      {CTRL_BREAK_EVENT, true, ControlAction::deferInterrupt},
      {CTRL_CLOSE_EVENT, false, ControlAction::giveBackAndPassOn},
      {CTRL_CLOSE_EVENT, true, ControlAction::giveBackAndPassOn},
      {CTRL_LOGOFF_EVENT, false, ControlAction::giveBackAndPassOn},
      {CTRL_SHUTDOWN_EVENT, true, ControlAction::giveBackAndPassOn},
      {42, false, ControlAction::passOn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(c.action, controlAction(c.event, c.deferring));
  }
}

// The scrolled case shows that the size comes from the difference of the window's edges and not
// from their position: rows 275 to 304 are 30 rows, and at 20 pixels each 600 pixels. With edges
// of -1 the sums come to 0 columns and 0 rows, so the whole size is 0 even though the cell size is
// known.
TEST(WindowsConsole, SizeOfTheVisibleWindow) {
  const struct {
    const char* name;
    SMALL_RECT window;
    COORD cell;
    TerminalSize size;
  } cases[] = {
      {"80 x 25 of 8 x 16 cells", {0, 0, 79, 24}, {8, 16}, {80, 25, 640, 400}},
      {"scrolled down a long buffer", {0, 275, 119, 304}, {10, 20}, {120, 30, 1200, 600}},
      {"cell size unknown", {0, 0, 79, 29}, {0, 0}, {80, 30, 0, 0}},
      {"no window", {0, 0, -1, -1}, {8, 16}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The other fields can stay zero, as consoleSize reads srWindow alone.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    info.srWindow = c.window;
    const TerminalSize size = consoleSize(info, c.cell);
    EXPECT_EQ(c.size.columns, size.columns);
    EXPECT_EQ(c.size.rows, size.rows);
    EXPECT_EQ(c.size.pixelWidth, size.pixelWidth);
    EXPECT_EQ(c.size.pixelHeight, size.pixelHeight);
  }
}

}  // namespace
}  // namespace platform
