// Student's t against the published one-sided 95% table.
#include "rte/student_t.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace rte {
namespace {

TEST(StudentT95, PublishedTableValues) {
  const struct {
    int df;
    double t;  // to the six decimals of the tables
  } cases[] = {
      {1, 6.313752}, {2, 2.919986}, {5, 2.015048}, {10, 1.812461},
      {26, 1.705618}, {30, 1.697261}, {31, 1.695519}, {120, 1.657651},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.df);
    EXPECT_NEAR(c.t, studentT95(c.df), 5e-7);
  }
}

TEST(StudentT95, NoDegreeOfFreedomIsAFailure) {
  EXPECT_EQ("Illegal function call", testing_support::failureOf([] { studentT95(0); }));
  EXPECT_EQ("Illegal function call", testing_support::failureOf([] { studentT95(-2); }));
}

}  // namespace
}  // namespace rte
