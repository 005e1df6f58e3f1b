// Checked arithmetic for the analysis: intermediates in extended precision,
// named results stored as doubles or 16-bit counts, and the failures of a
// bad operation ("Division by zero", "Overflow", "Illegal function call").
#pragma once

#include <cmath>
#include <cstdint>

namespace common {

// The extended-precision type of every intermediate (64-bit significand).
using Real = long double;

// 0 degrees Celsius in kelvin, the double nearest to 273.15 held as a Real.
constexpr Real kelvinOffset = 273.15;

// A single-precision constant used in double arithmetic: single(0.6f) is
// 0.60000002384185791015625.
constexpr Real single(float value) { return value; }

// a / b. A non-zero a over zero is "Division by zero"; 0 / 0 is "Overflow".
inline Real quotient(Real a, Real b);
// Natural logarithm; "Illegal function call" for x <= 0.
inline Real naturalLog(Real x);
// "Illegal function call" for x < 0.
Real squareRoot(Real x);
// e to the x; "Overflow" when the result is too large for a double.
Real exponential(Real x);
// z^2 through the general power operation.
Real squared(Real z);

// Rounds to the double that is stored; "Overflow" when it is not finite.
inline double stored(Real x);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2); "Overflow" outside -32768..32767.
std::int16_t storedInt16(Real x);
// Rounds like storedInt16 into a 32-bit integer (for pixel positions).
std::int32_t roundedInt32(Real x);
// A 16-bit count or sum; "Overflow" outside -32768..32767.
std::int16_t checkedInt16(long value);

// The inline helpers run for every value of a data file or every group of
// one; only their failures are out of line.
namespace detail {
[[noreturn]] void failOverflow();
[[noreturn]] void failIllegalFunctionCall();
[[noreturn]] void failDivisionByZero(Real a);
}  // namespace detail

inline Real quotient(Real a, Real b) {
  if (b == 0) detail::failDivisionByZero(a);
  Real result = a / b;
  if (std::isnan(result)) detail::failOverflow();
  return result;
}

inline Real naturalLog(Real x) {
  if (!(x > 0)) detail::failIllegalFunctionCall();  // also NaN
  return std::log(x);
}

inline double stored(Real x) {
  double value = static_cast<double>(x);
  if (!std::isfinite(value)) detail::failOverflow();
  return value;
}

}  // namespace common
