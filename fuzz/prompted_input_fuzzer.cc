// Arbitrary lines as answers: each line parsed as an int16, a double and a
// text answer, with the relations between the three checked; then the whole
// input as the script of a console that asks for all three kinds in turn.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console_input.h"
#include "fuzz/fuzz_support.h"
#include "platform/terminal/stream_frontend.h"

namespace {

using common::Rejection;

template <class T>
void requireWellFormed(const common::Answer<T>& answer) {
  fuzzing::require(answer.value.has_value() == (answer.rejection == Rejection::none),
                   "an answer is a value or a rejection, never both or neither");
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An int16 answer is a real answer rounded: accepted only when the real one
// is, to the nearest integer, and refused for the same reason when the real
// one is refused.
void checkLine(std::string_view line) {
  const auto int16 = common::parseInt16Answer(line);
  const auto real = common::parseRealAnswer(line);
  const auto text = common::parseTextAnswer(line);
  requireWellFormed(int16);
  requireWellFormed(real);
  requireWellFormed(text);
  if (real.value) {
    fuzzing::require(std::isfinite(*real.value), "an accepted real is finite");
    const double rounded = std::nearbyint(*real.value);
    if (rounded >= -32768 && rounded <= 32767) {
      fuzzing::require(int16.value && *int16.value == rounded, "int16 is the rounded real");
    } else {
      fuzzing::require(int16.rejection == Rejection::overflow, "int16 beyond range overflows");
    }
  } else {
    fuzzing::require(int16.rejection == real.rejection, "int16 refused like the real");
  }
  if (text.value && line.find('"') == std::string_view::npos) {
    const std::string& t = *text.value;
    fuzzing::require(t.empty() || (!isBlank(t.front()) && !isBlank(t.back())),
                     "an unquoted text answer has no blanks around it");
    fuzzing::require(t.find(',') == std::string::npos, "an unquoted text answer has no comma");
  }
}

// Asks int16, double and text by turns until the script runs out. Every
// question takes at least one line, so this ends.
void askThroughConsole(std::string_view script) {
  platform::MemoryConsole memory{std::string(script)};
  try {
    for (;;) {
      common::promptedInput<std::int16_t>(memory.console(), "Number of temperatures ");
      common::promptedInput<double>(memory.console(), "Temperature ");
      common::promptedInput<std::string>(memory.console(), "Enter the file name ");
    }
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    fuzzing::require(failure.message == "Input past end of file",
                     "prompted input ends only at the end of the script");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    checkLine(bytes.substr(start, end - start));
    start = end + 1;
  }
  askThroughConsole(bytes);
  return 0;
}
