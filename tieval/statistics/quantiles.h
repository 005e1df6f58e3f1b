// Closed-form approximations of the 95% points of the F and t distributions;
// no tables, no bounds on the degrees of freedom.
#pragma once

#include <cstdint>

namespace tieval {

// The 95% F value for (numeratorDf, denominatorDf), denominator first:
// approxF95(10, 1) = 4.917900 but approxF95(1, 10) = 12.539730. A zero
// argument is "Division by zero".
double approxF95(std::int16_t denominatorDf, std::int16_t numeratorDf);

// The one-sided 95% t value: approxT95(13) = 1.772556. Poor at few degrees of
// freedom (approxT95(1) = 3.476469), smallest at 105 (1.663525), rising after.
// Zero is "Division by zero".
double approxT95(std::int16_t df);

}  // namespace tieval
