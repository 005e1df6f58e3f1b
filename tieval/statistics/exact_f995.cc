// The 99.5% point of the F distribution by inverting its distribution
// function (Boost.Math), to the precision of a double.
#include "tieval/statistics/exact_f995.h"

#include <boost/math/distributions/fisher_f.hpp>

#include "platform/failure.h"

namespace tieval {

double exactF995(int numeratorDf, int denominatorDf) {
  if (numeratorDf < 1 || denominatorDf < 1) platform::fail("Illegal function call");
  const boost::math::fisher_f_distribution<double> f(numeratorDf, denominatorDf);
  return boost::math::quantile(f, 0.995);
}

}  // namespace tieval
