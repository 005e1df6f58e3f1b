// The stream front end: line answers, keys, end of input and the transcript.
#include "platform/stream_frontend.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

// Feeds fixed input to a MemoryConsole and checks what the console reads from it and what the
// transcript holds. Reads use up the input in order, so the calls in a test must follow its
// string. Typed answers appear in the transcript as well as the program's own text.
TEST(StreamFrontend, LineAnswersEndAtLfAndDropACrBeforeIt) {
  MemoryConsole memory("first\r\nsecond\nlast");
  EXPECT_EQ("first", memory.console().readLine());
  EXPECT_EQ("second", memory.console().readLine());
  EXPECT_EQ("last", memory.console().readLine());
  EXPECT_EQ("first\nsecond\nlast\n", memory.transcript());
}

TEST(StreamFrontend, KeysSkipLineEndsAndALoneCrIsEnter) {
  // Y; then LF and CR LF, both skipped; x; a lone CR, read as Enter; Esc with its CR LF; and last
  // a whole line.
  MemoryConsole memory("Y\n\r\nx\r\x1b\r\nanswer\n");
  Console& console = memory.console();
  EXPECT_EQ('Y', console.readKey());
  EXPECT_EQ('x', console.readKey());
  EXPECT_EQ(keyEnter, console.readKey());
  EXPECT_EQ(keyEsc, console.readKey());
  EXPECT_EQ("answer", console.readLine());  // the line end after a key goes with it
}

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
  // Moving the cursor in mid-line makes the transcript begin a new line, and so does the clear
  // below.
  screen.locate(10, 1);
  screen.put("elsewhere");
  screen.clear();
  screen.put("after clear");
  screen.endLine();
  EXPECT_EQ("Enter a value 42\nhalf a line\nelsewhere\nafter clear\n", memory.transcript());
}

TEST(StreamFrontend, FailureScreenShowsMessageNoteAndHint) {
  MemoryConsole memory("");
  // Leaves a prompt open, so that the message has to start on a line of its own.
  memory.screen().put("Enter the file name ");
  showFailure(memory.console(), Failure{"Path not found", "in data entry"});
  EXPECT_EQ("Enter the file name \nPath not found in data entry\nHit any key to return to system\n",
            memory.transcript());
}

}  // namespace
}  // namespace platform
