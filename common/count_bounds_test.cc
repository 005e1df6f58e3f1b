// The bounds of a test data file's counts and the words that refuse them.
#include "common/count_bounds.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The refusal texts are compared in full, so a change of wording fails here as surely as a change
// of bound. The tables put values on both sides of each limit, with an empty text standing for an
// accepted count. A separate test covers the fields that are no counts, and the last one the limit
// on the specimens of all temperatures together.
TEST(CountRefusal, NamesTheCountAndWhereItStandsOnEitherSideOfTheBound) {
  // The two maxima differ so that a mix-up shows: 5 specimens for one ageing time pass, while 4
  // ageing times are already too many.
  const DeclaredMaxima maxima{3, 5};
  const struct {
    Field field;
    // The temperature comes first and the ageing time second: {1, 2} reads "for ageing time 2 at
    // temperature 1".
    Position at;
    long value;
    bool destructive;
    const char* refusal;
  } cases[] = {
      {Field::temperatureCount, {}, 0, false, ""},
      {Field::temperatureCount, {}, -1, true, "Number of test temperatures -1 is negative"},
      {Field::maxPerTemperature, {}, -1, true, "Maximum number of ageing times -1 is negative"},
      {Field::maxPerTemperature, {}, -2, false, "Maximum number of specimens -2 is negative"},
      {Field::maxPerTemperature, {}, 32767, false, ""},  // the header bounds nothing itself
      {Field::specimenCapacity, {}, -1, true,
       "Maximum number of specimens per ageing time -1 is negative"},
      {Field::ageingTimeCount, {2}, 3, true, ""},
      {Field::ageingTimeCount, {2}, 4, true,
       "Number of ageing times 4 at temperature 2 exceeds the declared maximum 3"},
      {Field::ageingTimeCount, {1}, -1, true, "Number of ageing times -1 at temperature 1 is negative"},
      {Field::specimensAged, {1, 2}, 5, true, ""},
      {Field::specimensAged, {1, 2}, 6, true,
       "Number of specimens 6 for ageing time 2 at temperature 1 exceeds the declared maximum 5"},
      {Field::specimensAged, {1, 2}, -3, true,
       "Number of specimens -3 for ageing time 2 at temperature 1 is negative"},
      {Field::specimenCount, {2}, 9, false, ""},  // may exceed m: the known times are bounded
      {Field::specimenCount, {2}, -1, false, "Number of specimens -1 at temperature 2 is negative"},
      {Field::knownCount, {1}, 3, false, ""},
      {Field::knownCount, {1}, 4, false,
       "Number of known times 4 at temperature 1 exceeds the declared maximum 3"},
      {Field::knownCount, {4}, -1, false, "Number of known times -1 at temperature 4 is negative"},
      {Field::knownCount, {1}, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    // Accepted cases all have an empty refusal, so the value is traced too, to tell them apart
    // when one fails.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.refusal, countRefusal(c.field, c.at, c.value, maxima, c.destructive));
  }
}

TEST(CountRefusal, RealValuesAreNeverRefused) {
  for (Field field : {Field::temperature, Field::ageingTime, Field::propertyValue, Field::endPoint,
                      Field::knownTime}) {
    // As a count, -5 would be refused as negative; for these fields the function returns before it
    // looks at the value.
    EXPECT_EQ("", countRefusal(field, {1, 1, 1}, -5, {}, true));
  }
}

TEST(TotalSpecimensRefusal, OnEitherSideOfWhatOneAnalysisCounts) {
  // 32767 is the last total accepted and 32768 the first refused.
  const struct {
    long total;
    const char* refusal;
  } cases[] = {
      {0, ""},
      {32767, ""},
      {32768, "Total number of specimens 32768 exceeds the maximum 32767 of one analysis"},
      {100000, "Total number of specimens 100000 exceeds the maximum 32767 of one analysis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(c.refusal, totalSpecimensRefusal(c.total));
  }
}

}  // namespace
}  // namespace common
