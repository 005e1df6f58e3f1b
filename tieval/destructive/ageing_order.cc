// Ageing-time groups in ascending order.
#include "tieval/destructive/ageing_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "common/arithmetic.h"

namespace tieval {

namespace {

struct Key {
  double value;
  int place;
};

// A key's value as an unsigned number that orders as the values do: the sign
// bit set on positive values, every bit turned over on negative ones; -0
// counts as +0, as `<` has them equal. Not for NaN.
std::uint64_t orderedBits(double v) {
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);
  return (bits & sign) != 0 ? ~bits : bits | sign;
}

// The keys, listed by place, in ascending value and among equal values by
// place, as a stable sort by value leaves them. Many keys are sorted byte by
// byte from the lowest (each pass stable, a byte all keys share skipped),
// which takes a few passes over them where comparing takes t log t steps;
// few keys, or any NaN (which compares with nothing), go to std::stable_sort.
void sortByValue(std::vector<Key>& keys) {
  const std::size_t n = keys.size();
  constexpr std::size_t fewKeys = 256;
  if (n < fewKeys || std::any_of(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.value); })) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.value < b.value; });
    return;
  }
  // The bits and where the key stood in `keys`, the keys themselves taken
  // back by that at the end: the less each pass moves, the quicker.
  struct Sortable {
    std::uint64_t bits;
    std::size_t at;
  };
  std::vector<Sortable> from(n), to(n);
  std::array<std::array<std::uint32_t, 256>, 8> counts{};
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t bits = orderedBits(keys[i].value);
    from[i] = {bits, i};
    for (std::size_t byte = 0; byte < 8; ++byte) ++counts[byte][(bits >> (8 * byte)) & 0xFF];
  }
  for (std::size_t byte = 0; byte < 8; ++byte) {
    std::array<std::uint32_t, 256>& count = counts[byte];
    if (count[(from[0].bits >> (8 * byte)) & 0xFF] == n) continue;  // the same in every key
    std::uint32_t start = 0;
    for (std::uint32_t& c : count) start += std::exchange(c, start);
    for (const Sortable& s : from) to[count[(s.bits >> (8 * byte)) & 0xFF]++] = s;
    from.swap(to);
  }
  std::vector<Key> sorted(n);
  for (std::size_t i = 0; i < n; ++i) sorted[i] = keys[from[i].at];
  keys.swap(sorted);
}

// ln(ageTime(i, j)) for j = 1..ageingTimeCount(i), in file order, each
// rounded to a double; element 0 is unused.
std::vector<double> ageingLogTimes(const Workspace& ws, int i) {
  const int t = ws.ageingTimeCount(i);
  std::vector<double> logTimes(t > 0 ? t + 1 : 1, 0.0);
  for (int j = 1; j <= t; ++j) logTimes[j] = common::stored(common::naturalLog(ws.ageTime.get(i, j)));
  return logTimes;
}

}  // namespace

