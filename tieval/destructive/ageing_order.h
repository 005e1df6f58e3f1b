// The order in which the ageing-time groups of one temperature are numbered
// for the selection: ascending ageing time.
#pragma once

#include <vector>

#include "tieval/workspace/workspace.h"

namespace tieval {

// Sorts `keys` ascending by selection, scanning upwards and taking a later
// position only when its key is strictly smaller; each exchange is also made
// in every sequence `exchange(j, p)` stands for. The sort is not stable: for
// keys 5, 5, 3 (A, B, C) the order becomes C, B, A.
template <class Exchange>
void selectionSort(std::vector<double>& keys, Exchange exchange) {
  int t = static_cast<int>(keys.size()) - 1;  // keys[0] is unused
  for (int j = 1; j <= t; ++j) {
    int p = j;
    for (int q = j + 1; q <= t; ++q) {
      if (keys[q] < keys[p]) p = q;
    }
    if (p > j) {
      std::swap(keys[j], keys[p]);
      exchange(j, p);
    }
  }
}

// File positions (1..ageingTimeCount(i)) of the ageing times of temperature i in
// the selection order: ascending ln(ageing time). Element 0 is unused.
std::vector<int> ageingOrder(const Workspace& ws, int i);

}  // namespace tieval
