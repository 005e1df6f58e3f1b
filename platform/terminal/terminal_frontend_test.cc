// The terminal front end on pseudo-terminals of the test's own: in this
// process for line editing, and end to end with terminal_demo for the ways
// out, each of which must leave the terminal's modes exactly as they were.
#include <signal.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

#if defined(__SANITIZE_ADDRESS__)
// Checks the terminal front end at two levels. The first tests open it on a pseudo-terminal in
// this process, type bytes at the master side and compare the answers, the virtual screen and the
// terminal's modes. The later ones run terminal_demo as a separate process, wait for its prompts
// before typing or sending a signal, and then check how it ended and what it left on the normal
// screen. The sanitizer flags set here only decide which of those end-to-end cases are skipped.
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif
#else
constexpr bool underThreadSanitizer = false;
#endif

// The terminal was given back: the alternate screen left and the cursor shown
// after the last time they were taken.
void expectGivenBack(const std::string& output) {
  auto entered = output.rfind("\x1b[?1049h");
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_NE(entered, std::string::npos);
  auto left = output.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_GT(left, entered);
  auto hidden = output.rfind("\x1b[?25l");
  auto shown = output.rfind("\x1b[?25h");
  ASSERT_NE(shown, std::string::npos);
  // The cursor may never have been hidden, in which case there is nothing that the show sequence
  // must come after.
  if (hidden != std::string::npos) {
    EXPECT_GT(shown, hidden);
  }
}

// What was printed on the normal screen after the alternate one was left.
std::string normalScreenText(const std::string& output) {
  auto left = output.rfind("\x1b[?1049l");
  if (left == std::string::npos) return "";
  // The leave sequence is 8 bytes long: ESC, '[', '?', the four digits and 'l'.
  std::string text = output.substr(left + 8);
  std::string plain;
  for (char c : text) {
    // A terminal in its usual modes sends a newline as CR LF; dropping the CR lets the tests
    // expect plain "\n".
    if (c != '\r') plain += c;
  }
  return plain;
}

// ---------------------------------------------------------------------------
// In this process.

TEST(TerminalFrontend, OpensOnlyOnATerminalAndOnlyOnce) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // A pipe has no terminal modes to read or set, so opening must fail without a device.
  EXPECT_EQ(TerminalFrontend::open(pipeFds[0], pipeFds[1]), nullptr);
  close(pipeFds[0]);
  close(pipeFds[1]);

  Pty pty;
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  EXPECT_NE(modesOf(pty.slave), pty.before);
  // The first front end still holds the terminal, and a second one is refused even on the same
  // descriptors.
  EXPECT_EQ(TerminalFrontend::open(pty.slave, pty.slave), nullptr);
  // No close() comes first: destroying the front end must be enough to restore the modes, and to
  // let the next open() succeed.
  frontend.reset();
  EXPECT_EQ(modesOf(pty.slave), pty.before);
  frontend = TerminalFrontend::open(pty.slave, pty.slave);
  EXPECT_NE(frontend, nullptr);
}

// `typed` holds the raw bytes from the keyboard, in UTF-8 for letters beyond ASCII; `answer` is
// what readLine returns, in Latin-1 with one byte per character.
struct LineCase {
  const char* name;
  std::string typed;
  std::string answer;
};

