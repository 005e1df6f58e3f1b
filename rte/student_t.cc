// Student's t from Boost.Math, which inverts the distribution to full double
// precision (the approximation tieval uses for its table lookups would not do
// for a result given to six digits).
#include "rte/student_t.h"

#include <boost/math/distributions/students_t.hpp>

#include "platform/failure.h"

namespace rte {

double studentT95(int degreesOfFreedom) {
  if (degreesOfFreedom < 1) platform::fail("Illegal function call");
  const boost::math::students_t distribution(degreesOfFreedom);
  return boost::math::quantile(distribution, 0.95);
}

}  // namespace rte
