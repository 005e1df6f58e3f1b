// Prompted input, single keys and the file-name dialogue.
#include "common/console_input.h"

#include <charconv>

#include <cmath>

#include "common/number_syntax.h"

namespace common {

namespace {

// Typed lines become values in two steps: a parser turns one line into a value or a rejection, and
// a loop shows the prompt, reads, parses and repeats until a value comes. The parsers share one
// signature, so the loop takes whichever fits the wanted type by pointer. The file-name dialogue
// wraps that loop: it notes the screen before each question and, if a line was rejected, rewrites
// the rows afterwards with the transcript's listener detached. Key input goes past the parsers and
// works on single characters.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The number at the start of a line answer, or its rejection.
Answer<long double> parseNumber(std::string_view line) {
  line = skipBlanks(line);
  // Caught before the length test below, which would otherwise turn an empty answer into a redo
  // instead of 0.
  if (line.empty()) return {0.0L, Rejection::none};
  std::size_t length = decimalNumberLength(line);
  // Only blanks may follow the number: "12 " leaves nothing and passes, "12 34" leaves "34" and is
  // refused. The form is judged before the size, so "1e999x" is a redo and not an overflow.
  if (length == 0 || !skipBlanks(line.substr(length)).empty()) return {std::nullopt, Rejection::redo};
  std::optional<double> value = decimalValue(line.substr(0, length));
  if (!value) return {std::nullopt, Rejection::overflow};
  return {*value, Rejection::none};
}

void showRejection(platform::Console& console, Rejection rejection) {
  platform::Screen& screen = console.screen();
  if (rejection == Rejection::overflow) {
    screen.put("Overflow");
    screen.endLine();
  }
  screen.put("Redo from start");
  screen.endLine();
}

template <class T>
TypedAnswer<T> askUntilAccepted(platform::Console& console, std::string_view prompt,
                                Answer<T> (*parse)(std::string_view)) {
  // The loop's step sets the flag, so it is false on the first pass alone: "abc" then "7" returns
  // true.
  for (bool rejected = false;; rejected = true) {
    console.screen().put(prompt);
    std::string line = console.readLine();
    Answer<T> answer = parse(line);
    // A text answer owns its characters and is no view into the line, so the line can be moved out
    // in the same return.
    if (answer.value) return {*answer.value, std::move(line), rejected};
    showRejection(console, answer.rejection);
  }
}

// Screen changes a transcript must not repeat: it holds every line already.
class Unrecorded {
 public:
  explicit Unrecorded(platform::Screen& screen) : screen_(screen), listener_(screen.listener()) {
    // The member initializers have already saved the listener; it must be read before this line
    // clears it.
    screen_.setListener(nullptr);
  }
  // Being a destructor, this restores the listener on every way out of the scope, an exception
  // included.
  ~Unrecorded() { screen_.setListener(listener_); }
  Unrecorded(const Unrecorded&) = delete;
  Unrecorded& operator=(const Unrecorded&) = delete;

 private:
  platform::Screen& screen_;
  platform::ScreenListener* listener_;
};

std::string withoutTrailingBlanks(std::string row) {
  // For a row of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Answer<std::int16_t> parseInt16Answer(std::string_view line) {
  Answer<long double> number = parseNumber(line);
  if (!number.value) return {std::nullopt, number.rejection};
  // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  long double rounded = std::nearbyint(*number.value);
  // The range is tested after rounding, and before the cast, which needs a value that fits:
  // 32767.4 becomes 32767 and is taken, 32767.5 becomes 32768 and overflows.
  if (rounded < -32768 || rounded > 32767) return {std::nullopt, Rejection::overflow};
  return {static_cast<std::int16_t>(rounded), Rejection::none};
}

Answer<double> parseRealAnswer(std::string_view line) {
  Answer<long double> number = parseNumber(line);
  if (!number.value) return {std::nullopt, number.rejection};
  // The number was read as a double before parseNumber widened it, so narrowing it again loses
  // nothing.
  return {static_cast<double>(*number.value), Rejection::none};
}

Answer<std::string> parseTextAnswer(std::string_view line) {
  line = skipBlanks(line);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    std::size_t close = line.find('"');
    // Without a closing quote the rest of the line is the answer, its trailing blanks included.
    if (close == std::string_view::npos) return {std::string(line), Rejection::none};
    if (!skipBlanks(line.substr(close + 1)).empty()) return {std::nullopt, Rejection::redo};
    return {std::string(line.substr(0, close)), Rejection::none};
  }
  // A comma is refused only here, after the quoted form has returned, so a name with a comma must
  // be typed in quotes.
  if (line.find(',') != std::string_view::npos) return {std::nullopt, Rejection::redo};
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return {std::string(line), Rejection::none};
}

// The header only declares the template, so a further answer type needs its own specialization
// here, with a parser to match.
template <>
TypedAnswer<std::int16_t> promptedAnswer<std::int16_t>(platform::Console& console,
                                                       std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseInt16Answer);
}

