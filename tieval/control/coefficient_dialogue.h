// The console dialogue that asks for the table coefficients of an incomplete
// group.
#pragma once

#include "platform/terminal/console.h"
#include "tieval/statistics/group_statistics.h"

namespace tieval {

// A coefficient source that asks on `console`, which must outlive it: a line
// naming the group's specimens and known times, then one prompt for each
// coefficient, every answer read by the rules of typed numbers:
//   For the values   5 and   3 of m and n:
//   Enter the value of alpha 0.5
//   Enter the value of beta  0.25
//   Enter the value of mu    0.9
//   Enter the value of epsilon 1.3
CoefficientSource coefficientDialogue(platform::Console& console);

// The same line and prompts, each answered with what `known` supplies for the
// group, shown as if typed (an answers file's coefficients).
CoefficientSource filledInCoefficientDialogue(platform::Console& console, CoefficientSource known);

}  // namespace tieval
