// The rule of a selection's groups.
#include "tieval/destructive/group_choice.h"

namespace tieval {

bool fittableChoice(int first, int count, int ageingTimes) {
  // The last group taken must exist: first 5 with count 4 ends at 8, beyond 6 ageing times.
  return first >= 1 && count >= fewestChosenGroups && long{first} + count - 1 <= ageingTimes;
}

// If the shortest run from group 1 does not fit, no other can.
bool offersChoice(int ageingTimes) { return fittableChoice(1, fewestChosenGroups, ageingTimes); }

std::string fittableChoicesText(int ageingTimes) {
  return std::to_string(fewestChosenGroups) + " or more groups from 1 to " + std::to_string(ageingTimes);
}

}  // namespace tieval
