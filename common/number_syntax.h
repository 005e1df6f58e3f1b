// The decimal notation that number input accepts: optional sign, digits,
// optional point with digits, optional exponent with E or D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Length of the number at the start of `text`, 0 when there is none:
// "12abc" -> 2, "-1.5e3 " -> 6, "1e" -> 1, ".5" -> 2, "abc" -> 0, "." -> 0.
std::size_t decimalNumberLength(std::string_view text);

// The value of a whole number text as found by decimalNumberLength, correctly
// rounded to double; nothing when it lies beyond the range of a double.
std::optional<double> decimalValue(std::string_view number);

// The number at the start of a text too long to hold, taken one character at
// a time: value() is what decimalValue gives for the whole number text. Of
// the digits only the first 800 significant ones are kept, and whether any
// after them is not 0; no double lies nearer than that to a midpoint of two
// doubles, so the rounding comes out the same. "000.00123E+0004" keeps the
// digits 123, the scale -5 and the exponent 4: 12.3.
class StreamedNumber {
 public:
  void add(char c);
  // No number at the start, as for a decimalNumberLength of 0.
  bool empty() const { return significant_.empty() && !zeroSeen_; }
  // Correctly rounded; nothing beyond the range of a double.
  std::optional<double> value() const;

 private:
  enum class Part { start, whole, fraction, exponentMark, exponentSign, exponent, done };
  void digit(char c, bool inFraction);

  Part part_ = Part::start;
  bool negative_ = false;
  bool zeroSeen_ = false;        // a digit 0 before any significant one
  std::string significant_;      // from the first digit that is not 0
  bool nonZeroDropped_ = false;  // a digit beyond those kept is not 0
  std::int64_t scale_ = 0;       // the value is significant_ x 10^scale_ x 10^exponent
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;  // saturates far beyond any double
  bool exponentSeen_ = false;
};

}  // namespace common
