// Which runs of ageing-time groups a selection can take. The reduction's
// dialogue, the check of an answers file and the exports all ask here.
#pragma once

#include <string>

namespace tieval {

// The fewest groups of a selection: two groups always lie on their line,
// which leaves nothing to test.
constexpr int fewestChosenGroups = 3;

// Whether groups first .. first + count - 1 all lie among the groups 1..t of
// a temperature with t ageing times and are enough for a line and its
// departure from linearity. With t = 4: (1, 3), (2, 3) and (1, 4) can be
// fitted; (0, 3), (3, 3), (2, 4) and (1, 2) cannot.
bool fittableChoice(int first, int count, int ageingTimes);

// Whether a temperature with `ageingTimes` offers any choice that can be
// fitted: 3 ageing times do, 2 do not.
bool offersChoice(int ageingTimes);

// The choices that can be fitted at a temperature, as messages name them:
// "3 or more groups from 1 to 6" for 6 ageing times.
std::string fittableChoicesText(int ageingTimes);

}  // namespace tieval
