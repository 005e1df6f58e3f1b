// The coefficient prompts of incomplete groups, in the order the tables list
// the coefficients.
#include "tieval/control/coefficient_dialogue.h"

#include "common/console_input.h"
#include "common/number_text.h"

namespace tieval {

namespace {

// One coefficient: the user's answer, or the known value shown as if typed.
double coefficient(platform::Console& console, std::string_view prompt, const double* known) {
  if (known == nullptr) return common::promptedInput<double>(console, prompt);
  common::showFilledInAnswer(console, prompt, common::typedText(*known));
  return *known;
}

// The group's line and the four prompts; `known`, when given, answers them.
TableCoefficients coefficientPrompts(platform::Console& console, const IncompleteGroup& group,
                                          const TableCoefficients* known) {
  common::printTemplate(console.screen(), "For the values ### and ### of m and n:",
                        {common::int16Number(group.specimens), common::int16Number(group.known)},
                        common::Separator::lineEnd);
  TableCoefficients c;
  c.alpha = coefficient(console, "Enter the value of alpha ", known ? &known->alpha : nullptr);
  c.beta = coefficient(console, "Enter the value of beta  ", known ? &known->beta : nullptr);
  c.mu = coefficient(console, "Enter the value of mu    ", known ? &known->mu : nullptr);
  c.epsilon = coefficient(console, "Enter the value of epsilon ", known ? &known->epsilon : nullptr);
  return c;
}

}  // namespace

CoefficientSource coefficientDialogue(platform::Console& console) {
  return [&console](const IncompleteGroup& group) { return coefficientPrompts(console, group, nullptr); };
}

CoefficientSource filledInCoefficientDialogue(platform::Console& console, CoefficientSource known) {
  return [&console, known = std::move(known)](const IncompleteGroup& group) {
    const TableCoefficients c = known(group);
    return coefficientPrompts(console, group, &c);
  };
}

}  // namespace tieval
