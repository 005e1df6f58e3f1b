// Ageing-time groups in ascending order.
#include "tieval/destructive/ageing_order.h"

#include "common/arithmetic.h"

namespace tieval {

std::vector<int> ageingOrder(const Workspace& ws, int i) {
  int t = ws.ageingTimeCount(i);
  std::vector<double> logTimes(t > 0 ? t + 1 : 1, 0.0);
  std::vector<int> order(logTimes.size(), 0);
  for (int j = 1; j <= t; ++j) {
    logTimes[j] = common::stored(common::naturalLog(ws.ageTime.get(i, j)));
    order[j] = j;
  }
  selectionSort(logTimes, [&](int j, int p) { std::swap(order[j], order[p]); });
  return order;
}

}  // namespace tieval
