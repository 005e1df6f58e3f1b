// Answers files: the schema, its round trip, and answers that do not fit the
// test refused by temperature.
#include "tieval/control/answers_file.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace tieval {
namespace {

using common::TestKind;
using testing_support::failureOf;

// Exercises the reader, the writer and the checks against a test's groups, with small texts and
// values built in place. Many of the tests are tables whose rows run inside failureOf and are
// compared with the whole message, where an empty message means that nothing fails. Numbers that
// pass through reader and writer are compared exactly, without a tolerance.
TEST(AnswersFromJson, ReadsBothKindsAsTheSchemaGivesThem) {
  const Answers nd = answersFromJson(
      R"({"kind": "non-destructive", "incomplete": [{"temperature": 180, "alpha": 0.1, "beta": 0.2,)"
      R"( "mu": 0.9, "epsilon": 1.1}, {"temperature": 200.5, "alpha": -1e-3, "beta": 2, "mu": 3, "epsilon": 4}]})");
  EXPECT_EQ(TestKind::nonDestructive, nd.kind);
  ASSERT_EQ(2u, nd.incomplete.size());
  EXPECT_EQ(180, nd.incomplete[0].temperature);
  EXPECT_EQ(0.1, nd.incomplete[0].coefficients.alpha);
  EXPECT_EQ(0.2, nd.incomplete[0].coefficients.beta);
  EXPECT_EQ(0.9, nd.incomplete[0].coefficients.mu);
  EXPECT_EQ(1.1, nd.incomplete[0].coefficients.epsilon);
  EXPECT_EQ(200.5, nd.incomplete[1].temperature);
  EXPECT_EQ(-1e-3, nd.incomplete[1].coefficients.alpha);

  const Answers d = answersFromJson(
      R"({"kind": "destructive", "selections": [{"temperature": 180, "first": 3, "count": 4, "table_f995": 7.51},)"
      R"( {"temperature": 200, "first": 2, "count": 5.0, "table_f995": "exact"}]})");
  EXPECT_EQ(TestKind::destructive, d.kind);
  ASSERT_EQ(2u, d.selections.size());
  EXPECT_EQ(3, d.selections[0].first);
  EXPECT_EQ(4, d.selections[0].count);
  // The optional compares equal to 7.51 when it holds that value; an empty one would differ.
  EXPECT_EQ(7.51, d.selections[0].tableF995);
  // Written as 5.0 in the text: a whole number with a zero fraction is accepted.
  EXPECT_EQ(5, d.selections[1].count);
  EXPECT_FALSE(d.selections[1].tableF995.has_value());

  // No key is required at the top level, so an empty object gives no kind and two empty lists.
  const Answers none = answersFromJson("{}");
  EXPECT_FALSE(none.kind.has_value());
  EXPECT_TRUE(none.incomplete.empty() && none.selections.empty());
}

TEST(AnswersJson, ReadsBackToTheSameValues) {
  Answers nd;
  nd.kind = TestKind::nonDestructive;
  // One third has no finite decimal form, and -2.5e-17 and 1e300 lie far apart in size, so a
  // writer that rounded to fixed digits would be caught by the exact comparisons below.
  nd.incomplete = {{180, {0.1, 1.0 / 3, 0.8, 1.2}}, {225.25, {-2.5e-17, 0, 1e300, 7}}};
  Answers d;
  d.kind = TestKind::destructive;
  d.selections = {{180, 3, 4, 7.51}, {200, 1, 6, std::nullopt}};
  for (const Answers& a : {nd, d}) {
    const std::string text = answersJson(a);
    SCOPED_TRACE(text);
    const Answers back = answersFromJson(text);
    EXPECT_EQ(a.kind, back.kind);
    // ASSERT ends the test on a wrong size; the loop could otherwise index past the end of back.
    ASSERT_EQ(a.incomplete.size(), back.incomplete.size());
    for (std::size_t n = 0; n < a.incomplete.size(); ++n) {
      EXPECT_EQ(a.incomplete[n].temperature, back.incomplete[n].temperature);
      EXPECT_EQ(a.incomplete[n].coefficients.alpha, back.incomplete[n].coefficients.alpha);
      EXPECT_EQ(a.incomplete[n].coefficients.beta, back.incomplete[n].coefficients.beta);
      EXPECT_EQ(a.incomplete[n].coefficients.mu, back.incomplete[n].coefficients.mu);
      EXPECT_EQ(a.incomplete[n].coefficients.epsilon, back.incomplete[n].coefficients.epsilon);
    }
    ASSERT_EQ(a.selections.size(), back.selections.size());
    for (std::size_t n = 0; n < a.selections.size(); ++n) {
      EXPECT_EQ(a.selections[n].temperature, back.selections[n].temperature);
      EXPECT_EQ(a.selections[n].first, back.selections[n].first);
      EXPECT_EQ(a.selections[n].count, back.selections[n].count);
      // Two empty optionals compare equal, which covers the exact value of the second selection.
      EXPECT_EQ(a.selections[n].tableF995, back.selections[n].tableF995);
    }
  }
  // The round trip would also pass if reader and writer changed a word together, so the spelling
  // in the text is pinned here.
  EXPECT_NE(std::string::npos, answersJson(d).find(R"("table_f995": "exact")"));
  EXPECT_NE(std::string::npos, answersJson(nd).find(R"("kind": "non-destructive")"));
}

// "censored_at" is optional per incomplete group, read and written back to
// the last bit, and must be a positive number of hours.
TEST(AnswersFromJson, CensoringTimesAreOptionalPositiveHours) {
  // The closing brace is left off so that a further key can be appended; each use adds it.
  const std::string entry = R"({"temperature": 170, "alpha": 1, "beta": 2, "mu": 3, "epsilon": 4)";
  const Answers read = answersFromJson(R"({"incomplete": [)" + entry + R"(, "censored_at": 5448.25}, )" +
                                       entry + "}]}");
  ASSERT_EQ(2u, read.incomplete.size());
  EXPECT_EQ(5448.25, read.incomplete[0].censoredAt);
  EXPECT_FALSE(read.incomplete[1].censoredAt.has_value());

  Answers nd;
  nd.kind = TestKind::nonDestructive;
  // The inner braces of the coefficients are omitted: after the temperature the next four numbers
  // fill alpha to epsilon, and a sixth is the censoring time.
  nd.incomplete = {{170, 1, 2, 3, 4, 1.0 / 3}, {190, 1, 2, 3, 4}};
  const Answers back = answersFromJson(answersJson(nd));
  EXPECT_EQ(1.0 / 3, back.incomplete[0].censoredAt);
  EXPECT_FALSE(back.incomplete[1].censoredAt.has_value());
  // An entry without a time must leave the key out, not write it as null.
  EXPECT_EQ(std::string::npos, answersJson(Answers{nd.kind, {nd.incomplete[1]}, {}}).find("censored_at"));

  // The quoted 5448 fails the general number test before the range is looked at, hence its
  // different message.
  const struct { const char* value; const char* message; } cases[] = {
      {"0", "Bad answers file: \"censored_at\" of entry 1 of \"incomplete\" is not a positive number of hours"},
      {"-5448", "Bad answers file: \"censored_at\" of entry 1 of \"incomplete\" is not a positive number of hours"},
      {"\"5448\"", "Bad answers file: \"censored_at\" of entry 1 of \"incomplete\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = R"({"incomplete": [)" + entry + R"(, "censored_at": )" + c.value + "}]}";
    EXPECT_EQ(c.message, failureOf([&] { answersFromJson(text); }));
  }
}

TEST(AnswersFromJson, SchemaBreachesSayWhatAndWhere) {
  // Each text has a single breach, because the reader stops at the first. The last one is cut off
  // after 23 characters, so the parser reports the end of input at column 24.
  const struct { const char* text; const char* message; } cases[] = {
      {"[1]", "Bad answers file: the answers are not a JSON object"},
      {R"({"kind": "nd"})", "Bad answers file: \"kind\" is neither \"non-destructive\" nor \"destructive\""},
      {R"({"kinds": "destructive"})", "Bad answers file: unknown key \"kinds\" in the answers"},
      {R"({"incomplete": {}})", "Bad answers file: \"incomplete\" is not a list"},
      {R"({"incomplete": [{"temperature": 180, "alpha": 1, "beta": 2, "mu": 3, "epsilon": 4}, 5]})",
       "Bad answers file: entry 2 of \"incomplete\" is not an object"},
      {R"({"incomplete": [{"temperature": 180, "alpha": 1, "beta": 2, "mu": 3}]})",
       "Bad answers file: entry 1 of \"incomplete\" has no \"epsilon\""},
      {R"({"incomplete": [{"temperature": 180, "alpha": "0.1", "beta": 2, "mu": 3, "epsilon": 4}]})",
       "Bad answers file: \"alpha\" of entry 1 of \"incomplete\" is not a number"},
      {R"({"incomplete": [{"temperature": 180, "alpha": 1, "beta": 2, "mu": 3, "epsilon": 4, "eta": 5}]})",
       "Bad answers file: unknown key \"eta\" in entry 1 of \"incomplete\""},
      {R"({"selections": [{"temperature": 180, "first": 3.5, "count": 4, "table_f995": 7.51}]})",
       "Bad answers file: \"first\" of entry 1 of \"selections\" is not a whole number of groups"},
      {R"({"selections": [{"temperature": 180, "first": 3, "count": 4}]})",
       "Bad answers file: entry 1 of \"selections\" has no \"table_f995\""},
      {R"({"selections": [{"temperature": 180, "first": 3, "count": 4, "table_f995": "7.51"}]})",
       "Bad answers file: \"table_f995\" of entry 1 of \"selections\" is neither a number nor \"exact\""},
      {R"({"kind": "destructive", "incomplete": [{"temperature": 1, "alpha": 1, "beta": 2, "mu": 3, "epsilon": 4}]})",
       "Bad answers file: a destructive test has no incomplete groups to answer"},
      {R"({"kind": "non-destructive", "selections": [{"temperature": 1, "first": 1, "count": 3, "table_f995": 1}]})",
       "Bad answers file: a non-destructive test has no selections to answer"},
      {"{\"kind\": \"destructive\",", "Bad answers file: parse error at line 1, column 24: syntax error while "
                                      "parsing object key - unexpected end of input; expected string literal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.message, failureOf([&] { answersFromJson(c.text); }));
  }
}

// A key given twice is refused wherever it stands, naming the key and its
// object: taking either value would hide what the file says.
TEST(AnswersFromJson, DuplicateKeysAreRefusedByName) {
  // The last text also has an object where the kind belongs, yet the duplicate is what gets
  // reported, since it is caught during parsing. The 1 in /kind/a/1 counts from 0, unlike the
  // entry numbers in the other messages.
  const struct { const char* text; const char* message; } cases[] = {
      {R"({"kind": "destructive", "kind": "non-destructive"})",
       "Bad answers file: key \"kind\" given twice in the answers"},
      {R"({"incomplete": [{"temperature": 180, "alpha": 0.1, "alpha": 99, "beta": 2, "mu": 3, "epsilon": 4}]})",
       "Bad answers file: key \"alpha\" given twice in entry 1 of \"incomplete\""},
      {R"({"selections": [{"temperature": 180, "first": 3, "count": 4, "table_f995": 7.51},)"
       R"( {"temperature": 200, "first": 3, "count": 4, "table_f995": 7.7, "count": 5}]})",
       "Bad answers file: key \"count\" given twice in entry 2 of \"selections\""},
      {R"({"incomplete": [], "selections": [], "incomplete": []})",
       "Bad answers file: key \"incomplete\" given twice in the answers"},
      // Deeper than the schema goes, the place is the path to the object.
      {R"({"kind": {"a": [1, {"b": 1, "b": 2}]}})",
       "Bad answers file: key \"b\" given twice in the object at /kind/a/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.message, failureOf([&] { answersFromJson(c.text); }));
  }
  // The same key in sibling objects, or as a value, is no duplicate.
  const Answers two = answersFromJson(
      R"({"kind": "non-destructive", "incomplete": [{"temperature": 180, "alpha": 1, "beta": 2, "mu": 3,)"
      R"( "epsilon": 4}, {"temperature": 200, "alpha": 1, "beta": 2, "mu": 3, "epsilon": 4}]})");
  // The temperature, alpha and other keys recur in both entries, and both entries must be kept.
  EXPECT_EQ(2u, two.incomplete.size());
}

// The coefficients are the same for each entry since checkIncompleteAnswers looks at the
// temperatures alone.
Answers incompleteAt(std::initializer_list<double> temperatures) {
  Answers a;
  for (double t : temperatures) a.incomplete.push_back({t, 0.1, 0.05, 0.8, 1.2});
  return a;
}

TEST(CheckIncompleteAnswers, EachGroupItsOwnAnswerByTemperature) {
  // The rows cover a match, no groups at all, too few answers, a wrong order and too many. In the
  // row with 200 before 180 the first place already fails, so the message speaks of the group at
  // 180.
  const struct { Answers answers; std::vector<double> groups; const char* message; } cases[] = {
      {incompleteAt({180, 200}), {180, 200}, ""},
      {incompleteAt({}), {}, ""},
      {incompleteAt({180}), {180, 200}, "No answer for the incomplete group at temperature 200 (alpha, beta, mu, epsilon)"},
      {incompleteAt({}), {172.5}, "No answer for the incomplete group at temperature 172.5 (alpha, beta, mu, epsilon)"},
      {incompleteAt({200, 180}), {180, 200},
       "The answer for temperature 200 stands where the incomplete group at temperature 180 comes"},
      {incompleteAt({180, 220}), {180},
       "Surplus answer for temperature 220: no incomplete group is left for it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.message, failureOf([&] { checkIncompleteAnswers(c.answers, c.groups); }));
  }
}

// Leaves the kind unset, as checkSelections does not look at it.
Answers selectionsOf(std::initializer_list<SelectionAnswer> selections) {
  Answers a;
  a.selections = selections;
  return a;
}

TEST(CheckSelections, EachTemperatureOneSelectionThatFits) {
  // Three temperatures in file order with 6, 6 and 4 ageing times, so the same choice can fit at
  // one and not at another.
  const std::vector<DestructiveTemperature> test = {{180, 6}, {200, 6}, {220, 4}};
  // Two rows give a selection for 180 alone: its bad fit is reported before the missing one for
  // 200 is reached. At 220, first 2 and count 4 would need a group 5 where there are 4.
  const struct { Answers answers; const char* message; } cases[] = {
      {selectionsOf({{180, 3, 4, 7.51}, {200, 3, 4, 7.70}, {220, 1, 4, std::nullopt}}), ""},
      {selectionsOf({{180, 3, 4, 7.51}, {200, 3, 4, 7.70}}),
       "No selection for temperature 220 (first, count, table_f995)"},
      {selectionsOf({{180, 3, 4, 7.51}, {220, 1, 4, 7.51}, {200, 3, 4, 7.70}}),
       "The selection for temperature 220 stands where temperature 200 comes"},
      {selectionsOf({{180, 3, 4, 7.51}, {200, 3, 4, 7.70}, {220, 2, 4, 7.51}}),
       "The selection for temperature 220 (groups 2 to 5) does not fit: choose 3 or more groups from 1 to 4"},
      {selectionsOf({{180, 0, 4, 7.51}}),
       "The selection for temperature 180 (groups 0 to 3) does not fit: choose 3 or more groups from 1 to 6"},
      {selectionsOf({{180, 1, 2, 7.51}}),
       "The selection for temperature 180 (groups 1 to 2) does not fit: choose 3 or more groups from 1 to 6"},
      {selectionsOf({{180, 3, 4, 7.51}, {200, 3, 4, 7.70}, {220, 1, 4, 1}, {240, 1, 3, 1}}),
       "Surplus selection for temperature 240: the test has no temperature left for it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.message, failureOf([&] { checkSelections(c.answers, test); }));
  }
}

// The 2 ageing times at 200 are fewer than the 3 a selection needs, so the check passes there
// without a selection for 200 or for 220, although 220 has enough. The temperature before the stop
// is still checked in full, both for a missing selection and for one that does not fit.
TEST(CheckSelections, EndsAtATemperatureThatOffersNoChoice) {
  const std::vector<DestructiveTemperature> test = {{180, 6}, {200, 2}, {220, 4}};
  EXPECT_EQ("", failureOf([&] { checkSelections(selectionsOf({{180, 3, 4, 7.51}}), test); }));
  EXPECT_EQ("The selection for temperature 180 (groups 5 to 8) does not fit: choose 3 or more groups from 1 to 6",
            failureOf([&] { checkSelections(selectionsOf({{180, 5, 4, 7.51}}), test); }));
  EXPECT_EQ("No selection for temperature 180 (first, count, table_f995)",
            failureOf([&] { checkSelections(selectionsOf({}), test); }));
}

// Covers no kind, the same kind and the other kind; the message names the kind of the answers
// first and that of the test second.
TEST(CheckKind, AnswersOfTheOtherKindAreRefused) {
  Answers a;
  EXPECT_EQ("", failureOf([&] { checkKind(a, TestKind::destructive); }));
  a.kind = TestKind::destructive;
  EXPECT_EQ("", failureOf([&] { checkKind(a, TestKind::destructive); }));
  EXPECT_EQ("The answers are for a destructive test, not a non-destructive one",
            failureOf([&] { checkKind(a, TestKind::nonDestructive); }));
}

}  // namespace
}  // namespace tieval
