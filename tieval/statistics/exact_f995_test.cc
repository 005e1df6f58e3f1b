// The exact 99.5% F point against published tables of the F distribution.
#include "tieval/statistics/exact_f995.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace tieval {
namespace {

// Dividing the rounded integer by the scale gives the double nearest to the decimal, so results
// can be compared with literals by EXPECT_EQ: 7.5138... becomes 7514 / 1000 = 7.514.
double roundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// Upper 0.5% points as printed in the tables of the F distribution: three
// decimals where the tables give them, else to the printed digits.
TEST(ExactF995, PublishedTableValues) {
  // Each row carries its own number of decimals because the printed precision varies, from none
  // for 16211 to three for 7.514.
  const struct { int numeratorDf, denominatorDf; double table; int decimals; } cases[] = {
      {2, 16, 7.514, 3},  {2, 15, 7.701, 3},  {1, 17, 10.384, 3}, {2, 17, 7.354, 3},
      {1, 1, 16211, 0},   {2, 2, 199.0, 1},   {1, 5, 22.78, 2},   {2, 5, 18.31, 2},
      {3, 5, 16.53, 2},   {1, 10, 12.83, 2},  {2, 10, 9.43, 2},   {3, 10, 8.08, 2},
      {4, 10, 7.34, 2},   {5, 10, 6.87, 2},   {10, 10, 5.85, 2},  {1, 20, 9.94, 2},
      {2, 20, 6.99, 2},   {3, 20, 5.82, 2},   {4, 20, 5.17, 2},   {1, 30, 9.18, 2},
      {2, 30, 6.35, 2},   {6, 6, 11.07, 2},   {8, 8, 7.50, 2},    {12, 12, 4.91, 2},
      {1, 120, 8.18, 2},  {2, 120, 5.54, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "F995(" << c.numeratorDf << ", " << c.denominatorDf << ")");
    EXPECT_EQ(c.table, roundedTo(exactF995(c.numeratorDf, c.denominatorDf), c.decimals));
  }
}

TEST(ExactF995, NumeratorComesFirst) {
  EXPECT_EQ(12.83, roundedTo(exactF995(1, 10), 2));
  // With the arguments exchanged this would be the (3, 10) point, 8.08 in the table above.
  EXPECT_EQ(43.69, roundedTo(exactF995(10, 3), 2));
}

TEST(ExactF995, FallsTowardsOneAsBothDegreesGrow) {
  // The first two checks raise one degree of freedom at a time, the denominator and then the
  // numerator.
  EXPECT_GT(exactF995(2, 16), exactF995(2, 17));
  EXPECT_GT(exactF995(2, 16), exactF995(3, 16));
  EXPECT_GT(exactF995(1000, 1000), 1.0);
  // At 1000 and 1000 the point is still about 1.18, so the bound is close without demanding the
  // limit itself.
  EXPECT_LT(exactF995(1000, 1000), 1.2);
}

TEST(ExactF995, DegreesOfFreedomBelowOneFail) {
  // Each argument is tried alone below 1, since exactF995 checks both before it builds the Boost
  // distribution; the message is therefore its own and not one from Boost.
  EXPECT_EQ("Illegal function call", testing_support::failureOf([] { exactF995(0, 16); }));
  EXPECT_EQ("Illegal function call", testing_support::failureOf([] { exactF995(2, 0); }));
  EXPECT_EQ("Illegal function call", testing_support::failureOf([] { exactF995(2, -3); }));
}

}  // namespace
}  // namespace tieval
