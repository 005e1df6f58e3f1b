// The plain and template text forms of numbers and their separators. Both forms
// start from the same exact decimal digits of a value and differ only in layout.
#include "common/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/failure.h"

namespace common {
namespace {

// A magnitude as a digit string times a power of ten: digits "125" with
// exponent -3 is .125. No leading zeros; zero is the digit "0" with exponent 0.
struct Decimal {
  std::string digits;
  int exponent = 0;  // power of ten of the last digit

  int length() const { return static_cast<int>(digits.size()); }
  // Digits in front of the point: 3 for 125e-1, 0 for 5e-1, -1 for 5e-2.
  int leadingPlaces() const { return length() + exponent; }
  bool isZero() const { return digits == "0"; }
};

const Decimal zeroDecimal{"0", 0};

// The value a Number stands for; a single is held as the widened single itself.
double valueOf(Number number) {
  if (number.kind == NumberKind::single) {
    return static_cast<double>(static_cast<float>(number.value));
  }
  return number.value;
}

// Arithmetic stops with "Overflow" before an infinity or a NaN could be stored,
// so none ever reaches a text form.
void requireFinite(double value) {
  if (!std::isfinite(value)) platform::fail("Overflow");
}

// The magnitude to 16 significant digits, correctly rounded:
// 2.675 (binary 2.67499999999999982...) -> 2675000000000000e-15. Integers of
// the 16-bit kind come out exact.
Decimal decimalForm(double value) {
  requireFinite(value);
  if (value == 0) return zeroDecimal;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(value));
  // buffer holds "d.ddddddddddddddde+xx"
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, 15);
  const int firstPower = std::atoi(buffer + 18);
  return {digits, firstPower - 15};
}

Decimal withoutTrailingZeros(Decimal d) {
  const auto last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) return zeroDecimal;
  d.exponent += static_cast<int>(d.digits.size() - 1 - last);
  d.digits.resize(last + 1);
  return d;
}

// Keeps `keep` significant digits, looking at the first dropped digit only:
// 2675e-3 kept to 3 -> 268e-2; 9996e-2 kept to 3 -> 1e2; 5e-2 kept to 0 -> 1e-1;
// 4e-2 kept to 0 -> 0. A negative count keeps nothing: every digit lies below
// the last place kept.
Decimal roundedTo(Decimal d, int keep) {
  if (d.isZero() || keep >= d.length()) return withoutTrailingZeros(d);
  if (keep < 0) return zeroDecimal;
  const bool roundsUp = d.digits[keep] >= '5';
  d.exponent += d.length() - keep;
  d.digits.resize(keep);
  if (roundsUp) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(0, "1");
    }
  }
  if (d.digits.empty()) return zeroDecimal;
  return withoutTrailingZeros(d);
}

// The digit standing at 10^power, 0 outside the digits: in 125e-3 the 2 stands
// at power -2.
char digitAt(const Decimal& d, int power) {
  const int index = d.leadingPlaces() - 1 - power;
  return index >= 0 && index < d.length() ? d.digits[index] : '0';
}

// "+07", "-16", "+100": the exponent's sign and at least two digits.
std::string exponentPart(int power) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%02d", power < 0 ? '-' : '+', std::abs(power));
  return buffer;
}

char exponentLetter(NumberKind kind) { return kind == NumberKind::real ? 'D' : 'E'; }

// ---- Plain form ----

// Significant digits the plain form keeps: 7 for a single, 15 for a double.
int plainDigits(NumberKind kind) { return kind == NumberKind::single ? 7 : 15; }

// Fixed notation while neither the last digit nor the first lies further out
// than the kept digits reach: 9e3 -> 9000 and 1e-15 -> .000000000000001, but
// 1e15 -> 1D+15 and 1e-16 -> 1D-16.
bool usesFixedNotation(const Decimal& d, int keptDigits) {
  return std::abs(d.exponent) <= keptDigits && d.leadingPlaces() <= keptDigits;
}

std::string fixedNotation(const Decimal& d) {
  const int lead = d.leadingPlaces();
  // 125e-5 -> .00125 (no 0 in front of the point)
  if (lead <= 0) return "." + std::string(-lead, '0') + d.digits;
  // 9e3 -> 9000
  if (d.exponent >= 0) return d.digits + std::string(d.exponent, '0');
  // 27315e-2 -> 273.15
  return d.digits.substr(0, lead) + "." + d.digits.substr(lead);
}

