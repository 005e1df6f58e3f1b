// The order in which the ageing-time groups of one temperature are numbered
// for the selection, ascending ageing time, and the groups in that order.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tieval/destructive/property_groups.h"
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

// File positions (1..ageingTimeCount(i)) of the ageing times of temperature i in
// the selection order: ascending ln(ageing time), each rounded to a double,
// as selectionOrder leaves them. Element 0 is unused. The reduction finds it
// once and keeps it in ws.selectionOrder(i), which everything after reads.
std::vector<int> ageingOrder(const Workspace& ws, int i);

// The groups of temperature i numbered as ws.selectionOrder(i) has them:
// group n is the file's ageing time selectionOrder(i)[n], with its
// ln(ageing time in hours), its specimens and their property values; means
// and variances are zero, for propertyGroupSummary. For ageing times 2000,
// 500, 1000 (order 0, 2, 3, 1) group 1 is the 500 hours.
PropertyGroups orderedGroups(const Workspace& ws, int i);

// Appends the positions 1..n in ascending order of value(position), equal
// values (+0 and -0 too) by position and values that are no number last:
// for 5, NaN, 3, 5 -> 3, 1, 4, 2.
template <class Index, class Value>
void appendAscending(std::vector<Index>& order, long n, Value value) {
  struct Entry {
    double value;
    bool number;
    Index position;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(std::max(n, 0L)));
  for (long j = 1; j <= n; ++j) {
    const double v = value(j);
    entries.push_back({v, !std::isnan(v), static_cast<Index>(j)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.number != b.number) return a.number;
    if (a.number && a.value != b.value) return a.value < b.value;
    return a.position < b.position;
  });
  for (const Entry& e : entries) order.push_back(e.position);
}

// The specimens k = 1..size of each group in ascending property value, group
// after group (the figures' marks at one place lie side by side in it).
std::vector<std::int16_t> specimenOrder(const PropertyGroups& g);

}  // namespace tieval
