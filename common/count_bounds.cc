// The bounds of a test data file's counts, in the words both programs use.
#include "common/count_bounds.h"

namespace common {

namespace {

std::string numberText(long n) { return std::to_string(n); }

std::string atTemperature(const Position& at) { return " at temperature " + numberText(at.i); }

std::string forAgeingTime(const Position& at) {
  return " for ageing time " + numberText(at.j) + atTemperature(at);
}

// "Number of known times -1 at temperature 2 is negative", "... 4 at
// temperature 1 exceeds the declared maximum 3", or "".
std::string bounded(const std::string& what, const std::string& where, long value, long maximum) {
  if (value < 0) return what + " " + numberText(value) + where + " is negative";
  if (value > maximum) {
    return what + " " + numberText(value) + where + " exceeds the declared maximum " +
           numberText(maximum);
  }
  return "";
}

std::string notNegative(const std::string& what, const std::string& where, long value) {
  return value < 0 ? what + " " + numberText(value) + where + " is negative" : "";
}

}  // namespace

std::string countRefusal(Field field, Position at, long value, const DeclaredMaxima& maxima,
                         bool destructive) {
  switch (field) {
    case Field::temperatureCount: return notNegative("Number of test temperatures", "", value);
    case Field::maxPerTemperature:
      return notNegative(destructive ? "Maximum number of ageing times" : "Maximum number of specimens",
                         "", value);
    case Field::specimenCapacity:
      return notNegative("Maximum number of specimens per ageing time", "", value);
    case Field::ageingTimeCount:
      return bounded("Number of ageing times", atTemperature(at), value, maxima.perTemperature);
    case Field::specimensAged:
      return bounded("Number of specimens", forAgeingTime(at), value, maxima.perAgeingTime);
    case Field::specimenCount: return notNegative("Number of specimens", atTemperature(at), value);
    case Field::knownCount:
      return bounded("Number of known times", atTemperature(at), value, maxima.perTemperature);
    default: return "";
  }
}

}  // namespace common
