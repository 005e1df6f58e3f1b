// The work arrays of one temperature of a destructive test: its ageing-time
// groups, numbered from 1 (element 0 unused), in ascending ageing time once
// the reduction has ordered them.
#pragma once

#include <cstdint>

#include "tieval/workspace/arrays.h"

namespace tieval {

struct PropertyGroups {
  // `count` groups of up to `capacity` specimens, every element zero.
  PropertyGroups(std::int16_t count, long capacity);

  std::int16_t count;              // t, ageing-time groups at the temperature
  Array1<double> groupLogTime;     // ln(ageing time in hours), ln(hours)
  Array1<std::int16_t> groupSize;  // specimens aged for the time
  Array2<double> groupProperty;    // property value per specimen slot (j, s), user's unit
  Array1<double> groupMean;        // mean property value, user's unit
  Array1<double> groupVariance;    // variance of the property values, user's unit^2
};

// A negative count, like 0, holds no groups.
inline PropertyGroups::PropertyGroups(std::int16_t groups, long capacity) : count(groups) {
  const long upper = groups > 0 ? groups : 0;
  groupLogTime.redim(upper);
  groupSize.redim(upper);
  groupProperty.redim(upper, capacity);
  groupMean.redim(upper);
  groupVariance.redim(upper);
}

}  // namespace tieval
