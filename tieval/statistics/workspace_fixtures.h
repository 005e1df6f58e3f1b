// Workspaces for the statistics tests, filled the way the loaders leave them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/failure.h"
#include "tieval/workspace/workspace.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval::fixtures {

// One ageing temperature: its known times to end point and, when some
// specimens did not reach the end point, the number of specimens aged.
struct TestGroup {
  double celsius;
  std::vector<double> hours;
  std::int16_t specimens = 0;  // 0: as many as there are known times
};

// x = 1 / (theta + 273.15) as the loader stores it.
inline double invTempOf(double celsius) {
  return static_cast<double>(1 / (static_cast<long double>(celsius) + 273.15));
}

// Temperatures, counts, x and y = ln(hours) of the groups, as after loading.
inline Workspace loadedWorkspace(const std::vector<TestGroup>& groups) {
  Workspace w;
  const auto k = static_cast<std::int16_t>(groups.size());
  std::size_t most = 1;
  for (const TestGroup& g : groups) most = std::max(most, g.hours.size());
  w.groupCount = k;
  w.maxPerTemperature = static_cast<std::int16_t>(most);
  w.temperatureC.redim(k);
  w.invTemp.redim(k);
  w.knownCount.redim(k);
  w.specimenCount.redim(k);
  w.ageTime.redim(k, static_cast<long>(most));
  w.logTime.redim(k, static_cast<long>(most));
  for (long i = 1; i <= k; ++i) {
    const TestGroup& g = groups[static_cast<std::size_t>(i - 1)];
    const auto known = static_cast<std::int16_t>(g.hours.size());
    w.temperatureC(i) = g.celsius;
    w.invTemp(i) = invTempOf(g.celsius);
    w.knownCount(i) = known;
    w.specimenCount(i) = g.specimens == 0 ? known : g.specimens;
    for (long j = 1; j <= known; ++j) {
      const double hours = g.hours[static_cast<std::size_t>(j - 1)];
      w.ageTime.set(i, j, hours);
      w.logTime.set(i, j, static_cast<double>(std::log(static_cast<long double>(hours))));
    }
  }
  return w;
}

// The complete reference test: 200, 220 and 240 degrees Celsius, five
// specimens each.
inline std::vector<TestGroup> referenceGroups() {
  return {
      {200, {9000, 10500, 12000, 8000, 11000}},
      {220, {3000, 3500, 2800, 4000, 3300}},
      {240, {900, 1100, 1000, 950, 1200}},
  };
}

// Group statistics of complete groups, which ask nothing.
inline Workspace summarisedWorkspace(const std::vector<TestGroup>& groups) {
  Workspace w = loadedWorkspace(groups);
  groupStatistics(w, [](const IncompleteGroup&) -> TableCoefficients {
    platform::fail("Coefficients asked for a complete group");
  });
  return w;
}

inline Workspace analysedWorkspace(const std::vector<TestGroup>& groups) {
  Workspace w = summarisedWorkspace(groups);
  regressionAnalysis(w);
  return w;
}

// `value` rounded to `decimals` places, for comparing with values quoted to
// that many places.
inline double roundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace tieval::fixtures