template <>
TypedAnswer<double> promptedAnswer<double>(platform::Console& console, std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseRealAnswer);
}

template <>
TypedAnswer<std::string> promptedAnswer<std::string>(platform::Console& console,
                                                     std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseTextAnswer);
}

template <>
std::int16_t promptedInput<std::int16_t>(platform::Console& console, std::string_view prompt) {
  return promptedAnswer<std::int16_t>(console, prompt).value;
}

template <>
double promptedInput<double>(platform::Console& console, std::string_view prompt) {
  return promptedAnswer<double>(console, prompt).value;
}

template <>
std::string promptedInput<std::string>(platform::Console& console, std::string_view prompt) {
  return promptedAnswer<std::string>(console, prompt).value;
}

AnswerPlace::AnswerPlace(platform::Screen& screen)
    : screen_(screen), row_(screen.row()), column_(screen.column()) {
  // The question's own row is copied too, as the last element; settle takes the text in front of
  // the prompt from it.
  for (int r = screen.windowTop(); r <= row_; ++r) rows_.push_back(screen.rowText(r));
}

// The rows from the question's down are blanked; those above only when a
// scroll moved them, and then written back.
void AnswerPlace::settle(std::string_view question, std::string_view typed) {
  const int top = screen_.windowTop(), bottom = screen_.windowBottom();
  if (row_ < top || row_ > bottom) return;  // the last row, outside the window, holds no layout
  Unrecorded quietly(screen_);
  bool scrolled = false;
  // Answers are written from the question's row down, so a row above it differs only after a
  // scroll. The index r - top fits the copies only while the window's top is unchanged.
  for (int r = top; r < row_; ++r) scrolled = scrolled || screen_.rowText(r) != rows_[r - top];
  // The window is narrowed for the clearing so that unmoved rows above the question survive, then
  // set back to its full height.
  screen_.setTextWindow(scrolled ? top : row_, bottom);
  screen_.clearTextWindow();
  screen_.setTextWindow(top, bottom);
  if (scrolled) {
    for (int r = top; r < row_; ++r) {
      screen_.locate(r, 1);
      screen_.put(withoutTrailingBlanks(rows_[r - top]));
    }
  }
  screen_.locate(row_, 1);
  // Columns count from 1: a question begun at column 7 keeps the 6 characters before it, such as
  // "Label ".
  screen_.put(rows_.back().substr(0, column_ - 1));
  screen_.put(question);
  screen_.put(typed);
  screen_.endLine();
}

void showFilledInAnswer(platform::Console& console, std::string_view prompt, std::string_view answer) {
  console.screen().put(prompt);
  console.screen().put(answer);
  console.screen().endLine();
}

std::string typedText(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room and its error code is not looked at.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string waitKey(platform::Console& console) {
  return std::string(1, static_cast<char>(console.readKey()));
}

char chooseKey(platform::Console& console, std::string_view allowedLetters) {
  std::string allowed;
  for (char c : allowedLetters) allowed.push_back(upper(c));
  for (;;) {
    char key = upper(static_cast<char>(console.readChoiceKey()));
    std::size_t at = allowed.find(key);
    // The list was put in upper case as well, so "yn" and "YN" accept the same keys. An empty list
    // matches no key, and the loop would not end.
    if (key != '\0' && at != std::string::npos) return allowed[at];
  }
}

namespace {

// One of the file-name prompts, which keep to their rows.
std::string askText(platform::Console& console, std::string_view prompt) {
  AnswerPlace place(console.screen());
  TypedAnswer<std::string> answer = promptedAnswer<std::string>(console, prompt);
  // An answer accepted at once already stands as wanted. The typed line is passed, not the value,
  // so quotes and blanks show as they were typed.
  if (answer.rejectedBefore) place.settle(prompt, answer.line);
  return answer.value;
}

}  // namespace

std::string askDataFileName(platform::Console& console) {
  std::string d = askText(console, "Enter the drive letter for your data ");
  std::string r = askText(console, "Enter the directory name ");
  std::string f = askText(console, "Enter the file name ");
  // Only the first character counts, so "d:" and "d:\" both give "d".
  std::string name(d, 0, d.empty() ? 0 : 1);
  name.append(":\\");
  name.append(r.empty() ? std::string_view(".") : std::string_view(r));
  name.append("\\");
  name.append(f);
  return name;
}

}  // namespace common
