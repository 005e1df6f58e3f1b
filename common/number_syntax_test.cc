#include "common/number_syntax.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

namespace common {
namespace {

TEST(DecimalNumberLength, CommentExamples) {
  const struct { const char* text; std::size_t length; } cases[] = {
      {"12abc", 2}, {"-1.5e3 ", 6}, {"1e", 1}, {".5", 2}, {"abc", 0}, {".", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.length, decimalNumberLength(c.text));
  }
}

// The common forms and the ones only strtod reads (a '+', a D exponent, a
// result beyond the range of a double, either way) give the same values.
TEST(DecimalValue, EveryFormRoundsCorrectly) {
  const struct { const char* text; double value; } cases[] = {
      {"180", 180},
      {"-1.5e3", -1500},
      {".5", 0.5},
      {"5.", 5},
      {"0.1", 0.1},
      {"12345.67", 12345.67},
      {"+2.5", 2.5},
      {"1D-16", 1e-16},
      {"1d3", 1000},
      {"-0", -0.0},
      {"4.9e-324", 4.9e-324},                 // the smallest subnormal
      {"2.4703282292062328e-324", 4.9e-324},  // just above half of it: rounds up
      {"1e-400", 0},                          // below every subnormal
      {"1.7976931348623157e308", DBL_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = decimalValue(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(c.value, *value);
    EXPECT_EQ(std::signbit(c.value), std::signbit(*value));
  }
}

TEST(DecimalValue, BeyondDoubleIsNothing) {
  for (const char* text : {"1e400", "-1e400", "1D309", "+1e999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(decimalValue(text).has_value());
  }
}

}  // namespace
}  // namespace common
