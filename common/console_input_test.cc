// Prompted input, keys and the file-name dialogue.
#include "common/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/stream_frontend.h"

namespace common {
namespace {

using platform::MemoryConsole;

// Lines are fed to the parsers directly from tables, and to the prompting functions through a
// console in memory that plays a script as the keyboard. Two records are then compared: the
// transcript, which holds every line as it was shown, and the screen's rows, which hold what is
// left at the end. They differ once a rejected answer has been settled, and several tests check
// both for that reason.
TEST(ParseInt16Answer, AcceptsRoundsAndRejects) {
  // The halves pin rounding to even, and "32767.5" shows that the range applies to the rounded
  // number, here 32768. Blank lines count as 0, while "." and "-" hold no digit and are refused.
  const struct {
    const char* line;
    std::optional<int> value;
    Rejection rejection;
  } cases[] = {
      {"7", 7, Rejection::none},        {"  7  ", 7, Rejection::none},
      {"", 0, Rejection::none},         {"   ", 0, Rejection::none},
      {"2.5", 2, Rejection::none},      {"3.5", 4, Rejection::none},
      {"-2.5", -2, Rejection::none},    {"32767", 32767, Rejection::none},
      {"-32768", -32768, Rejection::none}, {"1e3", 1000, Rejection::none},
      {"40000", std::nullopt, Rejection::overflow},
      {"32767.5", std::nullopt, Rejection::overflow},
      {"-32769", std::nullopt, Rejection::overflow},
      {"abc", std::nullopt, Rejection::redo},  {"12abc", std::nullopt, Rejection::redo},
      {"12 34", std::nullopt, Rejection::redo}, {"1,2", std::nullopt, Rejection::redo},
      {".", std::nullopt, Rejection::redo},     {"-", std::nullopt, Rejection::redo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto answer = parseInt16Answer(c.line);
    EXPECT_EQ(c.rejection, answer.rejection);
    if (c.value) {
      // An ASSERT, because the next line reads the value and must not run when there is none.
      ASSERT_TRUE(answer.value);
      EXPECT_EQ(*c.value, *answer.value);
    } else {
      EXPECT_FALSE(answer.value);
    }
  }
}

TEST(ParseRealAnswer, ReadsDecimalNotation) {
  // "1D-16" takes D as an exponent mark like E, and "-.5" needs no digit before its point.
  const struct {
    const char* line;
    std::optional<double> value;
    Rejection rejection;
  } cases[] = {
      {"1e3", 1000, Rejection::none},
      {"1E15", 1e15, Rejection::none},
      {"1e-16", 1e-16, Rejection::none},
      {"0.333333333333333333", 0.333333333333333333, Rejection::none},
      {"-.5", -0.5, Rejection::none},
      {"1D-16", 1e-16, Rejection::none},
      {"", 0, Rejection::none},
      {"12,5", std::nullopt, Rejection::redo},
      {"1e999", std::nullopt, Rejection::overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto answer = parseRealAnswer(c.line);
    EXPECT_EQ(c.rejection, answer.rejection);
    // The optionals are compared whole, so a missing value must be missing on both sides, and the
    // doubles must be equal to the last bit.
    EXPECT_EQ(c.value, answer.value);
  }
}

TEST(ParseTextAnswer, DropsBlanksAndHonoursQuotes) {
  // Blanks inside quotes stay and those outside go. A missing value stands for a rejection, so the
  // table needs no column for its kind.
  const struct {
    const char* line;
    std::optional<std::string> value;
  } cases[] = {
      {"  oven1.dat  ", "oven1.dat"},
      {"", ""},
      {"a,b", std::nullopt},
      {"\"a,b\"", "a,b"},
      {"  \" spaced \"", " spaced "},
      {"data\\run2", "data\\run2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.value, parseTextAnswer(c.line).value);
  }
}

TEST(PromptedInput, RejectedAnswersShowTheirMessagesAndAskAgain) {
  // One line for each outcome: too large for 16 bits, no number at all, and a number between
  // blanks.
  MemoryConsole memory("40000\nabc\n 12 \n");
  EXPECT_EQ(12, promptedInput<std::int16_t>(memory.console(), "Count "));
  // The two spaces before the last 12 are the prompt's own and the one typed.
  EXPECT_EQ("Count 40000\nOverflow\nRedo from start\nCount abc\nRedo from start\nCount  12 \n",
            memory.transcript());
}

TEST(PromptedAnswer, GivesTheLineTypedAndWhetherOneWasRejected) {
  // The script serves two questions: the first uses up two lines, the second only "7", which shows
  // that the flag starts afresh with each call.
  MemoryConsole memory("abc\n 12 \n7\n");
  TypedAnswer<std::int16_t> second = promptedAnswer<std::int16_t>(memory.console(), "Count ");
  EXPECT_EQ(12, second.value);
  EXPECT_EQ(" 12 ", second.line);
  EXPECT_TRUE(second.rejectedBefore);
  TypedAnswer<std::int16_t> first = promptedAnswer<std::int16_t>(memory.console(), "Count ");
  EXPECT_EQ("7", first.line);
  EXPECT_FALSE(first.rejectedBefore);
}

// A blank row becomes "", since npos + 1 wraps to 0.
std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// The rows from the first, blanks at their ends left out.
std::vector<std::string> rowsOf(const platform::Screen& screen, int count) {
  std::vector<std::string> rows;
  for (int r = 1; r <= count; ++r) rows.push_back(trimmed(screen.rowText(r)));
  return rows;
}

TEST(AnswerPlace, SettledAnswerStandsWhereTheFirstWasTypedAndTheTranscriptKeepsAll) {
  // The last case shows nine lines in a window of five rows, so "Above" scrolls away and has to be
  // written back from the copy.
  const struct {
    const char* name;
    const char* script;
    int windowBottom;  // a short window makes the rejections scroll it
    const char* transcript;
  } cases[] = {
      {"one rejection", "abc\n7\n", 24,
       "Above\nLabel Count abc\nRedo from start\nCount 7\n"},
      {"overflow", "40000\n7\n", 24,
       "Above\nLabel Count 40000\nOverflow\nRedo from start\nCount 7\n"},
      {"rejections that scroll", "abc\nx\n40000\n7\n", 5,
       "Above\nLabel Count abc\nRedo from start\nCount x\nRedo from start\nCount 40000\nOverflow\n"
       "Redo from start\nCount 7\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole memory(c.script);
    platform::Screen& screen = memory.screen();
    screen.setTextWindow(1, c.windowBottom);
    screen.put("Above");
    screen.endLine();
    screen.put("Label ");  // a label written before the prompt stays in front of it
    // Taken after the label, so the question begins at column 7 and the label belongs to the row's
    // saved start.
    AnswerPlace place(screen);
    TypedAnswer<std::int16_t> answer = promptedAnswer<std::int16_t>(memory.console(), "Count ");
    place.settle("Count ", answer.line);
    // The same rows are expected in every case, however many answers were rejected and whether or
    // not the window scrolled.
    EXPECT_EQ((std::vector<std::string>{"Above", "Label Count 7", "", "", "", ""}), rowsOf(screen, 6));
    EXPECT_EQ(3, screen.row());
    EXPECT_EQ(1, screen.column());
    // Settling rewrites rows on the screen, yet none of that writing may appear here.
    EXPECT_EQ(c.transcript, memory.transcript());
    // What comes next is written from there, and to the transcript.
    screen.put("Next");
    EXPECT_EQ("Next", trimmed(screen.rowText(3)));
    // The added text proves that the listener was put back after settling.
    EXPECT_EQ(std::string(c.transcript) + "Next", memory.transcript());
  }
}

TEST(ChooseKey, IgnoresOtherKeysAndReturnsUpperCase) {
  // The letter x, the digit and the line-end characters are passed over until the small n, which
  // comes back as a capital.
  MemoryConsole memory("x\n1\n\rn\n");
  EXPECT_EQ('N', chooseKey(memory.console(), "YN"));
  EXPECT_EQ("", memory.transcript());
}

TEST(AskDataFileName, ComposesDriveDirectoryAndName) {
  // An empty directory line becomes ".", only the first character of the drive answer is used, and
  // a directory of several levels passes through unchanged.
  const struct {
    const char* script;
    const char* name;
  } cases[] = {
      {"c\ntests\noven1.dat\n", "c:\\tests\\oven1.dat"},
      {"A\n\nX.DAT\n", "A:\\.\\X.DAT"},
      {"d:\n\nf\n", "d:\\.\\f"},
      {"c:\\\ndata\\run2\noven1.dat\n", "c:\\data\\run2\\oven1.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    MemoryConsole memory(c.script);
    EXPECT_EQ(c.name, askDataFileName(memory.console()));
  }
  MemoryConsole memory("c\ntests\noven1.dat\n");
  askDataFileName(memory.console());
  // Each row is cut to the length of the expected text (38, 30 and 29 characters), which leaves
  // the rest of the row out of the comparison.
  EXPECT_EQ("Enter the drive letter for your data c", memory.screen().rowText(1).substr(0, 38));
  EXPECT_EQ("Enter the directory name tests", memory.screen().rowText(2).substr(0, 30));
  EXPECT_EQ("Enter the file name oven1.dat", memory.screen().rowText(3).substr(0, 29));
  EXPECT_EQ(4, memory.screen().row());
}

TEST(AskDataFileName, KeepsToThreeRowsWhateverWasRejected) {
  // The second line fails for its comma outside quotes, the fourth for the text after its closing
  // quote; the other three are accepted.
  MemoryConsole memory("c\na,b\ntests\n\"x\" y\noven1.dat\n");
  EXPECT_EQ("c:\\tests\\oven1.dat", askDataFileName(memory.console()));
  EXPECT_EQ((std::vector<std::string>{"Enter the drive letter for your data c",
                                      "Enter the directory name tests",
                                      "Enter the file name oven1.dat", ""}),
            rowsOf(memory.screen(), 4));
  // Two rejections would have left the cursor further down; row 4 shows that each question was
  // settled before the next began.
  EXPECT_EQ(4, memory.screen().row());
  EXPECT_EQ("Enter the drive letter for your data c\nEnter the directory name a,b\nRedo from start\n"
            "Enter the directory name tests\nEnter the file name \"x\" y\nRedo from start\n"
            "Enter the file name oven1.dat\n",
            memory.transcript());
}

}  // namespace
}  // namespace common
