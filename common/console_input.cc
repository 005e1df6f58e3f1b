// Prompted input, single keys and the file-name dialogue.
#include "common/console_input.h"

#include <charconv>

#include <cmath>

#include "common/number_syntax.h"

namespace common {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's characters, so the text must outlive the result.
std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The number at the start of a line answer, or its rejection.
Answer<long double> parseNumber(std::string_view line) {
  // An empty or blank line counts as the number 0, not as an error. Syntax is judged before size:
  // anything but blanks after the number gives redo, so "12 34" stops at length 2 and is refused
  // for the remaining "34". Only a well-formed number without a double value, such as "1e999",
  // gives overflow.
  line = skipBlanks(line);
  if (line.empty()) return {0.0L, Rejection::none};
  std::size_t length = decimalNumberLength(line);
  if (length == 0 || !skipBlanks(line.substr(length)).empty()) return {std::nullopt, Rejection::redo};
  std::optional<double> value = decimalValue(line.substr(0, length));
  if (!value) return {std::nullopt, Rejection::overflow};
  return {*value, Rejection::none};
}

// An overflow shows two lines, its own message and then the request to start again; a redo shows
// only the second.
void showRejection(platform::Console& console, Rejection rejection) {
  platform::Screen& screen = console.screen();
  if (rejection == Rejection::overflow) {
    screen.put("Overflow");
    screen.endLine();
  }
  screen.put("Redo from start");
  screen.endLine();
}

// Asks until parse yields a value, showing the prompt again after each rejection. There is no
// limit on attempts. An Answer owns its value, so nothing refers to the line once parse has
// returned.
template <class T>
T askUntilAccepted(platform::Console& console, std::string_view prompt,
                   Answer<T> (*parse)(std::string_view)) {
  for (;;) {
    console.screen().put(prompt);
    Answer<T> answer = parse(console.readLine());
    if (answer.value) return *answer.value;
    showRejection(console, answer.rejection);
  }
}

// Changes only the letters a to z and does not depend on the locale.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Answer<std::int16_t> parseInt16Answer(std::string_view line) {
  Answer<long double> number = parseNumber(line);
  if (!number.value) return {std::nullopt, number.rejection};
  // Rounding comes before the range check, so "32767.4" is accepted as 32767 while "32767.5"
  // becomes the even 32768 and overflows. The check must precede the cast, which is undefined for
  // values outside the type.
  long double rounded = std::nearbyint(*number.value);
  if (rounded < -32768 || rounded > 32767) return {std::nullopt, Rejection::overflow};
  return {static_cast<std::int16_t>(rounded), Rejection::none};
}

Answer<double> parseRealAnswer(std::string_view line) {
  Answer<long double> number = parseNumber(line);
  if (!number.value) return {std::nullopt, number.rejection};
  // Narrowing is exact here, since parseNumber got the value from a double.
  return {static_cast<double>(*number.value), Rejection::none};
}

Answer<std::string> parseTextAnswer(std::string_view line) {
  line = skipBlanks(line);
  // A leading quote protects commas and blanks up to the closing quote. Without a closing quote
  // the rest of the line is taken as it stands, trailing blanks included; after one, only blanks
  // may follow.
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    std::size_t close = line.find('"');
    if (close == std::string_view::npos) return {std::string(line), Rejection::none};
    if (!skipBlanks(line.substr(close + 1)).empty()) return {std::nullopt, Rejection::redo};
    return {std::string(line.substr(0, close)), Rejection::none};
  }
  // A comma outside quotes rejects the whole answer instead of cutting it short.
  if (line.find(',') != std::string_view::npos) return {std::nullopt, Rejection::redo};
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return {std::string(line), Rejection::none};
}

// The header only declares the template, so these three specializations are the only types a
// caller can link against.
template <>
std::int16_t promptedInput<std::int16_t>(platform::Console& console, std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseInt16Answer);
}

template <>
double promptedInput<double>(platform::Console& console, std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseRealAnswer);
}

template <>
std::string promptedInput<std::string>(platform::Console& console, std::string_view prompt) {
  return askUntilAccepted(console, prompt, &parseTextAnswer);
}

void showFilledInAnswer(platform::Console& console, std::string_view prompt, std::string_view answer) {
  console.screen().put(prompt);
  console.screen().put(answer);
  console.screen().endLine();
}

std::string typedText(double value) {
  char text[32];
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminating zero; its end pointer sets the length.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string waitKey(platform::Console& console) {
  return std::string(1, static_cast<char>(console.readKey()));
}

char chooseKey(platform::Console& console, std::string_view allowedLetters) {
  std::string allowed;
  // Both sides are put in upper case, so callers may pass the letters in either case. An empty set
  // would make the loop below endless.
  for (char c : allowedLetters) allowed.push_back(upper(c));
  for (;;) {
    char key = upper(static_cast<char>(console.readChoiceKey()));
    std::size_t at = allowed.find(key);
    if (key != '\0' && at != std::string::npos) return allowed[at];
  }
}

std::string askDataFileName(platform::Console& console) {
  std::string d = promptedInput<std::string>(console, "Enter the drive letter for your data ");
  std::string r = promptedInput<std::string>(console, "Enter the directory name ");
  std::string f = promptedInput<std::string>(console, "Enter the file name ");
  // Only the first character of the drive answer is kept, so "d:" and "c:\" both work. An empty
  // answer leaves the name starting with the colon.
  std::string name(d, 0, d.empty() ? 0 : 1);
  name.append(":\\");
  name.append(r.empty() ? std::string_view(".") : std::string_view(r));
  name.append("\\");
  name.append(f);
  return name;
}

}  // namespace common
