// Key decoding for the terminal front end: the bytes a terminal sends for key
// presses become the key codes the programs read.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Ctrl-C (byte 3): the user ends the program. The front end acts on it; the
// programs never see it.
constexpr int keyInterrupt = -1;

// The keys that scroll a screen taller than the terminal while a key is
// awaited (TerminalRenderer::scroll). The front end acts on them where there
// is something to scroll, and hands them out as keyExtended otherwise.
constexpr int keyUp = -2;
constexpr int keyDown = -3;
constexpr int keyPageUp = -4;
constexpr int keyPageDown = -5;
constexpr int keyHome = -6;
constexpr int keyEnd = -7;
constexpr bool scrollsTheView(int key) { return key >= keyEnd && key <= keyUp; }

// How long the reader waits for the next byte of a sequence that is under way
// before it takes what came as complete; this is what tells a lone Esc from
// the sequences of cursor and function keys.
constexpr std::chrono::milliseconds sequenceTimeout{50};

// Decodes bytes into keys, keeping a sequence that is cut between two reads:
//   ESC alone (then the timeout)            -> keyEsc
//   ESC [ A, ESC O A / ESC [ B, ESC O B     -> keyUp / keyDown
//   ESC [ 5 ~ / ESC [ 6 ~                   -> keyPageUp / keyPageDown
//   ESC [ H, ESC O H, ESC [ 1 ~, ESC [ 7 ~  -> keyHome
//   ESC [ F, ESC O F, ESC [ 4 ~, ESC [ 8 ~  -> keyEnd
//   ESC [ params intermediates final        -> keyExtended (CSI: the other
//                                              cursor keys, Ins, Del, F5..F12,
//                                              and all of them with Shift,
//                                              Ctrl or Alt: ESC [ 1 ; 5 A)
//   ESC [ [ letter                          -> keyExtended (Linux console F1..F5)
//   ESC O params final                      -> keyExtended (SS3: F1..F4, keypad)
//   ESC followed by anything else           -> keyEsc, then that byte afresh
//                                              (so Alt+x gives Esc, then x)
//   CR, and LF unless it follows a CR       -> keyEnter
//   DEL (0x7f) and BS (0x08)                -> keyBackspace
//   ETX (0x03, Ctrl-C)                      -> keyInterrupt
//   NUL (Ctrl-Space)                        -> keyExtended
//   UTF-8 U+00A0..U+00FF                    -> that code (the screen's cells
//                                              hold Latin-1)
//   other UTF-8 characters, broken UTF-8    -> keyExtended
//   any other byte below 0x80               -> its own code
// A sequence cut short by a byte that cannot continue it counts as one
// extended key, and the byte is decoded afresh; the timeout also ends a
// sequence under way as one extended key. None of a sequence's bytes ever
// come out as keys of their own.
class KeyDecoder {
 public:
  void feed(unsigned char byte);
  void feed(std::string_view bytes);
  // No byte came within sequenceTimeout while pending(): completes what is
  // under way.
  void timeout();
  // True while the bytes seen may go on into a longer sequence.
  bool pending() const { return state_ != State::ground; }
  // The next decoded key, in the order typed.
  std::optional<int> next();
  // Forgets everything decoded and under way.
  void reset();

 private:
  enum class State { ground, escape, csi, csiBracket, ss3, utf8 };

  void ground(unsigned char byte);
  void emit(int key);
  // The key a complete CSI or SS3 sequence stands for.
  int sequenceKey(unsigned char final) const;

  State state_ = State::ground;
  bool csiStart_ = false;    // no byte yet after ESC [
  std::string params_;       // the parameter and intermediate bytes so far (a few)
  bool ss3_ = false;         // the sequence began ESC O
  int utf8Needed_ = 0;       // continuation bytes still to come
  unsigned utf8Value_ = 0;
  bool afterCarriageReturn_ = false;
  std::deque<int> keys_;
};

}  // namespace platform
