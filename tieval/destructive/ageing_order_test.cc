// The selection order of ageing-time groups, against the selection sort it
// stands for.
#include "tieval/destructive/ageing_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tieval {
namespace {

// The selection sort itself, t^2 / 2 comparisons: at each place the first
// strictly smallest key from there on is exchanged into it.
std::vector<int> scannedOrder(std::vector<double> keys) {
  // Starts as the identity, so each element names the position its key came from, and element 0
  // stays 0 as in selectionOrder.
  std::vector<int> order(keys.size(), 0);
  for (std::size_t j = 1; j < keys.size(); ++j) order[j] = static_cast<int>(j);
  for (std::size_t j = 1; j < keys.size(); ++j) {
    // The strict `<` below keeps p at the earliest of equal keys. For 5, 5, 3 the first pass takes
    // p = 3 and leaves 3, 5, 5 with order 3, 2, 1; the second pass finds nothing smaller and
    // exchanges place 2 with itself.
    std::size_t p = j;
    for (std::size_t q = j + 1; q < keys.size(); ++q) {
      if (keys[q] < keys[p]) p = q;
    }
    // Keys and positions must be exchanged together, or later passes would compare keys that order
    // no longer describes.
    std::swap(keys[j], keys[p]);
    std::swap(order[j], order[p]);
  }
  return order;
}

// The cases reach each way out of selectionOrder: ascending keys return at once, distinct ones
// take the sorted order, and repeated ones out of order go through the heaps. In "equal after an
// exchange", 2, 1, 2, 1 becomes 1, 2, 2, 1 and then 1, 1, 2, 2, so the order is 2, 4, 3, 1 where a
// stable sort would give 2, 4, 1, 3.
TEST(SelectionOrder, CommentExampleAndSmallCases) {
  const struct {
    const char* name;
    std::vector<double> keys;  // element 0 unused
    std::vector<int> order;
  } cases[] = {
      {"5, 5, 3: not stable", {0, 5, 5, 3}, {0, 3, 2, 1}},
      {"none", {0}, {0}},
      {"one", {0, 7}, {0, 1}},
      {"ascending", {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"ascending with equal keys", {0, 1, 1, 2, 2, 2}, {0, 1, 2, 3, 4, 5}},
      {"descending", {0, 3, 2, 1}, {0, 3, 2, 1}},
      {"all equal", {0, 4, 4, 4, 4}, {0, 1, 2, 3, 4}},
      {"equal after an exchange", {0, 2, 1, 2, 1}, {0, 2, 4, 3, 1}},
      {"+0 and -0 are equal", {0, 0.0, -0.0, -1}, {0, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.order, selectionOrder(c.keys));
    // Holds the scan to the same written-out orders, since the random tests below rely on it
    // alone.
    EXPECT_EQ(scannedOrder(c.keys), selectionOrder(c.keys));
  }
}

// Many equal keys make the exchanges move equal keys past each other: the
// order must still be the scan's, place for place.
TEST(SelectionOrder, SameAsTheScanOnKeysWithManyEqualOnes) {
  std::mt19937 random(7);
  // One distinct value makes all keys equal, which returns as already ascending.
  for (int distinct : {1, 2, 3, 10, 1000}) {
    // Only 1000 groups reach the byte-wise sort, which starts at 256 keys; the smaller counts use
    // std::stable_sort.
    for (int t : {2, 3, 5, 17, 64, 65, 1000}) {
      SCOPED_TRACE(std::to_string(distinct) + " distinct keys, " + std::to_string(t) + " groups");
      std::uniform_int_distribution<int> key(1, distinct);
      std::vector<double> keys(static_cast<std::size_t>(t) + 1, 0.0);
      for (int j = 1; j <= t; ++j) keys[static_cast<std::size_t>(j)] = key(random);
      EXPECT_EQ(scannedOrder(keys), selectionOrder(keys));
    }
  }
}

TEST(SelectionOrder, SameAsTheScanOnDistinctKeys) {
  std::mt19937 random(11);
  // The range spans zero, so the 5000 keys put both signs through the byte-wise sort.
  std::uniform_real_distribution<double> key(-5, 5);
  for (int t : {2, 3, 100, 5000}) {
    SCOPED_TRACE(t);
    std::vector<double> keys(static_cast<std::size_t>(t) + 1, 0.0);
    for (int j = 1; j <= t; ++j) keys[static_cast<std::size_t>(j)] = key(random);
    EXPECT_EQ(scannedOrder(keys), selectionOrder(keys));
  }
}

// Many keys are sorted by their bits: signs, zeros of either sign, tiny and
// huge values and infinities must order as `<` has them, ties by place.
TEST(SelectionOrder, SameAsTheScanOnManyKeysOfEverySign) {
  const double inf = INFINITY;
  // 3 and 3.0000000000000004 are neighbouring doubles that differ only in the lowest bit, so the
  // pass over the lowest byte has to tell them apart.
  const std::vector<double> kinds = {-inf, -1e300, -2.5, -1e-310, -0.0, 0.0,
                                     1e-310, 0.1, 3, 3.0000000000000004, 1e300, inf};
  std::mt19937 random(13);
  for (std::size_t distinct : {std::size_t{2}, std::size_t{5}, kinds.size()}) {
    // These counts straddle the limit in sortByValue: 255 keys are sorted by comparison, 256 and
    // more by their bits.
    for (int t : {255, 256, 257, 3000}) {
      SCOPED_TRACE(std::to_string(distinct) + " kinds of key, " + std::to_string(t) + " groups");
      // Draws from the end of the list: 2 kinds give 1e300 and infinity, 5 start at 0.1, and only
      // the full list brings in negative values and zeros.
      std::uniform_int_distribution<std::size_t> kind(kinds.size() - distinct, kinds.size() - 1);
      std::vector<double> keys(static_cast<std::size_t>(t) + 1, 0.0);
      for (int j = 1; j <= t; ++j) keys[static_cast<std::size_t>(j)] = kinds[kind(random)];
      EXPECT_EQ(scannedOrder(keys), selectionOrder(keys));
    }
  }
}

TEST(AgeingOrder, FilePositionsInAscendingAgeingTime) {
  Workspace ws;
  ws.groupCount = 1;
  ws.ageingTimeCount.redim(1);
  ws.ageTime.redim(1, 5);
  ws.ageingTimeCount(1) = 5;
  const double times[] = {0, 2000, 500, 4000, 500, 1000};
  for (int j = 1; j <= 5; ++j) ws.ageTime.set(1, j, times[j]);
  // 500 twice: the one at position 2 comes first, the one at 4 second.
  EXPECT_EQ((std::vector<int>{0, 2, 4, 5, 1, 3}), ageingOrder(ws, 1));
}

// The second case stores an order that is not ascending, so the test fails if orderedGroups sorts
// again instead of reading ws.selectionOrder.
TEST(OrderedGroups, NumberedAsTheStoredOrderHasThem) {
  Workspace ws;
  ws.groupCount = 1;
  ws.ageingTimeCount.redim(1);
  ws.ageTime.redim(1, 3);
  ws.specimensAged.redim(1, 3);
  ws.propertyValue.redim(1, 3, 2);
  ws.ageingTimeCount(1) = 3;
  const double times[] = {0, 2000, 500, 1000};
  const int sizes[] = {0, 1, 2, 1};
  for (int j = 1; j <= 3; ++j) {
    ws.ageTime.set(1, j, times[j]);
    ws.specimensAged.set(1, j, static_cast<std::int16_t>(sizes[j]));
    // The value tells where it came from: 22 is the second specimen at file position 2, so a
    // specimen put in the wrong group shows.
    for (int s = 1; s <= sizes[j]; ++s) ws.propertyValue.set(1, j, s, 10 * j + s);
  }
  const struct {
    const char* name;
    std::vector<int> order;
    std::vector<double> hours;  // of groups 1 to 3
  } cases[] = {
      {"as the reduction finds it", ageingOrder(ws, 1), {500, 1000, 2000}},
      {"whatever it holds", {0, 3, 1, 2}, {1000, 2000, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ws.selectionOrder.redim(1);
    // Has to be stored before orderedGroups is called, which takes its numbering from here.
    ws.selectionOrder(1) = c.order;
    const PropertyGroups g = orderedGroups(ws, 1);
    ASSERT_EQ(3, g.count);
    for (long n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      // The file position behind group n: with order 0, 3, 1, 2, group 1 is position 3, with 1000
      // hours and the single value 31.
      const int p = c.order[static_cast<std::size_t>(n)];
      // The logarithm is taken in long double and rounded to double once, because the comparison
      // below is exact.
      const long double hours = c.hours[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(static_cast<double>(std::log(hours)), g.groupLogTime(n));
      EXPECT_EQ(sizes[p], g.groupSize(n));
      for (long s = 1; s <= sizes[p]; ++s) EXPECT_EQ(10 * p + s, g.groupProperty.get(n, s));
      EXPECT_EQ(0, g.groupMean(n));
    }
  }
}

// Ascending values, equal ones (+0 and -0 too) by position, no number last.
TEST(AppendAscending, PositionsInAscendingOrderOfTheirValues) {
  const struct {
    const char* name;
    std::vector<double> values;  // of positions 1..n
    std::vector<int> order;
  } cases[] = {
      {"the header's example", {5, NAN, 3, 5}, {3, 1, 4, 2}},
      {"none", {}, {}},
      {"signed zeros", {0.0, -0.0, -1}, {3, 1, 2}},
      {"infinities before no number", {NAN, INFINITY, -INFINITY, NAN}, {3, 2, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> order = {99};  // appended after what is there
    // Positions count from 1 while the vector counts from 0, hence j - 1.
    appendAscending(order, static_cast<long>(c.values.size()), [&](long j) { return c.values[static_cast<std::size_t>(j - 1)]; });
    std::vector<int> expected = {99};
    expected.insert(expected.end(), c.order.begin(), c.order.end());
    EXPECT_EQ(expected, order);
  }
}

// Group 1 holds 7, 5, 6 and gives 2, 3, 1; group 2 is empty and adds nothing; group 3 gives 1, 2,
// its equal values by position. The 1 stored past group 3's size of 2 must stay unread, or
// position 3 would come first there.
TEST(SpecimenOrder, EachGroupInAscendingPropertyGroupAfterGroup) {
  PropertyGroups g(3, 3);
  const double values[3][3] = {{7, 5, 6}, {1, 0, 0}, {2, 2, 1}};
  const std::int16_t sizes[3] = {3, 0, 2};
  for (long j = 1; j <= 3; ++j) {
    g.groupSize(j) = sizes[j - 1];
    for (long k = 1; k <= 3; ++k) g.groupProperty.set(j, k, values[j - 1][k - 1]);
  }
  EXPECT_EQ((std::vector<std::int16_t>{2, 3, 1, 1, 2}), specimenOrder(g));
}

}  // namespace
}  // namespace tieval
