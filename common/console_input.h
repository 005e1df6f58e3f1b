// Prompted input, single keys and the file-name dialogue of the programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/console.h"

namespace common {

// Shows the prompt exactly as given (nothing added), reads one line and
// returns one value of type T: std::int16_t, double or std::string. A rejected
// answer shows "Redo from start" (after "Overflow" for a number out of range)
// and asks again.
template <class T>
T promptedInput(platform::Console& console, std::string_view prompt);

// An accepted answer, the line typed for it, and whether a line was rejected
// before it.
template <class T>
struct TypedAnswer {
  T value;
  std::string line;
  bool rejectedBefore = false;
};

// As promptedInput, with the line typed and whether it took more than one.
template <class T>
TypedAnswer<T> promptedAnswer(platform::Console& console, std::string_view prompt);

// Where a question of a fixed layout of text rows begins, taken at the cursor
// before the question is shown; the rows below it are blank. Rejected answers
// push what follows down the screen (the rejected line, "Redo from start", the
// question again); once an answer is accepted, `settle` puts the screen back as
// if it had been typed at once: `question` and `typed` on the row where the
// question began, the rows below blank, the cursor at the start of the next
// row, rows a scroll moved as they were. A transcript of the screen keeps every
// line as it was shown. The text window must be the same as when it was taken.
class AnswerPlace {
 public:
  explicit AnswerPlace(platform::Screen& screen);
  void settle(std::string_view question, std::string_view typed);

 private:
  platform::Screen& screen_;
  int row_, column_;                 // where the question begins
  std::vector<std::string> rows_;    // the window's rows down to the question's, as they were
};

// The outcome of reading one answer: a value, or the rejection's messages.
enum class Rejection { none, redo, overflow };
template <class T>
struct Answer {
  std::optional<T> value;
  Rejection rejection = Rejection::none;
};
// "  7 " -> 7; "" -> 0; "2.5" -> 2; "40000" -> overflow; "12abc" -> redo.
Answer<std::int16_t> parseInt16Answer(std::string_view line);
// "1e3" -> 1000; "12,5" -> redo; "1e999" -> overflow.
Answer<double> parseRealAnswer(std::string_view line);
// "  a b  " -> "a b"; "\"a,b\"" -> "a,b"; "a,b" -> redo.
Answer<std::string> parseTextAnswer(std::string_view line);

// An answer known beforehand, shown after its prompt as if typed (the answer
// ends its screen line, as a typed one does).
void showFilledInAnswer(platform::Console& console, std::string_view prompt, std::string_view answer);

// The text a user would type for `value`: the shortest that reads back as
// exactly that number. 7.51 -> "7.51"; 1.0 / 3 -> "0.3333333333333333".
std::string typedText(double value);

// One key, not shown, as a one-character text.
std::string waitKey(platform::Console& console);

// Waits for a key whose letter is among `allowedLetters` (either case) and
// returns it in upper case; other keys are ignored without a sign.
char chooseKey(platform::Console& console, std::string_view allowedLetters);

// The three prompts for drive, directory and file name: "c", "tests",
// "oven1.dat" -> "c:\tests\oven1.dat"; "A", "", "X.DAT" -> "A:\.\X.DAT".
// They take three rows of the screen, whatever answers were rejected on the way.
std::string askDataFileName(platform::Console& console);

}  // namespace common
