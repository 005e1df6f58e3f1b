// The Windows console as the terminal device uses it: the modes it sets, the
// input records it turns into typed bytes, what it does on a control event,
// and the size it reports. Pure functions of console data, so that they are
// tested without a console.
#pragma once

#include <windows.h>

#include <string>

#include "platform/terminal/terminal_renderer.h"

namespace platform {

struct ConsoleModes {
  DWORD input;
  DWORD output;
};

// The modes of the taken console, from the ones it had: input as virtual
// terminal sequences, byte by byte (no line editing, no echo, no mouse),
// resizes reported, Ctrl-C left to the control handler; output with virtual
// terminal processing and no CR added to LF.
ConsoleModes rawConsoleModes(ConsoleModes saved);

// Typed bytes (UTF-8) out of console input records, and whether the window
// was resized among them. Only key presses count, each repeated as often as
// it says; a character in two UTF-16 halves waits in `highSurrogate` for its
// second half. A key without a character (as Wine's console hands on Esc, the
// cursor and the function keys: their virtual-key codes alone) gives what a
// terminal sends for it:
//   VK_ESCAPE                  -> ESC
//   VK_UP, VK_F1, VK_DELETE    -> ESC [ A, ESC O P, ESC [ 3 ~ (as Windows' console
//                                 sends them with virtual terminal input)
//   VK_PAUSE, VK_F13, VK_APPS  -> NUL (a key, but none that the programs tell apart)
//   Shift, Ctrl, Alt, Windows, the lock keys, dead keys, media keys -> nothing
struct ConsoleInput {
  std::string bytes;
  bool resized = false;
};
ConsoleInput consoleInput(const INPUT_RECORD* records, DWORD count, wchar_t& highSurrogate);

// What a console control event does: Ctrl-C and Ctrl-Break end the program
// (at once, or at the next wait for keys while interrupts are deferred);
// closing the window, logging off and shutting down give the console back
// and leave the end to Windows.
enum class ControlAction { deferInterrupt, endInterrupted, giveBackAndPassOn, passOn };
ControlAction controlAction(DWORD event, bool deferring);

// The size of the console's visible window in cells, and in pixels where the
// font's cell size is known (0 x 0 when not).
TerminalSize consoleSize(const CONSOLE_SCREEN_BUFFER_INFO& info, COORD fontCell);

}  // namespace platform