// The selection sort places the keys in ascending value; among equal keys it
// takes, at each place j, the one at the earliest place from j on, and the
// key it moves out of place j lands where that one was. So for each value it
// is enough to know the places that hold it: the earliest of them is taken,
// and the key moved out of j (whose value holds j as its earliest place)
// takes the place given up. Each value's places are a min-heap in one slice
// of a shared array, found in the order of a sort by (key, place): t log t
// steps in all.
std::vector<int> selectionOrder(const std::vector<double>& keys) {
  const int t = static_cast<int>(keys.size()) - 1;
  std::vector<int> order(keys.size(), 0);
  for (int j = 1; j <= t; ++j) order[static_cast<std::size_t>(j)] = j;
  // Keys already in ascending order (as a file usually lists its ageing
  // times) stay where they are: each place holds the first smallest of the
  // rest.
  if (std::is_sorted(keys.begin() + (t < 1 ? 0 : 1), keys.end())) return order;
  std::vector<Key> sorted;
  sorted.reserve(static_cast<std::size_t>(t));
  for (int j = 1; j <= t; ++j) sorted.push_back({keys[static_cast<std::size_t>(j)], j});
  sortByValue(sorted);
  // Without equal keys the ascending order is the only one.
  auto equal = [](const Key& a, const Key& b) { return !(a.value < b.value); };
  if (std::adjacent_find(sorted.begin(), sorted.end(), equal) == sorted.end()) {
    for (int n = 0; n < t; ++n) order[static_cast<std::size_t>(n + 1)] = sorted[static_cast<std::size_t>(n)].place;
    return order;
  }
  // Values numbered in ascending order; each one's places, ascending, form
  // its heap places[first[v] .. first[v] + size[v]).
  std::vector<int> valueAt(keys.size(), 0);  // the value at each place, as the exchanges leave them
  std::vector<int> places(static_cast<std::size_t>(t));
  std::vector<int> first, size;
  for (int n = 0; n < t; ++n) {
    const Key& k = sorted[static_cast<std::size_t>(n)];
    if (n == 0 || sorted[static_cast<std::size_t>(n - 1)].value < k.value) {
      first.push_back(n);
      size.push_back(0);
    }
    valueAt[static_cast<std::size_t>(k.place)] = static_cast<int>(first.size()) - 1;
    places[static_cast<std::size_t>(n)] = k.place;
    ++size.back();
  }
  auto heap = [&](int v) {
    auto begin = places.begin() + first[static_cast<std::size_t>(v)];
    return std::pair{begin, begin + size[static_cast<std::size_t>(v)]};
  };
  int smallest = 0;  // the smallest value not yet placed in full
  for (int j = 1; j <= t; ++j) {
    while (size[static_cast<std::size_t>(smallest)] == 0) ++smallest;
    auto [begin, end] = heap(smallest);
    const int p = *begin;  // the earliest place of the smallest value
    std::pop_heap(begin, end, std::greater<>());
    --size[static_cast<std::size_t>(smallest)];
    if (p == j) continue;
    // The key at j goes to p: its value's earliest place, j, becomes p.
    const int moved = valueAt[static_cast<std::size_t>(j)];
    auto [movedBegin, movedEnd] = heap(moved);
    std::pop_heap(movedBegin, movedEnd, std::greater<>());
    *(movedEnd - 1) = p;
    std::push_heap(movedBegin, movedEnd, std::greater<>());
    std::swap(valueAt[static_cast<std::size_t>(j)], valueAt[static_cast<std::size_t>(p)]);
    std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(p)]);
  }
  return order;
}

std::vector<int> ageingOrder(const Workspace& ws, int i) { return selectionOrder(ageingLogTimes(ws, i)); }

// The workspace is read in file order, as it lies in memory.
PropertyGroups orderedGroups(const Workspace& ws, int i) {
  const std::int16_t t = ws.ageingTimeCount(i);
  const std::vector<int>& order = ws.selectionOrder(i);
  PropertyGroups g(t, ws.propertyValue.upper3());
  std::vector<long> groupOf(order.size(), 0);  // file position -> group
  for (std::size_t n = 1; n < order.size(); ++n) groupOf.at(static_cast<std::size_t>(order[n])) = static_cast<long>(n);
  for (long j = 1; j <= t; ++j) {
    const long n = groupOf.at(static_cast<std::size_t>(j));
    g.groupSize(n) = ws.specimensAged.get(i, j);
    g.groupLogTime(n) = common::stored(common::naturalLog(ws.ageTime.get(i, j)));
    for (long s = 1; s <= g.groupSize(n); ++s) g.groupProperty.set(n, s, ws.propertyValue.get(i, j, s));
  }
  return g;
}

std::vector<std::int16_t> specimenOrder(const PropertyGroups& g) {
  std::vector<std::int16_t> order;
  for (long j = 1; j <= g.count; ++j) {
    appendAscending(order, g.groupSize(j), [&](long k) { return g.groupProperty.get(j, k); });
  }
  return order;
}

}  // namespace tieval
