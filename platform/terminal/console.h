// The keyboard and the screen as the programs see them, over one front end:
// a terminal, a plain stream, or memory (tests).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/raster/screen.h"

namespace platform {

constexpr int keyEnter = 13;
constexpr int keyBackspace = 8;
constexpr int keyEsc = 27;
// What a key that sends no single character (cursor and function keys) delivers.
constexpr int keyExtended = 0;
// The most characters of a typed answer: further ones are ignored as typed,
// and dropped from a scripted line.
constexpr std::size_t longestAnswer = 255;

// One way of reaching the user.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Reads one typed line and leaves its echo on the screen (without the line
  // end); nothing at the end of input.
  virtual std::optional<std::string> readLine(Screen& screen) = 0;
  // Waits for one key, not echoed; nothing at the end of input.
  virtual std::optional<int> readKey(Screen& screen) = 0;
  // Brings the user's view up to date with the screen (before the program ends).
  virtual void present(const Screen& screen) = 0;
};

class Console {
 public:
  Console(Screen& screen, Frontend& frontend) : screen_(screen), frontend_(frontend) {}

  Screen& screen() { return screen_; }
  // A typed line; the answer ends its screen line. The end of input is the
  // failure "Input past end of file".
  std::string readLine();
  // One key; the end of input counts as Esc.
  int readKey();
  // One key for a choice among letters; the end of input is the failure
  // "Input past end of file", since no letter will ever come.
  int readChoiceKey();
  void present() { frontend_.present(screen_); }

 private:
  Screen& screen_;
  Frontend& frontend_;
};

// Shows the failure's message with its note, its hint (if any) on the next
// line, then "Hit any key to return to system", and waits for one key.
void showFailure(Console& console, const Failure& failure);

// Everything a program talks to the user through; picks the terminal front end
// when standard input and output are terminals, the stream front end otherwise.
class Session {
 public:
  virtual ~Session() = default;
  virtual Console& console() = 0;
  // The program's exit status at its end: `status`, or 1 when the screen's
  // transcript could not be written to standard output (a full device, a
  // closed one). That is then said on standard error, with the message of
  // `failure`, which reached no one else.
  int finish(int status, const Failure* failure = nullptr);

 private:
  // False when some of the transcript went nowhere (a terminal's never does).
  virtual bool transcriptWritten() { return true; }
};
std::unique_ptr<Session> openSession(Adapter adapter);

// The exit status of a program that wrote to standard output itself (a batch
// run): `status`, or 1 when not everything reached it (a full device, a
// closed one), which is then said on standard error.
int checkedStandardOutput(int status);

}  // namespace platform