// 1234568e1 -> 1.234568E+07; 1e-16 -> 1D-16
std::string exponentNotation(const Decimal& d, char letter) {
  std::string text = d.digits.substr(0, 1);
  if (d.length() > 1) text += "." + d.digits.substr(1);
  return text + letter + exponentPart(d.leadingPlaces() - 1);
}

std::string plainDigitsText(Number number) {
  if (number.kind == NumberKind::int16) {
    return std::to_string(std::labs(static_cast<long>(number.value)));
  }
  const int kept = plainDigits(number.kind);
  const Decimal d = roundedTo(decimalForm(valueOf(number)), kept);
  if (usesFixedNotation(d, kept)) return fixedNotation(d);
  return exponentNotation(d, exponentLetter(number.kind));
}

// ---- Template form ----

struct Field {
  int integerPlaces = 0;  // '#' in front of the point
  bool hasPoint = false;
  int decimalPlaces = 0;  // '#' behind the point
};

// texts[i] is the literal text in front of fields[i]; the last text follows the
// last field.
struct Template {
  std::vector<std::string> texts;
  std::vector<Field> fields;
};

// "F (nn, nd) ###.### (##_,####)" -> texts "F (nn, nd) ", " (", ",", ")" and
// fields 3.3, 2, 4.
Template parsedTemplate(std::string_view format) {
  Template parsed;
  parsed.texts.emplace_back();
  const std::size_t size = format.size();
  std::size_t i = 0;
  auto at = [&](std::size_t k, char c) { return k < size && format[k] == c; };
  while (i < size) {
    if (at(i, '#') || (at(i, '.') && at(i + 1, '#'))) {
      Field field;
      for (; at(i, '#'); ++i) ++field.integerPlaces;
      if (at(i, '.')) {
        field.hasPoint = true;
        for (++i; at(i, '#'); ++i) ++field.decimalPlaces;
      }
      parsed.fields.push_back(field);
      parsed.texts.emplace_back();
      continue;
    }
    if (at(i, '_') && i + 1 < size) ++i;  // "_," is a literal comma
    parsed.texts.back() += format[i++];
  }
  return parsed;
}

// The digits in front of the point: none for a value below 1 (nor for one that
// rounded to 0); 1e2 -> "100".
std::string integerDigits(const Decimal& d) {
  std::string text;
  if (d.isZero()) return text;
  for (int power = d.leadingPlaces() - 1; power >= 0; --power) text += digitAt(d, power);
  return text;
}

// The point and the field's decimals, zeros where the digits run out:
// 4e-2 with four places -> .0400.
std::string decimalsText(const Decimal& d, const Field& field) {
  if (!field.hasPoint) return "";
  std::string text = ".";
  for (int place = 1; place <= field.decimalPlaces; ++place) text += digitAt(d, -place);
  return text;
}

// A value is shown with exponent when it overflows its field by more than four
// positions: 12345 in "#" (by 4) is %12345, -12345 in "#" (by 5) takes exponent.
constexpr int markedOverflowLimit = 4;
constexpr int longestIntegerDigits = 64;
bool needsExponentForm(int excessPositions, int integerDigitCount) {
  return excessPositions > markedOverflowLimit || integerDigitCount > longestIntegerDigits;
}

// The value in exponent form shaped by the field: a sign position, the field's
// other integer places and its decimals hold the rounded mantissa.
// 12345678 in "###.#" -> " 12.3D+06"; 123456789 in ".##" -> " .12D+09".
std::string exponentFieldForm(const Decimal& exact, const Field& field, bool negative,
                              char letter) {
  int before = std::max(field.integerPlaces - 1, 0);
  if (before == 0 && field.decimalPlaces == 0) before = 1;  // a mantissa needs a digit
  const Decimal mantissa = roundedTo(exact, before + field.decimalPlaces);
  const int firstPower = mantissa.leadingPlaces() - 1;
  std::string text(1, negative ? '-' : ' ');
  for (int k = 0; k < before; ++k) text += digitAt(mantissa, firstPower - k);
  if (field.hasPoint) {
    text += '.';
    for (int k = 0; k < field.decimalPlaces; ++k) text += digitAt(mantissa, firstPower - before - k);
  }
  return text + letter + exponentPart(mantissa.leadingPlaces() - before);
}

