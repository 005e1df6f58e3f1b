// The coefficient prompts of incomplete groups, in the order the tables list
// the coefficients.
#include "tieval/control/coefficient_dialogue.h"

#include "common/console_input.h"
#include "common/number_text.h"

namespace tieval {

CoefficientSource coefficientDialogue(platform::Console& console) {
  return [&console](const IncompleteGroup& group) {
    common::printTemplate(console.screen(), "For the values ### and ### of m and n:",
                          {common::int16Number(group.specimens), common::int16Number(group.known)},
                          common::Separator::lineEnd);
    IncompleteCoefficients c;
    c.alpha = common::promptedInput<double>(console, "Enter the value of alpha ");
    c.beta = common::promptedInput<double>(console, "Enter the value of beta  ");
    c.mu = common::promptedInput<double>(console, "Enter the value of mu    ");
    c.epsilon = common::promptedInput<double>(console, "Enter the value of epsilon ");
    return c;
  };
}

}  // namespace tieval
