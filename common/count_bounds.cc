// The bounds of a test data file's counts, in the words its writer and its
// readers both use.
#include "common/count_bounds.h"

namespace common {

namespace {

std::string numberText(long n) { return std::to_string(n); }

// " at temperature 2", " for ageing time 1 at temperature 2", or "".
std::string whereItStands(Field field, const Position& at) {
  switch (field) {
    case Field::ageingTimeCount:
    case Field::specimenCount:
    case Field::knownCount: return " at temperature " + numberText(at.i);
    case Field::specimensAged:
      return " for ageing time " + numberText(at.j) + " at temperature " + numberText(at.i);
    default: return "";
  }
}

const char* countName(Field field, bool destructive) {
  switch (field) {
    case Field::temperatureCount: return "Number of test temperatures";
    case Field::maxPerTemperature:
      return destructive ? "Maximum number of ageing times" : "Maximum number of specimens";
    case Field::specimenCapacity: return "Maximum number of specimens per ageing time";
    case Field::ageingTimeCount: return "Number of ageing times";
    case Field::specimensAged:
    case Field::specimenCount: return "Number of specimens";
    case Field::knownCount: return "Number of known times";
    default: return nullptr;
  }
}

// The maximum that bounds a nested count; none (-1) for the others.
long maximumOf(Field field, const DeclaredMaxima& maxima) {
  switch (field) {
    case Field::ageingTimeCount:
    case Field::knownCount: return maxima.perTemperature;
    case Field::specimensAged: return maxima.perAgeingTime;
    default: return -1;
  }
}

}  // namespace

// The words are made only for a count that breaks a bound: the loaders ask
// for every count of a file.
std::string countRefusal(Field field, Position at, long value, const DeclaredMaxima& maxima,
                         bool destructive) {
  const char* name = countName(field, destructive);
  if (name == nullptr) return "";
  const long maximum = maximumOf(field, maxima);
  if (value < 0) return name + (" " + numberText(value)) + whereItStands(field, at) + " is negative";
  if (maximum >= 0 && value > maximum) {
    return name + (" " + numberText(value)) + whereItStands(field, at) +
           " exceeds the declared maximum " + numberText(maximum);
  }
  return "";
}

std::string totalSpecimensRefusal(long total) {
  if (total <= mostSpecimensInAll) return "";
  return "Total number of specimens " + numberText(total) + " exceeds the maximum " +
         numberText(mostSpecimensInAll) + " of one analysis";
}

}  // namespace common
