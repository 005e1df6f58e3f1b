// The one-pass filter of marks at one place against a set of places, the
// way each figure once kept them, for series mapped up and down the page.
#include "tieval/output/mark_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace tieval {
namespace {

// The model: a mark is drawn when no mark before it in the series took its place.
std::vector<char> bySet(const std::vector<double>& heights) {
  std::set<long long> places;
  std::vector<char> drawn;
  for (double y : heights)
    drawn.push_back(std::isfinite(y) && places.insert(std::llround(y / samePlace)).second);
  return drawn;
}

// The series' marks 1..n in ascending order of `values`, no number last.
std::vector<std::int32_t> ascendingOf(const std::vector<double>& values) {
  Workspace ws;
  ws.groupCount = 1;
  ws.knownCount.redim(1);
  ws.knownCount(1) = static_cast<std::int16_t>(values.size());
  ws.logTime.redim(1, static_cast<long>(values.size()));
  for (std::size_t n = 0; n < values.size(); ++n) ws.logTime.set(1, static_cast<long>(n) + 1, values[n]);
  return logTimeOrder(ws, 1);
}

std::vector<char> filtered(const std::vector<double>& values, double offset, double scale) {
  std::vector<double> heights;
  for (double v : values) heights.push_back(offset + scale * v);
  std::vector<char> drawn;
  const std::vector<std::int32_t> order = ascendingOf(values);
  firstAtEachPlace(std::span<const double>(heights), std::span<const std::int32_t>(order), drawn);
  EXPECT_EQ(bySet(heights), drawn);
  return drawn;
}

TEST(MarkPlaces, TheHeaderExample) {
  EXPECT_EQ((std::vector<char>{1, 0, 1}), filtered({10.00, 10.01, 10.04}, 0, 1));
}

TEST(MarkPlaces, SeriesOfEveryKindAreFilteredAsBySet) {
  const struct {
    const char* name;
    std::vector<double> values;
  } cases[] = {
      {"none", {}},
      {"one", {3}},
      {"equal", {2, 2, 2}},
      {"later first in the run", {1.03, 1.01, 1.02, 5, 1.0}},
      {"not finite among them", {NAN, 1, INFINITY, 1, -INFINITY, NAN, 1.001}},
      {"at a rounding edge", {0.025, 0.0249999, 0.0250001, -0.025, -0.0250001}},
      {"signed zeros", {-0.0, 0.0, 1e-300}},
      {"beyond llround's reach", {1e300, -1e300, 1, 1e300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    filtered(c.values, 0, 1);
    filtered(c.values, 300, -7.5);  // down the page, as a property plot maps them
  }
}

TEST(MarkPlaces, RandomSeriesMappedUpAndDownAreFilteredAsBySet) {
  std::mt19937_64 random(7);
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE(n);
    std::uniform_real_distribution<double> value(0, 3);
    std::vector<double> values;
    for (int k = static_cast<int>(random() % 400); k > 0; --k)
      values.push_back(std::round(value(random) * 100) / 100);
    const double scale =
        (random() % 2 ? 1 : -1) * std::uniform_real_distribution<double>(0.1, 50)(random);
    filtered(values, std::uniform_real_distribution<double>(-100, 400)(random), scale);
  }
}

}  // namespace
}  // namespace tieval
