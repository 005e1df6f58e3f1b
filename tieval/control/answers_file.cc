// Reading, writing and checking answers files, with nlohmann's JSON.
#include "tieval/control/answers_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "common/json_keys.h"
#include "platform/failure.h"
#include "tieval/destructive/group_choice.h"

namespace tieval {

namespace {

using json = nlohmann::ordered_json;
using common::TestKind;

// Turns the text of an answers file into an Answers value and back, and holds such a value against
// the test it is meant for. Reading parses the text, refuses duplicate and unknown keys, converts
// the entries one by one and last compares the lists with the kind. That settles the form alone;
// the check functions need the temperatures of the test data, so they run as a separate step on a
// value already read. A breach of either sort ends in a failure at the first one met.
constexpr std::string_view nonDestructiveName = "non-destructive";
constexpr std::string_view destructiveName = "destructive";

// Never returns, so callers may use an iterator or value straight after the test that guards it.
[[noreturn]] void bad(const std::string& what) { platform::fail("Bad answers file: " + what); }

std::string kindName(TestKind kind) {
  return std::string(kind == TestKind::destructive ? destructiveName : nonDestructiveName);
}

std::string entryName(std::size_t index, std::string_view list) {
  return "entry " + std::to_string(index + 1) + " of \"" + std::string(list) + "\"";
}

// Every key of `object` must be one of `keys`: a misspelt key is no silent default.
void refuseUnknownKeys(const json& object, std::initializer_list<std::string_view> keys,
                       const std::string& where) {
  // An array would also iterate here, with its indexes as keys, so callers make sure of an object
  // first.
  for (const auto& item : object.items()) {
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
      bad("unknown key \"" + platform::excerpt(item.key()) + "\" in " + where);
    }
  }
}

double numberAt(const json& object, const char* key, const std::string& where) {
  auto found = object.find(key);
  if (found == object.end()) bad(where + " has no \"" + key + "\"");
  // Integers and fractions both pass, so 180 is read as 180.0, while the string "0.1" is refused.
  // Testing first keeps the conversion below from throwing the library's own error.
  if (!found->is_number()) bad("\"" + std::string(key) + "\" of " + where + " is not a number");
  return found->get<double>();
}

int wholeNumberAt(const json& object, const char* key, const std::string& where) {
  const double value = numberAt(object, key, where);
  // 5.0 passes as 5 and 3.5 does not. The bound of 32767 keeps the cast in range and later sums
  // such as first + count - 1 within int. Zero and negative numbers get through; whether the
  // groups exist is for checkSelections to decide.
  if (value != std::floor(value) || std::fabs(value) > std::numeric_limits<std::int16_t>::max()) {
    bad("\"" + std::string(key) + "\" of " + where + " is not a whole number of groups");
  }
  return static_cast<int>(value);
}

const json& listAt(const json& document, const char* key) {
  // Static because a reference to it is returned; an absent list and an empty one look the same to
  // the caller.
  static const json none = json::array();
  auto found = document.find(key);
  if (found == document.end()) return none;
  if (!found->is_array()) bad("\"" + std::string(key) + "\" is not a list");
  return *found;
}

const json& entryObject(const json& entry, std::size_t index, std::string_view list) {
  if (!entry.is_object()) bad(entryName(index, list) + " is not an object");
  return entry;
}

// The optional "censored_at" of an incomplete entry: hours, above zero.
std::optional<double> censoredAtOf(const json& entry, const std::string& where) {
  // Tested first because numberAt takes a missing key for a failure. A null counts as present and
  // is refused as not a number.
  if (!entry.contains("censored_at")) return std::nullopt;
  const double hours = numberAt(entry, "censored_at", where);
  if (!(hours > 0) || !std::isfinite(hours)) bad("\"censored_at\" of " + where + " is not a positive number of hours");
  return hours;
}

IncompleteAnswer incompleteAnswerOf(const json& entry, std::size_t index) {
  const std::string where = entryName(index, "incomplete");
  refuseUnknownKeys(entryObject(entry, index, "incomplete"),
                    {"temperature", "alpha", "beta", "mu", "epsilon", "censored_at"}, where);
  IncompleteAnswer answer;
  answer.temperature = numberAt(entry, "temperature", where);
  // Braced initialisers are evaluated from left to right, so with several coefficients missing the
  // message names the first in this order.
  answer.coefficients = {.alpha = numberAt(entry, "alpha", where),
                         .beta = numberAt(entry, "beta", where),
                         .mu = numberAt(entry, "mu", where),
                         .epsilon = numberAt(entry, "epsilon", where)};
  answer.censoredAt = censoredAtOf(entry, where);
  return answer;
}

SelectionAnswer selectionAnswerOf(const json& entry, std::size_t index) {
  const std::string where = entryName(index, "selections");
  refuseUnknownKeys(entryObject(entry, index, "selections"), {"temperature", "first", "count", "table_f995"},
                    where);
  SelectionAnswer answer;
  answer.temperature = numberAt(entry, "temperature", where);
  answer.first = wholeNumberAt(entry, "first", where);
  answer.count = wholeNumberAt(entry, "count", where);
  // An empty tableF995 means the exact value, so a forgotten key must fail here instead of passing
  // for "exact".
  auto table = entry.find("table_f995");
  if (table == entry.end()) bad(where + " has no \"table_f995\"");
  if (table->is_string() && table->get<std::string>() == "exact") return answer;
  if (!table->is_number()) bad("\"table_f995\" of " + where + " is neither a number nor \"exact\"");
  answer.tableF995 = table->get<double>();
  return answer;
}

// "the answers", "entry 2 of \"selections\"", else the path: "the object at /kind/a/1".
std::string placeOfObject(const std::vector<common::JsonStep>& steps) {
  if (steps.empty()) return "the answers";
  // A duplicate in the second selection arrives as the steps selections and 1, and gives entry 2
  // of "selections".
  if (steps.size() == 2 && steps[1].inList) return entryName(std::stoul(steps[1].name), platform::excerpt(steps[0].name));
  return common::jsonPath(steps);
}

// The tolerance follows the size of the temperature, about 1.8e-7 at 180, and does not drop below
// 1e-9 near zero.
bool sameTemperature(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace

std::string temperatureText(double celsius) {
  char text[32];
  // to_chars gives the shortest text that reads back to the same double, such as 172.5, and writes
  // no terminator, so the end pointer sets the length. 32 characters hold the longest such text.
  auto end = std::to_chars(text, text + sizeof text, celsius).ptr;
  return std::string(text, end);
}

Answers answersFromJson(std::string_view text) {
  // Duplicates have to be caught while parsing, since a finished object holds one value per key.
  const json document = common::parseWithoutDuplicateKeys(text, "Bad answers file: ", placeOfObject);
  if (!document.is_object()) bad("the answers are not a JSON object");
  refuseUnknownKeys(document, {"kind", "incomplete", "selections"}, "the answers");
  Answers answers;
  if (auto kind = document.find("kind"); kind != document.end()) {
    if (kind->is_string() && kind->get<std::string>() == nonDestructiveName) {
      answers.kind = TestKind::nonDestructive;
    } else if (kind->is_string() && kind->get<std::string>() == destructiveName) {
      answers.kind = TestKind::destructive;
    } else {
      bad("\"kind\" is neither \"non-destructive\" nor \"destructive\"");
    }
  }
  const json& incomplete = listAt(document, "incomplete");
  for (std::size_t n = 0; n < incomplete.size(); ++n) answers.incomplete.push_back(incompleteAnswerOf(incomplete[n], n));
  const json& selections = listAt(document, "selections");
  for (std::size_t n = 0; n < selections.size(); ++n) answers.selections.push_back(selectionAnswerOf(selections[n], n));
  // An empty list of the wrong sort is accepted. Without a kind neither rule applies and both
  // lists may be filled.
  if (answers.kind == TestKind::destructive && !answers.incomplete.empty()) {
    bad("a destructive test has no incomplete groups to answer");
  }
  if (answers.kind == TestKind::nonDestructive && !answers.selections.empty()) {
    bad("a non-destructive test has no selections to answer");
  }
  return answers;
}

std::string answersJson(const Answers& answers) {
  json document = json::object();
  if (answers.kind) document["kind"] = kindName(*answers.kind);
  json list = json::array();
  if (answers.kind == TestKind::destructive) {
    for (const SelectionAnswer& a : answers.selections) {
      json entry = {{"temperature", a.temperature}, {"first", a.first}, {"count", a.count}};
      // Both arms are made json because a number and a string have no common type.
      entry["table_f995"] = a.tableF995 ? json(*a.tableF995) : json("exact");
      list.push_back(entry);
    }
    document["selections"] = list;
  } else {
    for (const IncompleteAnswer& a : answers.incomplete) {
      const TableCoefficients& c = a.coefficients;
      json entry = {{"temperature", a.temperature}, {"alpha", c.alpha}, {"beta", c.beta},
                    {"mu", c.mu}, {"epsilon", c.epsilon}};
      // Left out when empty, as the reader would refuse a null.
      if (a.censoredAt) entry["censored_at"] = *a.censoredAt;
      list.push_back(entry);
    }
    document["incomplete"] = list;
  }
  return document.dump(2) + "\n";
}

void checkKind(const Answers& answers, TestKind kind) {
  if (answers.kind && *answers.kind != kind) {
    platform::fail("The answers are for a " + kindName(*answers.kind) + " test, not a " + kindName(kind) + " one");
  }
}

// Walks groups and answers in step, so order counts: answers for 200 and 180 against groups 180
// and 200 fail at the first place, although both temperatures are there. The test for a missing
// answer precedes the access to it.
void checkIncompleteAnswers(const Answers& answers, const std::vector<double>& incompleteTemperatures) {
  const std::size_t given = answers.incomplete.size();
  for (std::size_t n = 0; n < incompleteTemperatures.size(); ++n) {
    const std::string expected = temperatureText(incompleteTemperatures[n]);
    if (n >= given) {
      platform::fail("No answer for the incomplete group at temperature " + expected +
                     " (alpha, beta, mu, epsilon)");
    }
    if (!sameTemperature(answers.incomplete[n].temperature, incompleteTemperatures[n])) {
      platform::fail("The answer for temperature " + temperatureText(answers.incomplete[n].temperature) +
                     " stands where the incomplete group at temperature " + expected + " comes");
    }
  }
  // The entries before this one have been matched, so the index size() is the first surplus one:
  // answers 180 and 220 for the group 180 name 220.
  if (given > incompleteTemperatures.size()) {
    platform::fail("Surplus answer for temperature " +
                   temperatureText(answers.incomplete[incompleteTemperatures.size()].temperature) +
                   ": no incomplete group is left for it");
  }
}

// Goes through the temperatures in step with the selections. Stopping at a temperature without a
// choice also skips the surplus test at the end, so selections for it or later ones are neither
// demanded nor refused.
void checkSelections(const Answers& answers, const std::vector<DestructiveTemperature>& temperatures) {
  const std::size_t given = answers.selections.size();
  for (std::size_t n = 0; n < temperatures.size(); ++n) {
    // No choice is possible here: the reduction stops at this temperature
    // with its own message, and nothing after it is ever asked.
    if (!offersChoice(temperatures[n].ageingTimes)) return;
    const std::string expected = temperatureText(temperatures[n].celsius);
    if (n >= given) {
      platform::fail("No selection for temperature " + expected + " (first, count, table_f995)");
    }
    const SelectionAnswer& a = answers.selections[n];
    if (!sameTemperature(a.temperature, temperatures[n].celsius)) {
      platform::fail("The selection for temperature " + temperatureText(a.temperature) +
                     " stands where temperature " + expected + " comes");
    }
    // The message gives the last group as first + count - 1: first 2 and count 4 with 4 ageing
    // times reads groups 2 to 5.
    if (!fittableChoice(a.first, a.count, temperatures[n].ageingTimes)) {
      platform::fail("The selection for temperature " + expected + " (groups " + std::to_string(a.first) +
                     " to " + std::to_string(a.first + a.count - 1) + ") does not fit: choose " +
                     fittableChoicesText(temperatures[n].ageingTimes));
    }
  }
  if (given > temperatures.size()) {
    platform::fail("Surplus selection for temperature " +
                   temperatureText(answers.selections[temperatures.size()].temperature) +
                   ": the test has no temperature left for it");
  }
}

}  // namespace tieval
