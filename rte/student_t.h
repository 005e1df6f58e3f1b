// Exact points of Student's t distribution.
#pragma once

namespace rte {

// The one-sided 95% point of Student's t with `degreesOfFreedom` (1 or more):
// 1 -> 6.313752, 10 -> 1.812461, 31 -> 1.695519. Fewer than 1 is
// "Illegal function call".
double studentT95(int degreesOfFreedom);

}  // namespace rte