std::string fieldText(const Field& field, Number number) {
  const double value = valueOf(number);
  const bool negative = value < 0;  // a value rounding to 0 keeps its minus
  const Decimal exact = decimalForm(value);
  const Decimal shown = roundedTo(exact, exact.leadingPlaces() + field.decimalPlaces);
  const std::string digits = integerDigits(shown);
  const int needed = static_cast<int>(digits.size()) + (negative ? 1 : 0);
  const int excess = needed - field.integerPlaces;
  const std::string sign = negative ? "-" : "";

  // 12345678 in "###.#" -> % 12.3D+06
  if (needsExponentForm(excess, static_cast<int>(digits.size()))) {
    return "%" + exponentFieldForm(exact, field, negative, exponentLetter(number.kind));
  }
  // 1234 in "###.#" -> %1234.0; 100 in "##" -> %100
  if (excess > 0) return "%" + sign + digits + decimalsText(shown, field);
  // 5.25 in "###.#" -> "  5.3"; 0.5 in "#.####" -> 0.5000, -0.5 there -> -.5000
  const int spare = -excess;
  const bool leadingZero = digits.empty() && spare > 0;
  std::string text(static_cast<std::size_t>(spare - (leadingZero ? 1 : 0)), ' ');
  text += sign;
  if (leadingZero) text += '0';
  return text + digits + decimalsText(shown, field);
}

// ---- Separators ----

constexpr int zoneWidth = 14;

// Zones start at columns 1, 15, 29, ...; on the screen a zone that would not
// fit whole (from column 57 on, zone 71 would run past column 80) gives way to
// a new line.
void moveToNextZone(platform::TextChannel& out) {
  const int column = out.column();
  const int zoneStart = column + zoneWidth - (column - 1) % zoneWidth;
  const bool zoneFits = zoneStart + zoneWidth - 1 <= platform::screenColumns;
  if (out.limitedWidth() && column > 1 && !zoneFits) {
    out.endLine();
    return;
  }
  out.put(std::string(static_cast<std::size_t>(zoneStart - column), ' '));
}

void endItem(platform::TextChannel& out, Separator separator) {
  switch (separator) {
    case Separator::none:
      return;
    case Separator::nextZone:
      moveToNextZone(out);
      return;
    case Separator::lineEnd:
      out.endLine();
      return;
  }
}

// On the screen an item that does not fit the rest of the line starts a new one.
void putWithLineFit(platform::TextChannel& out, std::string_view text) {
  const int column = out.column();
  const int room = platform::screenColumns - column + 1;
  if (out.limitedWidth() && column > 1 && static_cast<int>(text.size()) > room) out.endLine();
  out.put(text);
}

}  // namespace

std::string plainForm(Number number) {
  const bool negative = valueOf(number) < 0;
  return (negative ? "-" : " ") + plainDigitsText(number) + " ";
}

std::string templateText(std::string_view format, std::span<const Number> values) {
  const Template parsed = parsedTemplate(format);
  if (parsed.fields.empty()) platform::fail("Illegal function call");
  std::string text = parsed.texts.front();
  std::size_t field = 0;
  for (std::size_t v = 0; v < values.size(); ++v) {
    if (field == parsed.fields.size()) {  // values remain: the template starts again
      field = 0;
      text += parsed.texts.front();
    }
    text += fieldText(parsed.fields[field], values[v]);
    ++field;
    text += parsed.texts[field];
  }
  return text;
}

void printPlain(platform::TextChannel& out, Number number, Separator separator) {
  putWithLineFit(out, plainForm(number));
  endItem(out, separator);
}

void printText(platform::TextChannel& out, std::string_view text, Separator separator) {
  putWithLineFit(out, text);
  endItem(out, separator);
}

void printTemplate(platform::TextChannel& out, std::string_view format,
                   std::initializer_list<Number> values, Separator separator) {
  out.put(templateText(format, std::span<const Number>(values.begin(), values.size())));
  endItem(out, separator);
}

}  // namespace common
