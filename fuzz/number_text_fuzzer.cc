// The number text forms on arbitrary templates and values. The input is split
// into a template text and a few numbers of each kind; besides running the
// formatting, the checks below hold for every value:
// - the plain form is a sign position, the digits and one blank, and reads
//   back through number input as the value rounded to 15 (double), 7 (single)
//   or all (int16) significant digits;
// - a field that the value fits takes exactly the field's width and reads back
//   as the value to within half its last decimal place.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/console_input.h"
#include "common/number_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/raster/screen.h"

namespace {

using common::Number;
using common::NumberKind;

void checkPlainForm(Number number) {
  const std::string text = common::plainForm(number);
  fuzzing::require(text.size() >= 3 && text.size() <= 24, "plain form length");
  fuzzing::require((text.front() == ' ' || text.front() == '-') && text.back() == ' ',
                   "plain form has a sign position and a trailing blank");
  fuzzing::require(text.find(' ', 1) == text.size() - 1, "plain form holds no inner blank");
  if (number.kind == NumberKind::int16) {
    const auto back = common::parseInt16Answer(text);
    fuzzing::require(back.value && *back.value == number.value, "int16 plain form reads back");
    return;
  }
  const double value = number.kind == NumberKind::single
                           ? static_cast<double>(static_cast<float>(number.value))
                           : number.value;
  const double expected = fuzzing::keptTo(value, number.kind == NumberKind::single ? 7 : 15);
  const auto back = common::parseRealAnswer(text);
  if (std::isinf(expected)) {
    // 1.797693134862316e308 kept to 15 digits lies beyond the largest double.
    fuzzing::require(back.rejection == common::Rejection::overflow,
                     "a plain form beyond the doubles reads back as an overflow");
    return;
  }
  fuzzing::require(back.value.has_value(), "plain form reads back as a real");
  fuzzing::require(*back.value == expected, "plain form reads back as the value kept to its digits");
}

// One field "##.###" with P integer and F decimal places.
void checkField(int integerPlaces, int decimalPlaces, bool point, Number number) {
  std::string format(static_cast<std::size_t>(integerPlaces), '#');
  if (point) format += "." + std::string(static_cast<std::size_t>(decimalPlaces), '#');
  if (format.empty() || format == ".") return;  // no field
  if (!point) decimalPlaces = 0;
  const std::string text = common::templateText(format, std::span<const Number>(&number, 1));
  if (text.front() == '%') return;  // the value overflows its field
  fuzzing::require(text.size() == format.size(), "a fitting value takes the field's width");
  const auto back = common::parseRealAnswer(text);
  fuzzing::require(back.value.has_value(), "a filled field reads back as a real");
  const double value = number.kind == NumberKind::single
                           ? static_cast<double>(static_cast<float>(number.value))
                           : number.value;
  const double halfPlace = 0.5 * std::pow(10.0, -decimalPlaces);
  const double tolerance = halfPlace * (1 + 1e-9) + std::fabs(value) * 1e-15;
  fuzzing::require(std::fabs(*back.value - value) <= tolerance,
                   "a filled field reads back to within half its last place");
}

Number consumeNumber(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: return common::int16Number(input.ConsumeIntegral<std::int16_t>());
    case 1: return common::singleNumber(input.ConsumeFloatingPoint<float>());
    default: return common::realNumber(input.ConsumeFloatingPoint<double>());
  }
}

bool isFinite(Number number) {
  return std::isfinite(number.kind == NumberKind::single
                           ? static_cast<double>(static_cast<float>(number.value))
                           : number.value);
}

template <class Body>
void refusable(Body body) {
  try {
    body();
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string format = input.ConsumeRandomLengthString(200);
  const int integerPlaces = input.ConsumeIntegralInRange(0, 70);
  const int decimalPlaces = input.ConsumeIntegralInRange(0, 30);
  const bool point = input.ConsumeBool();
  std::vector<Number> numbers;
  while (numbers.size() < 8 && input.remaining_bytes() > 0) numbers.push_back(consumeNumber(input));

  for (const Number& number : numbers) {
    if (!isFinite(number)) {
      // The arithmetic never lets an infinity or a NaN through; were one to
      // come, it must be refused, not printed.
      refusable([&] { common::plainForm(number); });
      continue;
    }
    checkPlainForm(number);
    checkField(integerPlaces, decimalPlaces, point, number);
  }
  refusable([&] { common::templateText(format, numbers); });

  // The same on the screen, with each separator, so that line fitting and
  // print zones run at every column.
  platform::Screen screen;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const auto separator = static_cast<common::Separator>(k % 3);
    refusable([&] { common::printPlain(screen, numbers[k], separator); });
    refusable([&] { common::printText(screen, format, separator); });
    refusable([&] { common::printTemplate(screen, format, {numbers[k]}, separator); });
  }
  return 0;
}
