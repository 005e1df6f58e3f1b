// The bounds a test data file's counts keep to: none is negative, and the
// nested counts stay within the maxima its header declares. A file that breaks
// them cannot be read, so its writer refuses such a count as it is typed and
// its readers refuse the file, in the same words. Beyond them, the most
// specimens one analysis counts.
#pragma once

#include <string>

#include "common/data_file.h"

namespace common {

// The maxima a file's header declares for its nested counts.
struct DeclaredMaxima {
  long perTemperature = 0;  // m: ageing times (destructive) or known times at one temperature
  long perAgeingTime = 0;   // cap: specimens aged for one ageing time (destructive)
};

// Why the count `value` of `field` at `at` breaks the bounds, or "" when it
// keeps to them: knownCount 4 at temperature 1 with m = 3 -> "Number of known
// times 4 at temperature 1 exceeds the declared maximum 3"; temperatureCount -1
// -> "Number of test temperatures -1 is negative".
std::string countRefusal(Field field, Position at, long value, const DeclaredMaxima& maxima,
                         bool destructive);

// The most specimens of all temperatures together that one analysis counts:
// the analysis adds up the specimens, and the known times, of a
// non-destructive test as 16-bit counts, and fails with "Overflow" beyond.
constexpr long mostSpecimensInAll = 32767;

// Why a non-destructive test of `total` specimens at all its temperatures is
// more than one analysis counts, or "" when it is not: 100000 -> "Total
// number of specimens 100000 exceeds the maximum 32767 of one analysis".
std::string totalSpecimensRefusal(long total);

}  // namespace common
