// The decimal notation that number input accepts: optional sign, digits,
// optional point with digits, optional exponent with E or D.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace common {

// Length of the number at the start of `text`, 0 when there is none:
// "12abc" -> 2, "-1.5e3 " -> 6, "1e" -> 1, ".5" -> 2, "abc" -> 0, "." -> 0.
std::size_t decimalNumberLength(std::string_view text);

// The value of a whole number text as found by decimalNumberLength, correctly
// rounded to double; nothing when it lies beyond the range of a double.
std::optional<double> decimalValue(std::string_view number);

}  // namespace common
