// The orders sorted once, and the one pass of each figure over them.
#include "tieval/output/mark_places.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tieval/destructive/ageing_order.h"

namespace tieval {

namespace {

// Beyond this a place in samePlace steps is out of llround's reach.
constexpr double farthestPlace = 4e18;

// The filter as a set of places, for a series with a height out of reach,
// whose place llround cannot give in order.
void firstAtEachPlaceBySet(std::span<const double> heights, std::vector<char>& drawn) {
  std::set<long long> places;
  for (std::size_t n = 0; n < heights.size(); ++n) {
    drawn[n] = std::isfinite(heights[n]) && places.insert(std::llround(heights[n] / samePlace)).second;
  }
}

}  // namespace

std::vector<std::int32_t> logTimeOrder(const Workspace& ws, int i) {
  std::vector<std::int32_t> order;
  appendAscending(order, ws.knownCount(i), [&](long j) { return ws.logTime.get(i, j); });
  return order;
}

MarkOrders markOrders(const Workspace& ws) {
  MarkOrders orders;
  for (int i = 1; i <= ws.groupCount; ++i) orders.logTimes.push_back(logTimeOrder(ws, i));
  return orders;
}

// In ascending order of the values, the heights (and so the places) go up
// or down steadily: a run of marks at one place lies together, and its first
// mark in the series is the least position in the run.
template <class Index>
void firstAtEachPlace(std::span<const double> heights, std::span<const Index> ascending,
                      std::vector<char>& drawn) {
  drawn.assign(heights.size(), 0);
  long long place = 0;
  std::size_t first = heights.size();  // of the run at `place`; none yet
  for (Index j : ascending) {
    const std::size_t n = static_cast<std::size_t>(j) - 1;
    const double y = heights[n];
    if (!std::isfinite(y)) continue;
    if (!(std::fabs(y / samePlace) < farthestPlace)) {
      firstAtEachPlaceBySet(heights, drawn);
      return;
    }
    const long long here = std::llround(y / samePlace);
    if (first < heights.size() && here == place) {
      first = std::min(first, n);
      continue;
    }
    if (first < heights.size()) drawn[first] = 1;
    place = here;
    first = n;
  }
  if (first < heights.size()) drawn[first] = 1;
}

template void firstAtEachPlace(std::span<const double>, std::span<const std::int32_t>,
                               std::vector<char>&);
template void firstAtEachPlace(std::span<const double>, std::span<const std::int16_t>,
                               std::vector<char>&);

}  // namespace tieval
