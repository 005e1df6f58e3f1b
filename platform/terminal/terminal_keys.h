// Key decoding for the terminal front end: the bytes a terminal sends for key
// presses become the key codes the programs read.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

namespace platform {

// Ctrl-C (byte 3): the user ends the program. The front end acts on it; the
// programs never see it.
constexpr int keyInterrupt = -1;

// How long the reader waits for the next byte of a sequence that is under way
// before it takes what came as complete; this is what tells a lone Esc from
// the sequences of cursor and function keys.
constexpr std::chrono::milliseconds sequenceTimeout{50};

// Decodes bytes into keys, keeping a sequence that is cut between two reads:
//   ESC alone (then the timeout)            -> keyEsc
//   ESC [ params intermediates final        -> keyExtended (CSI: arrows, Home,
//                                              Ins, Del, PgUp, F5..F12, ...)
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

  State state_ = State::ground;
  bool csiStart_ = false;    // no byte yet after ESC [
  int utf8Needed_ = 0;       // continuation bytes still to come
  unsigned utf8Value_ = 0;
  bool afterCarriageReturn_ = false;
  std::deque<int> keys_;
};

}  // namespace platform