TEST(TerminalFrontend, EditsTheTypedLineOnTheScreen) {
  // In the second case "abx" loses its x to DEL, then c is typed and removed by BS, and y makes
  // "aby". The literals are split after \x7f because a following c would otherwise be read as
  // another hex digit.
  const LineCase cases[] = {
      {"plain", "12.5\r", "12.5"},
      {"Backspace as DEL and as BS", "abx\x7f" "c\by\r", "aby"},
      {"Backspace never goes past the answer's start", "ab\x7f\x7f\x7f\x7f" "cd\r", "cd"},
      {"cursor and function keys are ignored", "a\x1b[Db\x1bOPc\x1b[15~\r", "abc"},
      {"control keys and Esc are ignored", "a\t\x01\x1b\x1b[Ab\r", "ab"},
      {"Latin-1 letters are kept", "caf\xc3\xa9\r", "caf\xe9"},
      {"an empty answer", "\r", ""},
  };
  for (const LineCase& c : cases) {
    // A fresh terminal for each case keeps keys and output apart. The front end is declared after
    // it and so is destroyed before it.
    Pty pty;
    auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
    ASSERT_NE(frontend, nullptr);
    Screen screen;
    screen.put("Enter the file name ");
    pty.type(c.typed);
    auto line = frontend->readLine(screen);
    ASSERT_TRUE(line) << c.name;
    EXPECT_EQ(*line, c.answer) << c.name;
    std::string shown = "Enter the file name " + c.answer;
    // One byte of the answer is one cell, so the lengths can be added: "12.5" after the
    // 20-character prompt fills 24 cells, leaves 56 blanks and puts the cursor in column 25.
    EXPECT_EQ(screen.rowText(1), shown + std::string(80 - shown.size(), ' ')) << c.name;
    EXPECT_EQ(screen.column(), static_cast<int>(shown.size()) + 1) << c.name;
    frontend->close(screen);
    pty.drain();
    EXPECT_NE(normalScreenText(pty.output).find("Enter the file name"), std::string::npos);
    // Checked while the front end still exists, so it is close() and not the destructor that must
    // have restored the modes.
    EXPECT_EQ(modesOf(pty.slave), pty.before) << c.name;
  }
}

TEST(TerminalFrontend, ReadsKeysWithoutEcho) {
  Pty pty;
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  Screen screen;
  // All six keys are sent at once. Those decoded beyond the first must be kept for the later
  // readKey calls. Up comes out as keyExtended because this screen leaves nothing to scroll.
  pty.type("y\x1b[A\r\x7f\x1b[15~N");
  const std::vector<int> expected = {'y', keyExtended, keyEnter, keyBackspace, keyExtended, 'N'};
  for (int key : expected) EXPECT_EQ(frontend->readKey(screen), key);
  // Both the row and the cursor must be untouched, as readKey does not write to the virtual
  // screen.
  EXPECT_EQ(screen.rowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.column(), 1);
}

// A screen taller than the terminal: the scroll keys move the view and are
// not handed out; once nothing is left to scroll they are extended keys.
TEST(TerminalFrontend, ScrollKeysMoveTheViewWhileAKeyIsAwaited) {
  Pty pty(80, 24);
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  Screen screen;
  // The 27 lines and the empty one the cursor ends on make 28. One of the terminal's 24 rows is
  // taken by the status line, so 23 show and the view starts at 28 - 23 + 1 = 6.
  for (int n = 1; n <= 27; ++n) {
    screen.put("report line " + std::to_string(n));
    screen.endLine();
  }
  // Each key once the terminal shows what the one before did.
  std::thread user([&pty] {
    // Each pair is the status text to wait for and the key to send then. Home leads to 1-23, Down
    // to 2-24, and PgDn stops at the end, 6-28, where 'g' finally ends the wait.
    const std::pair<std::string, std::string> steps[] = {
        {"lines 6-28 of 28", "\x1b[H"},   // Home
        {"lines 1-23 of 28", "\x1bOB"},   // Down
        {"lines 2-24 of 28", "\x1b[6~"},  // PgDn
        {"lines 6-28 of 28", "g"},
    };
    std::size_t seen = 0;
    for (const auto& [shown, key] : steps) {
      // Up to 500 tries 10 ms apart allow about five seconds for the redraw.
      for (int tries = 0; tries < 500; ++tries) {
        pty.drain();
        if (pty.output.find(shown, seen) != std::string::npos) break;
        usleep(10000);
      }
      seen = pty.output.find(shown, seen);
      ASSERT_NE(seen, std::string::npos) << shown;
      pty.type(key);
    }
  });
  // The scroll keys are used up inside this one call, which returns only with 'g'.
  EXPECT_EQ(frontend->readKey(screen), 'g');
  // The thread uses `pty` until it ends, so it is joined before this thread touches `pty` again.
  user.join();

  screen.clear();
  screen.put("Press any key to finish");
  pty.type("\x1b[H");
  // With the screen cleared everything fits, so the same Home key now reaches the program.
  EXPECT_EQ(frontend->readKey(screen), keyExtended);
}

