// Answers files: what an analysis needs beyond its test data file (the kind of
// test, the coefficients of incomplete groups, the selections of a destructive
// test), as JSON that scripts of other programs can write:
//   {"kind": "non-destructive",
//    "incomplete": [{"temperature": 180, "alpha": 0.1, "beta": 0.2, "mu": 0.9, "epsilon": 1.1,
//                    "censored_at": 5448}]}
//   {"kind": "destructive",
//    "selections": [{"temperature": 180, "first": 3, "count": 4, "table_f995": 7.51},
//                   {"temperature": 200, "first": 3, "count": 4, "table_f995": "exact"}]}
// Each entry names its temperature, so that no answer lands on the wrong group.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// alpha, beta, mu and epsilon of one incomplete group, as a table gives them,
// and optionally when its specimens without a known time were withdrawn.
struct IncompleteAnswer {
  double temperature = 0;  // the group's ageing temperature, degrees Celsius
  TableCoefficients coefficients;
  // "censored_at", hours: where the maximum-likelihood fit censors them;
  // without it, at the group's longest known time.
  std::optional<double> censoredAt = std::nullopt;
};

// The accepted choice of ageing-time groups at one temperature.
struct SelectionAnswer {
  double temperature = 0;  // degrees Celsius
  int first = 0;           // first group, from 1 in ascending ageing time
  int count = 0;           // number of groups
  std::optional<double> tableF995;  // the table value; nothing: the exact value
};

struct Answers {
  std::optional<common::TestKind> kind;
  std::vector<IncompleteAnswer> incomplete;  // one per incomplete group, in file order
  std::vector<SelectionAnswer> selections;   // one per temperature, in file order
};

// The answers a JSON text holds; a text that breaks the schema fails with
// "Bad answers file: ..." saying what is wrong and where:
// "Bad answers file: entry 2 of \"incomplete\" has no \"epsilon\"".
Answers answersFromJson(std::string_view text);

// The JSON text of `answers` (what --save-answers writes); reading it back
// gives the same values to the last bit.
std::string answersJson(const Answers& answers);

// Fails unless the answers hold exactly one entry per incomplete group, in
// order, each naming that group's temperature: "No answer for the incomplete
// group at temperature 180 (alpha, beta, mu, epsilon)".
void checkIncompleteAnswers(const Answers& answers, const std::vector<double>& incompleteTemperatures);

// One temperature of a destructive test: its ageing temperature and how many
// ageing times it has.
struct DestructiveTemperature {
  double celsius = 0;
  int ageingTimes = 0;
};

// Fails unless the answers hold exactly one selection per temperature, in
// order, naming its temperature, each choosing 3 or more existing groups. The
// check ends at a temperature with fewer than 3 ageing times, where the
// reduction itself fails before anything is written.
void checkSelections(const Answers& answers, const std::vector<DestructiveTemperature>& temperatures);

// Fails when the answers name a kind other than `kind`.
void checkKind(const Answers& answers, common::TestKind kind);

// "180", "180.5", "-3.25": a temperature as messages show it.
std::string temperatureText(double celsius);

}  // namespace tieval
