// Checked arithmetic: rounding to 16-bit counts and the failure messages.
#include "common/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "tests/failure_of.h"

namespace common {
namespace {

using testing_support::failureOf;

// The values sit on or beside a half because storedInt16 checks the range both before and after
// rounding. -32768.5 passes the first check and rounds to the even -32768, so it is accepted,
// while 32767.5 passes the same check but rounds to 32768 and is refused by the second.
TEST(StoredInt16, HalvesGoToEvenAndTheRangeIsChecked) {
  const struct {
    Real value;
    int rounded;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {0.5, 0}, {1.5, 2},
      {32767, 32767}, {-32768, -32768}, {32767.4L, 32767}, {-32768.5L, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(c.rounded, storedInt16(c.value));
  }
  EXPECT_EQ("Overflow", failureOf([] { storedInt16(32767.5L); }));
  EXPECT_EQ("Overflow", failureOf([] { storedInt16(-32769); }));
  // checkedInt16 does no rounding; its bounds are the plain 16-bit limits, so 32768 is the first
  // value refused and -32768 the last one kept.
  EXPECT_EQ("Overflow", failureOf([] { checkedInt16(32768); }));
  EXPECT_EQ(-32768, checkedInt16(-32768));
}

// The same rule at 32 bits: 2147483646.5 goes down to the even 2147483646, and -2147483647.5 goes
// away from zero to the even -2147483648, still in range.
TEST(RoundedInt32, HalvesGoToEvenAndTheRangeIsChecked) {
  const struct {
    Real value;
    long rounded;
  } cases[] = {
      {2.5, 2}, {-2.5, -2}, {2147483647.4L, 2147483647}, {2147483646.5L, 2147483646},
      {-2147483648.5L, -2147483648L}, {-2147483647.5L, -2147483648L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(c.rounded, roundedInt32(c.value));
  }
  // The half above the largest value rounds to the even 2^31, out of range.
  EXPECT_EQ("Overflow", failureOf([] { roundedInt32(2147483647.5L); }));
  EXPECT_EQ("Overflow", failureOf([] { roundedInt32(2147483648.0L); }));
  EXPECT_EQ("Overflow", failureOf([] { roundedInt32(-2147483649.0L); }));
}

// Zero over zero reports "Overflow" because failDivisionByZero looks at the numerator. The
// exponential of 1000 is finite in extended precision and fails only because it exceeds DBL_MAX.
// The empty message in the last case stands for no failure.
TEST(CheckedOperations, BadOperationsFailWithTheRunTimeMessages) {
  const struct {
    const char* name;
    std::function<void()> operation;
    const char* message;
  } cases[] = {
      {"1 / 0", [] { quotient(1, 0); }, "Division by zero"},
      {"-1 / 0", [] { quotient(-1, 0); }, "Division by zero"},
      {"0 / 0", [] { quotient(0, 0); }, "Overflow"},
      {"ln 0", [] { naturalLog(0); }, "Illegal function call"},
      {"ln -1", [] { naturalLog(-1); }, "Illegal function call"},
      {"sqrt -1", [] { squareRoot(-1); }, "Illegal function call"},
      {"store 1e400", [] { stored(Real(DBL_MAX) * 10); }, "Overflow"},
      {"exp 1000", [] { exponential(1000); }, "Overflow"},
      {"sqrt 0", [] { squareRoot(0); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.operation));
  }
}

// Exact equality is meant here: widening a float to Real loses nothing, so each expected value is
// the float written out in full.
TEST(Single, ConstantsAreTheNearestSinglePrecisionValues) {
  EXPECT_EQ(0.60000002384185791015625L, single(0.6f));
  EXPECT_EQ(1.60000002384185791015625L, single(1.6f));
  EXPECT_EQ(0.0007999999797903001308441162109375L, single(0.0008f));
}

TEST(Intermediates, CarryA64BitSignificand) {
  // 1 + 2^-60 survives in extended precision and is lost when stored.
  Real tiny = std::ldexp(Real(1), -60);
  // The sum needs 61 significant bits: a 64-bit significand holds it, a double's 53 bits do not.
  // This fails where long double is no wider than double.
  EXPECT_NE(Real(1), Real(1) + tiny);
  EXPECT_EQ(1.0, stored(Real(1) + tiny));
}

}  // namespace
}  // namespace common
