// Recognising and converting decimal numbers.
#include "common/number_syntax.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace common {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

bool isExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

bool isSign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-');
}

}  // namespace

std::size_t decimalNumberLength(std::string_view text) {
  std::size_t i = isSign(text, 0) ? 1 : 0;
  std::size_t whole = digitsFrom(text, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = digitsFrom(text, i + 1);
    i += 1 + fraction;
  }
  if (whole + fraction == 0) return 0;
  if (i < text.size() && isExponentMark(text[i])) {
    std::size_t e = i + 1 + (isSign(text, i + 1) ? 1 : 0);
    std::size_t exponent = digitsFrom(text, e);
    if (exponent > 0) i = e + exponent;
  }
  return i;
}

// std::from_chars rounds as correctly as strtod and is several times faster,
// which counts when a data file holds tens of thousands of values. It takes no
// '+' and no D exponent, and reports overflow and underflow alike; those texts
// go to strtod.
std::optional<double> decimalValue(std::string_view number) {
  double value = 0;
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, value);
  if (error == std::errc{} && stop == end) return value;
  std::string text(number);
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  errno = 0;
  value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

namespace {

constexpr std::size_t mostSignificant = 800;
// Beyond this a number is 0 or out of range whatever its 800 digits.
constexpr std::int64_t farExponent = 1'000'000'000;

}  // namespace

void StreamedNumber::digit(char c, bool inFraction) {
  if (significant_.empty() && c == '0') {
    zeroSeen_ = true;
    if (inFraction) --scale_;
  } else if (significant_.size() < mostSignificant) {
    significant_.push_back(c);
    if (inFraction) --scale_;
  } else {
    if (c != '0') nonZeroDropped_ = true;
    if (!inFraction) ++scale_;
  }
}

// The parts follow decimalNumberLength: sign, whole digits, point, fraction
// digits, then E or D, its sign and digits; whatever follows is ignored, and
// an exponent mark without digits after it ends the number before the mark.
void StreamedNumber::add(char c) {
  switch (part_) {
    case Part::start:
      part_ = Part::whole;
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        return;
      }
      [[fallthrough]];
    case Part::whole:
      if (isDigit(c)) return digit(c, false);
      if (c == '.') {
        part_ = Part::fraction;
        return;
      }
      break;
    case Part::fraction:
      if (isDigit(c)) return digit(c, true);
      break;
    case Part::exponentMark:
      if (c == '+' || c == '-') {
        exponentNegative_ = c == '-';
        part_ = Part::exponentSign;
        return;
      }
      [[fallthrough]];
    case Part::exponentSign:
    case Part::exponent:
      if (isDigit(c)) {
        part_ = Part::exponent;
        exponentSeen_ = true;
        exponent_ = std::min(exponent_ * 10 + (c - '0'), farExponent);
      } else {
        part_ = Part::done;
      }
      return;
    case Part::done: return;
  }
  part_ = !empty() && isExponentMark(c) ? Part::exponentMark : Part::done;
}

// 0.00123 with 800 more digits after the 3, one of them not 0, is written as
// the 800 digits kept, then a 1 in the next place: 1230...01e-...
std::optional<double> StreamedNumber::value() const {
  std::string text = negative_ ? "-" : "";
  if (significant_.empty()) return decimalValue(text + "0");
  std::int64_t scale = scale_ + (exponentSeen_ ? (exponentNegative_ ? -exponent_ : exponent_) : 0);
  text += significant_;
  if (nonZeroDropped_) {
    text += '1';
    --scale;
  }
  scale = std::clamp(scale, -farExponent, farExponent);
  return decimalValue(text + "e" + std::to_string(scale));
}

}  // namespace common
