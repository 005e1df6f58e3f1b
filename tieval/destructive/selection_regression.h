// The straight line of property against ln(ageing time) through the means of a
// run of consecutive groups, its F test of linearity (F, its degrees of
// freedom and its 95% value), and how far the end point lies beyond the
// chosen means.
#pragma once

#include <cstdint>

#include "tieval/workspace/workspace.h"
#include "tieval/destructive/property_groups.h"

namespace tieval {

struct SelectionFit {
  std::int16_t selectionDfNum = 0;  // m - 2: the chosen groups less the line's two parameters
  std::int16_t selectionDfDen = 0;  // N - m: specimens in the chosen groups less the groups
  double fitIntercept = 0;          // property at ln(hours) = 0, user's unit
  double fitSlope = 0;              // property per ln(hours)
  double selectionF = 0;            // F for departure from linearity, (m - 2, N - m) df
  double selectionF95 = 0;          // the 95% F value for (m - 2, N - m) df, approxF95
  double extrapolation = 0;         // (smallest mean - end point) / range of the means
};

// Fits groups firstGroup .. firstGroup + groupsIncluded - 1 of `groups`,
// summarised, against ws.endPointValue. The groups must lie among 1..count
// and be 3 at least; outside the limits of the data (all chosen times or all
// chosen means equal, no scatter in the groups) a division fails. For means
// 80, 70, 60 at ln(hours) 6, 7, 8 the slope is -10 and F is 0 but for
// rounding; an end point of 60 gives the extrapolation 0, one of 50 gives 0.5.
SelectionFit selectionRegression(const Workspace& ws, const PropertyGroups& groups,
                                 std::int16_t firstGroup, std::int16_t groupsIncluded);

}  // namespace tieval
