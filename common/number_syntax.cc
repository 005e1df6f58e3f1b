// Recognising and converting decimal numbers.
#include "common/number_syntax.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace common {

namespace {

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end - at;
}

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
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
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

}  // namespace common
