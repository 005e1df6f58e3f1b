// The order in which the ageing-time groups of one temperature are numbered
// for the selection: ascending ageing time.
#pragma once

#include <vector>

#include "tieval/workspace/workspace.h"

namespace tieval {

// The order a selection sort leaves `keys` in (keys[0] is unused): at each
// place j from 1 on, the first smallest key from j on is exchanged with the
// one at j. The result's element j is the position in `keys` of the key that
// ends at j. The sort is not stable: for keys 5, 5, 3 (A, B, C) the order is
// C, B, A, that is 3, 2, 1. Found in t log t steps, not t^2 / 2; the keys are
// logarithms of ageing times, never NaN (keys that compare equal, +0 and -0,
// count as equal, as in the scan).
std::vector<int> selectionOrder(const std::vector<double>& keys);

// ln(ageTime(i, j)) for j = 1..ageingTimeCount(i), in file order, each
// rounded to a double; element 0 is unused.
std::vector<double> ageingLogTimes(const Workspace& ws, int i);

// File positions (1..ageingTimeCount(i)) of the ageing times of temperature i in
// the selection order: ascending ln(ageing time), selectionOrder of
// ageingLogTimes. Element 0 is unused.
std::vector<int> ageingOrder(const Workspace& ws, int i);

}  // namespace tieval
