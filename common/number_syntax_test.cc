// Number syntax: the length of a decimal number in a text, its correctly
// rounded value, and numbers read from a stream the way the loaders read them.
#include "common/number_syntax.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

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

std::optional<double> streamed(const std::string& text) {
  StreamedNumber number;
  for (char c : text) number.add(c);
  if (number.empty()) return 0.0;
  return number.value();
}

TEST(StreamedNumber, CommentExample) { EXPECT_EQ(12.3, streamed("000.00123E+0004")); }

// Short texts, whole or with text after the number, stream to what the
// number's own text converts to.
TEST(StreamedNumber, AgreesWithTheNumberAtTheStartOfTheText) {
  for (std::string text : {"180", "-1.5e3 ", "12abc", "1e", "1e+", "1e+x", ".5", "5.", "5.e2", ".e5",
                           ".", "-", "+", "abc", "-0", "-.0e7", "+2.5", "1D-16", "1d3x", "0012.5000",
                           "4.9e-324", "2.4703282292062328e-324", "1e-400", "-1e-400", "1e400",
                           "-1e400", "1.7976931348623157e308", "1.7976931348623159e308", "0e999999",
                           "1e99999999999999999999", "1e-99999999999999999999", "12.5e-1x5"}) {
    SCOPED_TRACE(text);
    const std::size_t length = decimalNumberLength(text);
    const std::optional<double> expected = length == 0 ? 0.0 : decimalValue(text.substr(0, length));
    const std::optional<double> value = streamed(text);
    ASSERT_EQ(expected.has_value(), value.has_value());
    if (!value) continue;
    EXPECT_EQ(*expected, *value);
    EXPECT_EQ(std::signbit(*expected), std::signbit(*value));
  }
}

// Beyond the 800 digits kept only whether a digit is not 0 counts: the
// midpoint of 1 and the next double rounds to even, anything above it up.
TEST(StreamedNumber, DigitsBeyondThoseKeptDecideOnlyTheRounding) {
  const std::string midpoint = "1.00000000000000011102230246251565404236316680908203125";
  const std::string zeros(1000, '0');
  const double above = std::nextafter(1.0, 2.0);
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {midpoint, 1.0},
      {midpoint + zeros, 1.0},
      {midpoint + zeros + "1", above},
      {midpoint + zeros + "1e0", above},
      {"1" + zeros + "e-1000", 1.0},
      {"1" + zeros + "1e-1001", 1.0},
      {"0." + zeros + "1e1000", 0.1},
      {"-" + zeros + "2.5", -2.5},
      {std::string(1000, '9'), std::nullopt},
      {"0." + zeros + "1", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(c.value, streamed(c.text));
  }
}

}  // namespace
}  // namespace common
