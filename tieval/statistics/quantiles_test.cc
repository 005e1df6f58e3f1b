// The F and t approximations: tabulated values, the single-precision
// coefficients, the order of the degrees of freedom, zero degrees.
#include "tieval/statistics/quantiles.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace tieval {
namespace {

// Six decimals, as the values are tabulated.
double sixDecimals(double value) { return std::round(value * 1e6) / 1e6; }

// The value is 1.9993 / numerator + 1.8718 + 10.468 / denominator; for (1, 10) that is 1.9993 +
// 1.8718 + 1.0468 = 4.9179.
TEST(ApproxF95, TabulatedValues) {
  const struct { std::int16_t numeratorDf, denominatorDf; double f95; } cases[] = {
      {1, 2, 9.105100},  {1, 10, 4.917900}, {1, 20, 4.394500}, {1, 1000, 3.881568},
      {2, 5, 4.965050},  {2, 10, 3.918250}, {3, 30, 2.887167}, {5, 60, 2.446127},
      {10, 1, 12.539730},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numeratorDf << ", " << c.denominatorDf);
    EXPECT_EQ(c.f95,
              sixDecimals(approxF95({.numerator = c.numeratorDf, .denominator = c.denominatorDf})));
  }
}

TEST(ApproxF95, ExchangingTheDegreesChangesTheValue) {
  EXPECT_EQ(4.917900, sixDecimals(approxF95({.numerator = 1, .denominator = 10})));
  // The denominator term has the larger coefficient, so a denominator of 1 dominates: 0.19993 +
  // 1.8718 + 10.468 = 12.53973.
  EXPECT_EQ(12.539730, sixDecimals(approxF95({.numerator = 10, .denominator = 1})));
}

TEST(ApproxF95, UsesTheSingleCoefficientsAndRoundsOnce) {
  // 1.9993f / 1 + 1.8718f + 10.468f / 2, each coefficient at its float value.
  const long double exact = 1.9993000030517578125L + 1.871799945831298828125L +
                            10.4680004119873046875L / 2;
  // The cast is the only rounding to a double, matching the single stored() call in approxF95.
  EXPECT_EQ(static_cast<double>(exact), approxF95({.numerator = 1, .denominator = 2}));
  // The same decimals as double literals give a sum about 1.5e-7 lower, a difference that
  // six-decimal comparisons can easily hide.
  EXPECT_NE(1.9993 + 1.8718 + 10.468 / 2, approxF95({.numerator = 1, .denominator = 2}));
}

// The value is 0.0001688 df + 1.6282 + 1.8481 / df; for 13 that is 0.002194 + 1.6282 + 0.142162 =
// 1.772556.
TEST(ApproxT95, TabulatedValues) {
  const struct { std::int16_t df; double t95; } cases[] = {
      {1, 3.476469},  {2, 2.552588},  {5, 1.998664},  {10, 1.814698},  {13, 1.772556},
      {20, 1.723981}, {30, 1.694867}, {58, 1.669854}, {98, 1.663601}, {105, 1.663525},
      {120, 1.663857},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.df);
    EXPECT_EQ(c.t95, sixDecimals(approxT95(c.df)));
  }
}

// The rising and falling terms balance at df = sqrt(1.8481 / 0.0001688), about 104.6, which makes
// 105 the smallest whole-number case. The neighbours differ only from the seventh decimal on for
// 104, so the unrounded values are compared.
TEST(ApproxT95, SmallestAt105) {
  EXPECT_GT(approxT95(104), approxT95(105));
  EXPECT_LT(approxT95(105), approxT95(106));
  // The true t value keeps falling with more degrees of freedom; this approximation is already
  // higher at 120 than at 98.
  EXPECT_GT(approxT95(120), approxT95(98));
}

TEST(Quantiles, ZeroDegreesOfFreedomIsDivisionByZero) {
  // Lambdas without captures convert to plain function pointers, so calls to both functions fit in
  // one table.
  const struct { const char* name; double (*call)(); } cases[] = {
      {"F numerator", [] { return approxF95({.numerator = 0, .denominator = 10}); }},
      {"F denominator", [] { return approxF95({.numerator = 1, .denominator = 0}); }},
      {"t", [] { return approxT95(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither function checks its arguments; the message comes from the division in
    // common::quotient.
    EXPECT_EQ("Division by zero", testing_support::failureOf([&] { c.call(); }));
  }
}

}  // namespace
}  // namespace tieval
