// The F and t approximations: single-precision coefficients, each sum formed
// in extended precision and rounded once to a double.
#include "tieval/statistics/quantiles.h"

#include "common/arithmetic.h"

namespace tieval {

using common::quotient;
using common::Real;
using common::single;

double approxF95(FDegrees df) {
  return common::stored(quotient(single(1.9993f), df.numerator) + single(1.8718f) +
                        quotient(single(10.468f), df.denominator));
}

double approxT95(std::int16_t df) {
  return common::stored(single(0.0001688f) * Real(df) + single(1.6282f) +
                        quotient(single(1.8481f), df));
}

}  // namespace tieval
