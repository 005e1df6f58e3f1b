// Mean and variance of the property values of every ageing-time group of one
// temperature.
#pragma once

#include "tieval/destructive/property_groups.h"

namespace tieval {

// Fills groupMean and groupVariance of groups 1..count from groupProperty and
// groupSize, and returns the largest property value of the temperature, or 0
// when none is greater than 0. Every group needs two specimens at least: the
// variance divides by groupSize - 1 (a single one gives 0 / 0, "Overflow").
// Example: values 80, 78 and 76 give the mean 78 and the variance 4.
double propertyGroupSummary(PropertyGroups& groups);

}  // namespace tieval
