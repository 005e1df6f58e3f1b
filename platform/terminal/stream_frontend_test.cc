// The stream front end: line answers, keys, end of input and the transcript.
#include "platform/terminal/stream_frontend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

// Runs scripted bytes through a StreamFrontend and a Console and compares the answers, the keys
// and the transcript. The reads of a test share one input, so each expected value depends on how
// much the reads before it consumed. An answer is echoed through the screen, but its line end is
// not copied from the script: the last answer here has no LF and still ends its transcript line.
TEST(StreamFrontend, LineAnswersEndAtLfAndDropACrBeforeIt) {
  MemoryConsole memory("first\r\nsecond\nlast");
  EXPECT_EQ("first", memory.console().readLine());
  EXPECT_EQ("second", memory.console().readLine());
  EXPECT_EQ("last", memory.console().readLine());
  EXPECT_EQ("first\nsecond\nlast\n", memory.transcript());
}

// A scripted answer keeps its first 255 characters, as a typed one; the rest
// of its line is dropped and the next line is the next answer.
TEST(StreamFrontend, LineAnswersKeepTheirFirst255Characters) {
  // The cases sit around the limit of readLine, which collects up to 256 bytes. With 255
  // characters and a CR the 256th byte is the CR and is dropped; with 256 characters it is a
  // letter and is cut off.
  const std::string kept(255, 'a');
  const struct {
    const char* name;
    std::string line;
    std::string answer;
  } cases[] = {
      {"255 characters", kept + "\n", kept},
      {"255 characters and the CR before the LF", kept + "\r\n", kept},
      {"256 characters", kept + "b\n", kept},
      {"256 characters and a CR", kept + "b\r\n", kept},
      {"a million characters", kept + std::string(1000000, 'b') + "\n", kept},
      {"a long last line without its LF", kept + std::string(1000, 'b'), kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole memory(c.line + "next\n");
    EXPECT_EQ(c.answer, memory.console().readLine());
    EXPECT_EQ(c.answer + "\n", memory.transcript());
    // Without an LF the appended "next" belongs to the long line and is dropped with it, so no
    // second answer exists.
    if (c.line.back() == '\n') {
      EXPECT_EQ("next", memory.console().readLine());
    }
  }
}

// To a terminal the transcript shows the controls in answers visibly; to a
// file or a pipe it is the text as it is.
TEST(StreamFrontend, ATranscriptToATerminalShowsControlsVisibly) {
  for (bool toTerminal : {false, true}) {
    SCOPED_TRACE(toTerminal);
    Screen screen;
    std::istringstream in("a\x1b[2J\x1b]0;x\x07\n");
    std::ostringstream out;
    // Declared after the screen and so destroyed before it, as its destructor still detaches
    // itself from the screen.
    StreamFrontend frontend(screen, in, out, toTerminal);
    Console console(screen, frontend);
    screen.put("Enter the file name ");
    EXPECT_EQ("a\x1b[2J\x1b]0;x\x07", console.readLine());
    // Only the transcript differs; the answer above is the same both times. The final line break
    // is written by lineEnded and is not made visible.
    EXPECT_EQ(toTerminal ? "Enter the file name a^[[2J^[]0;x^G\n"
                         : "Enter the file name a\x1b[2J\x1b]0;x\x07\n",
              out.str());
  }
}

TEST(StreamFrontend, KeysSkipLineEndsAndALoneCrIsEnter) {
  // Y takes its LF along and the CR LF after it is skipped. After x the CR is put back, as no LF
  // follows, and is then read as Enter.
  MemoryConsole memory("Y\n\r\nx\r\x1b\r\nanswer\n");
  Console& console = memory.console();
  EXPECT_EQ('Y', console.readKey());
  EXPECT_EQ('x', console.readKey());
  EXPECT_EQ(keyEnter, console.readKey());
  EXPECT_EQ(keyEsc, console.readKey());
  EXPECT_EQ("answer", console.readLine());  // the line end after a key goes with it
}

// The front end reports the end of input as an empty optional; the Console turns it into Esc or a
// failure.
TEST(StreamFrontend, EndOfInputIsEscAtAKeyAndAFailureAtALineOrAChoice) {
  MemoryConsole memory("");
  EXPECT_EQ(keyEsc, memory.console().readKey());
  EXPECT_EQ("Input past end of file", failureOf([&] { memory.console().readLine(); }));
  EXPECT_EQ("Input past end of file", failureOf([&] { memory.console().readChoiceKey(); }));
}

TEST(StreamFrontend, TranscriptShowsTextEchoesAndPlacedTextOnLinesOfTheirOwn) {
  MemoryConsole memory("42\n");
  Screen& screen = memory.screen();
  screen.put("Enter a value ");
  memory.console().readLine();
  screen.put("half a line");
  // Only marks a break as pending, since a line is open; the newline is written with the next
  // text.
  screen.locate(10, 1);
  screen.put("elsewhere");
  screen.clear();
  screen.put("after clear");
  screen.endLine();
  EXPECT_EQ("Enter a value 42\nhalf a line\nelsewhere\nafter clear\n", memory.transcript());
}

TEST(StreamFrontend, FailureScreenShowsMessageNoteAndHint) {
  const struct {
    Failure failure;
    std::string shown;
  } cases[] = {
      {{"Path not found", "in data entry"},
       "Enter the file name \nPath not found in data entry\nHit any key to return to system\n"},
      {{"Overflow", "in test data loading", "The file reads as a destructive test: answer Y"},
       "Enter the file name \nOverflow in test data loading\n"
       "The file reads as a destructive test: answer Y\nHit any key to return to system\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.message);
    MemoryConsole memory("");
    // Leaves a line open, so the message has to start on a new one.
    memory.screen().put("Enter the file name ");
    showFailure(memory.console(), c.failure);
    EXPECT_EQ(c.shown, memory.transcript());
  }
}

}  // namespace
}  // namespace platform
