// Closed-form approximations of the 95% points of the F and t distributions;
// no tables, no bounds on the degrees of freedom.
#pragma once

#include <cstdint>

namespace tieval {

// The degrees of freedom of an F ratio, named at every call:
// approxF95({.numerator = 1, .denominator = 12}).
struct FDegrees {
  std::int16_t numerator;
  std::int16_t denominator;
};

// The 95% F value: 4.917900 for {.numerator = 1, .denominator = 10}, but
// 12.539730 for {.numerator = 10, .denominator = 1}. A zero is "Division by zero".
double approxF95(FDegrees df);

// The one-sided 95% t value: approxT95(13) = 1.772556. Poor at few degrees of
// freedom (approxT95(1) = 3.476469), smallest at 105 (1.663525), rising after.
// Zero is "Division by zero".
double approxT95(std::int16_t df);

}  // namespace tieval