TEST(TerminalFrontend, TellsALoneEscFromASequenceByTheTimeout) {
  Pty pty;
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  Screen screen;
  // With only this byte the decoder has an unfinished sequence, so nextKey waits with
  // sequenceTimeout; when that runs out, the byte becomes keyEsc.
  pty.type("\x1b");
  EXPECT_EQ(frontend->readKey(screen), keyEsc);
  pty.type("\x1b[B");
  EXPECT_EQ(frontend->readKey(screen), keyExtended);
}

// Where the user turned the terminal's signal keys off (stty -isig), Ctrl-C
// arrives as a byte and still ends the program, leaving the final screen.
TEST(TerminalFrontend, CtrlCAsAByteEndsTheProgram) {
  Pty pty;
  termios modes{};
  tcgetattr(pty.slave, &modes);
  // Without ISIG the terminal raises no SIGINT for Ctrl-C, and 0x03 reaches the key decoder
  // instead.
  modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  tcsetattr(pty.slave, TCSANOW, &modes);
  // The block runs in a child process, as nextKey ends the process on this key. Status 1 means the
  // set-up failed and 2 that readKey returned; only 130 passes.
  EXPECT_EXIT(
      {
        auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
        if (frontend == nullptr) std::_Exit(1);
        Screen screen;
        screen.put("Key?");
        if (write(pty.master, "\x03", 1) != 1) std::_Exit(1);
        frontend->readKey(screen);
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(130), "");
  // The child wrote to the same pseudo-terminal, so its output can be read here after it has
  // ended.
  pty.drain();
  EXPECT_EQ(normalScreenText(pty.output), "Key?\n");
}

TEST(TerminalFrontend, EndOfInputWhenTheTerminalHangsUp) {
  Pty pty;
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  Screen screen;
  // There is no Enter after these keys: a line cut off by the hang-up is dropped and not returned
  // as an answer.
  pty.type("ab");
  close(pty.master);
  // The descriptor is closed already; -1 marks it as gone.
  pty.master = -1;
  EXPECT_EQ(frontend->readLine(screen), std::nullopt);
  // The end of input is lasting: a later read reports it again and does not block.
  EXPECT_EQ(frontend->readKey(screen), std::nullopt);
}

TEST(TerminalFrontend, PresentDrawsTheScreen) {
  Pty pty;
  auto frontend = TerminalFrontend::open(pty.slave, pty.slave);
  ASSERT_NE(frontend, nullptr);
  Screen screen;
  screen.put("RTE data written");
  // Draws without waiting for input, unlike the reading calls, which redraw on their own.
  frontend->present(screen);
  pty.drain();
  EXPECT_NE(pty.output.find("RTE data written"), std::string::npos);
  frontend->close(screen);
  pty.drain();
  EXPECT_EQ(normalScreenText(pty.output), "RTE data written\n");
  expectGivenBack(pty.output);
}

// ---------------------------------------------------------------------------
// End to end: terminal_demo on a pty, as a user would run it.

// terminal_demo with `args`, on a pty of its own.
struct DemoRun : ProgramOnPty {
  explicit DemoRun(std::vector<std::string> args, unsigned short columns = 80,
                   unsigned short rows = 25)
      : ProgramOnPty(TERMINAL_DEMO, std::move(args), {}, columns, rows) {}
};

// One way for the demo to end and what must be seen afterwards. With `exitCode` of 0 or more the
// process must exit with it; with -1 it must die from `signal`. An empty `finalScreen` means that
// the text left behind is not compared, not that it must be empty.
struct WayOut {
  const char* name;
  std::vector<std::string> args;
  std::function<void(DemoRun&)> act;
  int exitCode;   // -1: ended by `signal`
  int signal;
  std::vector<std::string> finalScreen;  // lines left on the normal screen
};

// Waiting for the prompt first ties the keys to the intended question. A failed wait leaves only
// this function, so the case then goes on without these keys.
void typeAt(DemoRun& run, std::string_view prompt, std::string_view keys) {
  ASSERT_TRUE(run.waitFor(prompt)) << prompt;
  run.pty().type(keys);
}

TEST(TerminalDemo, EveryWayOutGivesTheTerminalBack) {
  const WayOut cases[] = {
      {"normal end: Backspace and an arrow in the answer, an arrow at the key wait",
       {},
       [](DemoRun& run) {
         // DEL takes the c away, the Left arrow is ignored and d is added, which makes "abd".
         typeAt(run, "Name?", "abc\x7f\x1b[Dd\r");
         typeAt(run, "Key?", "\x1b[A");
       },
       0, 0, {"Name? abd", "Key? Got [abd] key 0"}},
      {"normal end: a lone Esc at the key wait",
       {},
       [](DemoRun& run) {
         typeAt(run, "Name?", "x\r");
         // Nothing follows the Esc, so the demo gets it only after the sequence timeout, as code
         // 27.
         typeAt(run, "Key?", "\x1b");
       },
       0, 0, {"Name? x", "Key? Got [x] key 27"}},
      {"normal end: a function key at the key wait",
       {},
       [](DemoRun& run) {
         typeAt(run, "Name?", "\r");
         typeAt(run, "Key?", "\x1bOP");
       },
       0, 0, {"Name?", "Key? Got [] key 0"}},
      {"failure: the failure screen stays",
       {"fail"},
       [](DemoRun& run) {
         typeAt(run, "Name?", "abc\r");
         typeAt(run, "Hit any key", "k");
       },
       1, 0, {"Name? abc", "Path not found", "Hit any key to return to system"}},
      {"Ctrl-C in a line answer",
       {},
       [](DemoRun& run) {
         typeAt(run, "Name?", "ab");
         // The echo shows that "ab" is on the virtual screen before Ctrl-C comes, so the final
         // screen must hold it.
         ASSERT_TRUE(run.waitFor("ab"));
         run.type("\x03zz\r");
       },
       130, 0, {"Name? ab"}},
      {"Ctrl-C while the program computes",
       {"busy"},
       [](DemoRun& run) {
         typeAt(run, "Name?", "ab\r");
         // The demo is not waiting for input here, so the interrupt ends it at once and no final
         // screen is expected.
         typeAt(run, "Working", "\x03");
       },
       130, 0, {}},
      {"Ctrl-C at a key wait",
       {},
       [](DemoRun& run) {
         typeAt(run, "Name?", "ok\r");
         typeAt(run, "Key?", "\x03");
       },
       130, 0, {"Name? ok", "Key?"}},
      {"SIGINT", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         // SIGINT is turned into an ordinary exit with 130, while the signals below must still be
         // what ends the process.
         kill(run.pid(), SIGINT);
       }, 130, 0, {}},
      {"SIGTERM", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         // The terminal is given back first, yet the parent must still see a death by this very
         // signal.
         kill(run.pid(), SIGTERM);
       }, -1, SIGTERM, {}},
      {"SIGHUP", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGHUP);
       }, -1, SIGHUP, {}},
      {"SIGSEGV", {}, [](DemoRun& run) {
         typeAt(run, "Name?", "a");
         ASSERT_TRUE(run.waitFor("a"));  // echoed: the program is at work
         kill(run.pid(), SIGSEGV);
       }, -1, SIGSEGV, {}},
      {"SIGABRT", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGABRT);
       }, -1, SIGABRT, {}},
      {"SIGPIPE", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGPIPE);
       }, -1, SIGPIPE, {}},
      {"SIGUSR1 while the program computes", {"busy"}, [](DemoRun& run) {
         typeAt(run, "Name?", "ab\r");
         ASSERT_TRUE(run.waitFor("Working"));
         kill(run.pid(), SIGUSR1);
       }, -1, SIGUSR1, {}},
      {"SIGUSR2", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGUSR2);
       }, -1, SIGUSR2, {}},
      {"SIGALRM", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGALRM);
       }, -1, SIGALRM, {}},
      {"a real-time signal", {}, [](DemoRun& run) {
         ASSERT_TRUE(run.waitFor("Name?"));
         kill(run.pid(), SIGRTMIN + 3);
       }, -1, SIGRTMIN + 3, {}},
  };
  for (const WayOut& c : cases) {
    SCOPED_TRACE(c.name);
    // AddressSanitizer and ThreadSanitizer keep SIGSEGV for their own report;
    // ThreadSanitizer hands a signal to the program at its next call into the
    // library, which a loop of arithmetic never makes.
    if ((underAddressSanitizer || underThreadSanitizer) && c.signal == SIGSEGV) continue;
    if (underThreadSanitizer && c.args == std::vector<std::string>{"busy"}) continue;
    DemoRun run(c.args);
    c.act(run);
    // The raw wait status, which tells an exit from a death by signal; the macros below take it
    // apart.
    int status = run.finish();
    if (c.exitCode >= 0) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    }
    EXPECT_EQ(modesOf(run.pty().slave), run.pty().before);
    expectGivenBack(run.pty().output);
    // A case without expected lines skips the comparison; its modes and escape sequences have been
    // checked above all the same.
    if (!c.finalScreen.empty()) {
      std::string expected;
      for (const std::string& line : c.finalScreen) expected += line + "\n";
      EXPECT_EQ(normalScreenText(run.pty().output), expected);
    }
  }
}

