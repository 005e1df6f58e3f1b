// The rule of a selection's groups: every choice the dialogue refuses or
// takes, every selection an answers file may give, on both sides of each
// limit.
#include "tieval/destructive/group_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace tieval {
namespace {

TEST(FittableChoice, GroupsThatExistAndAreThreeAtLeast) {
  const struct {
    const char* name;
    int first, count, ageingTimes;
    bool fittable;
  } cases[] = {
      // The header's examples, four ageing times.
      {"the first three", 1, 3, 4, true},
      {"the last three", 2, 3, 4, true},
      {"all four", 1, 4, 4, true},
      {"first group 0", 0, 3, 4, false},
      {"one past the last", 3, 3, 4, false},
      {"all four from the second", 2, 4, 4, false},
      {"two groups", 1, 2, 4, false},
      // The dialogue's refusals, typed at four ageing times.
      {"first group negative", -1, 4, 4, false},
      {"starting beyond the last group", 5, 3, 4, false},
      {"no groups", 1, 0, 4, false},
      {"negative count", 3, -2, 4, false},
      // Six ageing times, as an answers file may choose them.
      {"groups 3 to 6", 3, 4, 6, true},
      {"groups 5 to 8", 5, 4, 6, false},
      {"groups 4 to 6", 4, 3, 6, true},
      {"groups 1 to 7", 1, 7, 6, false},
      // Three ageing times offer one choice, two none.
      {"the only choice", 1, 3, 3, true},
      {"three of two", 1, 3, 2, false},
      {"no ageing times", 1, 3, 0, false},
      // The largest counts the file and the answers allow.
      {"every group of the largest temperature", 1, 32767, 32767, true},
      {"far beyond the largest temperature", 32767, 32767, 32767, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fittable, fittableChoice(c.first, c.count, c.ageingTimes));
  }
}

TEST(OffersChoice, ThreeAgeingTimesAtLeast) {
  const struct { int ageingTimes; bool offers; } cases[] = {
      {-1, false}, {0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {32767, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ageingTimes);
    EXPECT_EQ(c.offers, offersChoice(c.ageingTimes));
  }
}

TEST(FittableChoicesText, NamesTheGroupsToChooseFrom) {
  EXPECT_EQ("3 or more groups from 1 to 6", fittableChoicesText(6));
  EXPECT_EQ("3 or more groups from 1 to 4", fittableChoicesText(4));
}

}  // namespace
}  // namespace tieval
