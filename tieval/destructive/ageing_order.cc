// Ageing-time groups in ascending order.
#include "tieval/destructive/ageing_order.h"

#include <algorithm>
#include <cstddef>

#include "common/arithmetic.h"

namespace tieval {

namespace {

// Finds the first smallest key among those still unplaced: a tournament tree
// over the places, each node holding the winner of its two halves (the
// smaller key, the earlier place where they are equal). A placed key leaves
// the tree; a key moved to another place is entered there again.
class FirstSmallest {
 public:
  explicit FirstSmallest(const std::vector<double>& keys) {
    while (leaves_ < keys.size()) leaves_ *= 2;
    nodes_.assign(2 * leaves_, Entry{});
    for (std::size_t q = 1; q < keys.size(); ++q) nodes_[leaves_ + q] = {keys[q], static_cast<int>(q)};
    for (std::size_t n = leaves_ - 1; n >= 1; --n) nodes_[n] = winner(nodes_[2 * n], nodes_[2 * n + 1]);
  }

  int place() const { return nodes_[1].place; }
  // Place q now holds `key`.
  void enter(int q, double key) { update(q, {key, q}); }
  // Place q is done with.
  void remove(int q) { update(q, Entry{}); }

 private:
  struct Entry {
    double key = 0;
    int place = 0;  // 0: no key
  };

  static Entry winner(const Entry& a, const Entry& b) {
    if (a.place == 0) return b;
    if (b.place == 0) return a;
    // Only a strictly smaller key displaces an earlier one, as in the scan.
    return b.key < a.key ? b : a;
  }

  void update(int q, Entry entry) {
    std::size_t n = leaves_ + static_cast<std::size_t>(q);
    nodes_[n] = entry;
    for (n /= 2; n >= 1; n /= 2) nodes_[n] = winner(nodes_[2 * n], nodes_[2 * n + 1]);
  }

  std::size_t leaves_ = 1;
  std::vector<Entry> nodes_;  // the winner of each subtree
};

// The selection sort's exchanges, played with the tree: t log t steps.
std::vector<int> orderWithEqualKeys(const std::vector<double>& keys) {
  std::vector<double> lying = keys;  // the keys as the exchanges leave them
  std::vector<int> order(keys.size(), 0);
  for (std::size_t j = 1; j < keys.size(); ++j) order[j] = static_cast<int>(j);
  FirstSmallest smallest(lying);
  for (int j = 1; j < static_cast<int>(keys.size()); ++j) {
    // Every key before j is placed, so the first smallest from j on is the
    // first smallest of all that remain.
    const int p = smallest.place();
    if (p > j) {
      std::swap(lying[static_cast<std::size_t>(j)], lying[static_cast<std::size_t>(p)]);
      std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(p)]);
      smallest.enter(p, lying[static_cast<std::size_t>(p)]);
    }
    smallest.remove(j);
  }
  return order;
}

}  // namespace

// Without equal keys there is one ascending order, whichever way it is found.
std::vector<int> selectionOrder(const std::vector<double>& keys) {
  std::vector<int> order(keys.size(), 0);
  for (std::size_t j = 1; j < keys.size(); ++j) order[j] = static_cast<int>(j);
  auto key = [&](int j) { return keys[static_cast<std::size_t>(j)]; };
  std::sort(order.begin() + (keys.empty() ? 0 : 1), order.end(), [&](int a, int b) { return key(a) < key(b); });
  for (std::size_t n = 2; n < order.size(); ++n) {
    if (key(order[n - 1]) == key(order[n])) return orderWithEqualKeys(keys);
  }
  return order;
}

std::vector<int> ageingOrder(const Workspace& ws, int i) {
  const int t = ws.ageingTimeCount(i);
  std::vector<double> logTimes(t > 0 ? t + 1 : 1, 0.0);
  for (int j = 1; j <= t; ++j) logTimes[j] = common::stored(common::naturalLog(ws.ageTime.get(i, j)));
  return selectionOrder(logTimes);
}

}  // namespace tieval
