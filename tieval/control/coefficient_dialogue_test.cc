// The coefficient dialogue of incomplete groups: its line and prompts on the
// screen and in the transcript, typed numbers, the end of the input, and its
// place in the group statistics.
#include "tieval/control/coefficient_dialogue.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"

namespace tieval {
namespace {

// Drives the coefficient sources with scripted consoles and compares the returned values, the
// transcript, the screen rows and the input left unread. Most tests call the source directly with
// this one group of 5 specimens and 3 known times; the last hands it to groupStatistics, which
// decides which groups ask. A source keeps a reference to its console, so each MemoryConsole has
// to live until the source has been called.
const IncompleteGroup fiveAgedThreeKnown = {.temperature = 2, .celsius = 220, .specimens = 5,
                                            .known = 3};

// The four answers differ, so two prompts stored in each other's field would fail. The blanks in "
// 5" come from the three-place ### fields of the template.
TEST(CoefficientDialogue, AsksTheFourCoefficientsInTurn) {
  platform::MemoryConsole memory("0.5\n0.25\n0.9\n1.3\n");
  const TableCoefficients c = coefficientDialogue(memory.console())(fiveAgedThreeKnown);
  EXPECT_EQ(0.5, c.alpha);
  EXPECT_EQ(0.25, c.beta);
  EXPECT_EQ(0.9, c.mu);
  EXPECT_EQ(1.3, c.epsilon);
  EXPECT_EQ("For the values   5 and   3 of m and n:\n"
            "Enter the value of alpha 0.5\n"
            "Enter the value of beta  0.25\n"
            "Enter the value of mu    0.9\n"
            "Enter the value of epsilon 1.3\n",
            memory.transcript());
}

// The typed run is the reference for the filled-in one. The second console has an empty script, so
// a prompt that tried to read would fail with the end of the input instead of returning a value.
TEST(CoefficientDialogue, KnownCoefficientsAreShownAsIfTyped) {
  const TableCoefficients known = {.alpha = 0.5, .beta = 0.25, .mu = 0.9, .epsilon = 1.0 / 3};
  platform::MemoryConsole typed("0.5\n0.25\n0.9\n0.3333333333333333\n");
  const TableCoefficients t = coefficientDialogue(typed.console())(fiveAgedThreeKnown);
  platform::MemoryConsole none("");
  const TableCoefficients c = filledInCoefficientDialogue(
      none.console(), [&](const IncompleteGroup& g) {
        // The group given to the outer source must reach the inner one unchanged.
        EXPECT_EQ(220, g.celsius);
        return known;
      })(fiveAgedThreeKnown);
  EXPECT_EQ(typed.transcript(), none.transcript());
  EXPECT_EQ(t.alpha, c.alpha);
  EXPECT_EQ(t.beta, c.beta);
  EXPECT_EQ(t.mu, c.mu);
  // The known value is returned itself, not read back from its text, so it is exactly 1.0 / 3. The
  // next check holds because the sixteen typed digits read as the same double.
  EXPECT_EQ(1.0 / 3, c.epsilon);
  EXPECT_EQ(t.epsilon, c.epsilon);
}

TEST(CoefficientDialogue, PromptsOnTheScreen) {
  platform::MemoryConsole memory("0.5\n0.25\n0.9\n1.3\n");
  coefficientDialogue(memory.console())(fiveAgedThreeKnown);
  const char* const rows[] = {
      "For the values   5 and   3 of m and n:",
      "Enter the value of alpha 0.5",  // the answer starts after one blank
      "Enter the value of beta  0.25",
      "Enter the value of mu    0.9",
      "Enter the value of epsilon 1.3",
      "",
  };
  // Screen rows count from 1 and the array from 0. Row 6 is the blank row after the last answer.
  for (int row = 1; row <= 6; ++row) {
    SCOPED_TRACE(row);
    std::string expected = rows[row - 1];
    // A screen row comes back at its full width of 80, padded with blanks.
    expected.resize(80, ' ');
    EXPECT_EQ(expected, memory.screen().rowText(row));
  }
}

// The first script has five lines for four prompts, since "x" uses one up without answering. The
// last has two, so the third prompt fails.
TEST(CoefficientDialogue, AnswersFollowTheRulesOfTypedNumbers) {
  const struct {
    const char* name;
    std::string script;
    const char* message;  // "" when the dialogue ends normally
    double alpha;
  } cases[] = {
      {"an unreadable answer is asked again", "x\n0.5\n1\n1\n1\n", "", 0.5},
      {"an empty answer is 0", "\n1\n1\n1\n", "", 0},
      {"the input ends in the third prompt", "1\n1\n", "Input past end of file", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryConsole memory(c.script);
    TableCoefficients got;
    EXPECT_EQ(c.message, testing_support::failureOf([&] {
                got = coefficientDialogue(memory.console())(fiveAgedThreeKnown);
              }));
    // After a failure nothing was assigned to the result, so the alpha of that row is not
    // compared.
    if (*c.message == '\0') {
      EXPECT_EQ(c.alpha, got.alpha);
    }
  }
}

// In the group statistics the dialogue asks for the incomplete groups only,
// between the complete ones, which ask nothing.
TEST(CoefficientDialogue, AsksForTheIncompleteGroupsOfTheStatistics) {
  Workspace w;
  w.groupCount = 3;
  w.temperatureC.redim(3);
  w.knownCount.redim(3);
  w.specimenCount.redim(3);
  w.logTime.redim(3, 4);
  // Element 0 is a filler that lets the index run from 1 like the workspace arrays. Group 1 has 3
  // known of 3 and is complete; groups 2 and 3, with 2 of 4 and 3 of 6, are not.
  const int known[] = {0, 3, 2, 3}, aged[] = {0, 3, 4, 6};
  for (long i = 1; i <= 3; ++i) {
    w.temperatureC(i) = 180.0 + 20.0 * static_cast<double>(i);
    w.knownCount(i) = static_cast<std::int16_t>(known[i]);
    w.specimenCount(i) = static_cast<std::int16_t>(aged[i]);
    for (long j = 1; j <= known[i]; ++j) w.logTime.set(i, j, static_cast<double>(j));
  }
  // Two incomplete groups of four prompts take exactly eight answers, 1 throughout for group 2 and
  // 2 for group 3.
  platform::MemoryConsole memory("1\n1\n1\n1\n2\n2\n2\n2\n");
  groupStatistics(w, coefficientDialogue(memory.console()));
  EXPECT_EQ("For the values   4 and   2 of m and n:\n"
            "Enter the value of alpha 1\n"
            "Enter the value of beta  1\n"
            "Enter the value of mu    1\n"
            "Enter the value of epsilon 1\n"
            "For the values   6 and   3 of m and n:\n"
            "Enter the value of alpha 2\n"
            "Enter the value of beta  2\n"
            "Enter the value of mu    2\n"
            "Enter the value of epsilon 2\n",
            memory.transcript());
  EXPECT_EQ("", memory.unread());
  // The complete group counts with an epsilon of 1 beside the typed 1 and 2, giving 4/3.
  EXPECT_DOUBLE_EQ((1.0 + 1 + 2) / 3, w.meanEpsilon);
}

}  // namespace
}  // namespace tieval
