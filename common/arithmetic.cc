// Checked arithmetic with the messages of the run-time failures.
#include "common/arithmetic.h"

#include <cfloat>
#include <cmath>

#include "platform/failure.h"

namespace common {

using platform::fail;

void detail::failOverflow() { fail("Overflow"); }

void detail::failIllegalFunctionCall() { fail("Illegal function call"); }

void detail::failDivisionByZero(Real a) {
  fail(a == 0 || std::isnan(a) ? "Overflow" : "Division by zero");
}


Real squareRoot(Real x) {
  if (std::isnan(x) || x < 0) fail("Illegal function call");
  return std::sqrt(x);
}

Real exponential(Real x) {
  Real result = std::exp(x);
  if (!(std::fabs(result) <= DBL_MAX)) fail("Overflow");
  return result;
}

Real squared(Real z) { return std::pow(z, Real(2)); }

std::int16_t storedInt16(Real x) {
  if (std::isnan(x) || x < -32768.5L || x > 32767.5L) fail("Overflow");
  Real rounded = std::nearbyint(x);  // the default rounding mode: halves to even
  if (rounded < -32768 || rounded > 32767) fail("Overflow");
  return static_cast<std::int16_t>(rounded);
}

std::int32_t roundedInt32(Real x) {
  if (std::isnan(x) || x < -2147483648.5L || x > 2147483647.5L) fail("Overflow");
  // 2147483647.5 passes the test above but rounds to the even 2147483648,
  // one beyond the range, so the range is checked again after rounding.
  Real rounded = std::nearbyint(x);
  if (rounded < -2147483648.0L || rounded > 2147483647.0L) fail("Overflow");
  return static_cast<std::int32_t>(rounded);
}

std::int16_t checkedInt16(long value) {
  if (value < -32768 || value > 32767) fail("Overflow");
  return static_cast<std::int16_t>(value);
}

}  // namespace common