TEST(TerminalDemo, WaitsForTheTerminalToBeLargeEnough) {
  // 60x20 is below the 80x24 needed in both directions, so the demo asks for more room before its
  // first question shows.
  DemoRun run({}, 60, 20);
  ASSERT_TRUE(run.waitFor("Please enlarge the terminal to 80x24"));
  run.pty().type("zz\r");  // discarded: typed while the screen could not be seen
  // The bell rings once the keys have been read and dropped. Resizing before that could let "zz"
  // and Enter answer the name question.
  ASSERT_TRUE(run.waitFor("\a"));
  run.pty().resize(100, 30);
  typeAt(run, "Name?", "ok\r");
  typeAt(run, "Key?", "q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Only "ok" is the answer, with no trace of "zz"; 113 is the code of 'q'.
  EXPECT_EQ(normalScreenText(run.pty().output), "Name? ok\nKey? Got [ok] key 113\n");
  EXPECT_EQ(modesOf(run.pty().slave), run.pty().before);
}

// A 30-row graphics mode runs on 24 rows, and asks for them on fewer.
TEST(TerminalDemo, AGraphicsModeRunsOn24Rows) {
  // 23 rows are one too few, so the request to enlarge must appear; the resize to 24 then gives
  // exactly enough.
  DemoRun run({"graphics"}, 80, 23);
  ASSERT_TRUE(run.waitFor("Please enlarge the terminal to 80x24"));
  run.pty().resize(80, 24);
  typeAt(run, "Name?", "g\r");
  typeAt(run, "Key?", "\x1b[15~");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(normalScreenText(run.pty().output), "Name? g\nKey? Got [g] key 0\n");
}

TEST(TerminalDemo, CtrlCEndsTheProgramWhileTheTerminalIsTooSmall) {
  DemoRun run({}, 40, 10);
  ASSERT_TRUE(run.waitFor("Please enlarge"));
  // Ctrl-C is the one key that is not discarded while the terminal is too small, so the user can
  // still leave.
  run.pty().type("\x03");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(modesOf(run.pty().slave), run.pty().before);
}

}  // namespace
}  // namespace platform
