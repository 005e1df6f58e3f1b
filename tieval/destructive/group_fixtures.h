// Work arrays for the destructive tests, filled the way the reduction fills them.
#pragma once

#include <cstdint>
#include <vector>

#include "tieval/destructive/property_groups.h"

namespace tieval::fixtures {

// One ageing-time group: ln(ageing time) and the specimens' property values.
struct LogGroup {
  double logTime;
  std::vector<double> values;
};

// Four groups at ln(hours) 6 to 9: means 100, 88, 76.75 and 63, variances
// 10/3, 2.5, 35/12 and 9; the largest value is 102.
inline const std::vector<LogGroup> fourGroups = {
    {6, {98, 101, 99, 102}},
    {7, {90, 86, 88, 87, 89}},
    {8, {75, 79, 77, 76}},
    {9, {60, 66, 63}},
};

inline PropertyGroups groupsOf(const std::vector<LogGroup>& list, long capacity = 8) {
  PropertyGroups g(static_cast<std::int16_t>(list.size()), capacity);
  for (long j = 1; j <= g.count; ++j) {
    const LogGroup& group = list[static_cast<std::size_t>(j - 1)];
    g.groupLogTime(j) = group.logTime;
    g.groupSize(j) = static_cast<std::int16_t>(group.values.size());
    for (long s = 1; s <= g.groupSize(j); ++s) {
      g.groupProperty.set(j, s, group.values[static_cast<std::size_t>(s - 1)]);
    }
  }
  return g;
}

}  // namespace tieval::fixtures
