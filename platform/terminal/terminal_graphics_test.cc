// Choosing the graphics protocol: by the environment, by the replies to the
// query asked on a pseudo-terminal of the test's own, on opening the front end,
// and end to end, the graphics demo with each renderer.
#include "platform/terminal/terminal_graphics.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

struct EnvironmentCase {
  const char* forced;
  const char* term;
  const char* tmux;
  std::optional<GraphicsProtocol> protocol;
};

TEST(GraphicsChoice, FollowsTheEnvironmentThenTheReplies) {
  using P = GraphicsProtocol;
  const EnvironmentCase cases[] = {
      {"kitty", "xterm", nullptr, P::kitty},
      {"SIXEL", "xterm", nullptr, P::sixel},
      {"braille", "xterm-kitty", nullptr, P::braille},
      {"none", "xterm", nullptr, P::none},
      {"sixel", "tmux-256color", "/tmp/tmux-0/default,1,0", P::sixel},  // forced wins
      {nullptr, "xterm-256color", nullptr, std::nullopt},
      {"auto", "xterm-256color", nullptr, std::nullopt},
      {"fancy", nullptr, nullptr, std::nullopt},
      {nullptr, "xterm-256color", "/tmp/tmux-0/default,1,0", P::braille},
      {nullptr, "xterm-256color", "", std::nullopt},
      {nullptr, "screen.xterm-256color", nullptr, P::braille},
      {nullptr, "tmux-256color", nullptr, P::braille},
      {nullptr, "linux", nullptr, P::none},
  };
  for (const EnvironmentCase& c : cases) {
    EXPECT_EQ(protocolFromEnvironment({c.forced, c.term, c.tmux}), c.protocol)
        << (c.forced ? c.forced : "-") << " " << (c.term ? c.term : "-") << " "
        << (c.tmux ? c.tmux : "-");
  }

  auto from = [](std::string_view bytes) {
    QueryReplies replies;
    replies.feed(bytes);
    replies.finish();
    return protocolFromReplies(replies);
  };
  EXPECT_EQ(from("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c"), P::kitty);
  EXPECT_EQ(from("\x1b[?62;4c"), P::sixel);
  EXPECT_EQ(from("\x1b[?62;22c"), P::braille);
  EXPECT_EQ(from(""), P::braille);
}

// The cell size the terminal told makes the pixel size of a terminal that
// tells none with its window size.
TEST(WithCellPixels, GivesThePixelSizeWhereTheTerminalTellsNone) {
  const TerminalSize told{80, 24, 640, 384}, untold{80, 24};
  EXPECT_EQ(withCellPixels(untold, {8, 16}).pixelWidth, 640);
  EXPECT_EQ(withCellPixels(untold, {8, 16}).pixelHeight, 384);
  EXPECT_EQ(withCellPixels(told, {10, 20}).pixelWidth, 640);  // the terminal's own wins
  EXPECT_EQ(withCellPixels(untold, {}).pixelWidth, 0);
}

// A pseudo-terminal in raw mode, and a thread that plays the terminal
// emulator: it waits for the query, then sends `typed` and `reply`.
struct AnsweringTerminal {
  AnsweringTerminal(std::string typed, std::string reply) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    termios modes{};
    tcgetattr(slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    answerer = std::thread([this, typed = std::move(typed), reply = std::move(reply)] {
      const auto deadline = Clock::now() + patience;
      while (received.find("\x1b[c") == std::string::npos && Clock::now() < deadline) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0) continue;
        char bytes[512];
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n > 0) received.append(bytes, static_cast<std::size_t>(n));
      }
      const std::string answer = typed + reply;
      if (!answer.empty()) {
        [[maybe_unused]] ssize_t n = write(master, answer.data(), answer.size());
      }
    });
  }
  ~AnsweringTerminal() {
    if (answerer.joinable()) answerer.join();
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }

  int master = -1, slave = -1;
  std::string received;  // by the emulator thread, until the query was complete
  std::thread answerer;
};

struct QueryCase {
  const char* name;
  std::string typed, reply;
  GraphicsProtocol protocol;
};

TEST(QueryTerminal, AsksOnceAndKeepsWhatWasTyped) {
  const QueryCase cases[] = {
      {"kitty", "", "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", GraphicsProtocol::kitty},
      {"sixel, keys typed first", "ab\x1b[A", "\x1b[?63;4c", GraphicsProtocol::sixel},
      {"neither", "\r", "\x1b[?62;22c", GraphicsProtocol::braille},
      {"no answer in time", "k", "", GraphicsProtocol::braille},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringTerminal terminal(c.typed, c.reply);
    auto device = openTerminalDevice(terminal.slave, terminal.slave);
    ASSERT_NE(device, nullptr);
    std::string keyboard = "before";
    // A long wait here: a slow test machine must not turn a reply into keys.
    const QueryReplies replies = queryTerminal(
        *device, c.reply.empty() ? std::chrono::milliseconds(300) : std::chrono::seconds(10),
        keyboard);
    terminal.answerer.join();
    EXPECT_EQ(terminal.received, std::string(enterFullScreen) + graphicsQuery());
    EXPECT_EQ(protocolFromReplies(replies), c.protocol);
    if (c.reply.empty()) {
      // The key may come after the wait; then it is still to be read.
      device->read(keyboard, std::chrono::milliseconds(1000));
    }
    EXPECT_EQ(keyboard, "before" + c.typed);
  }
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(TerminalFrontend, AsksTheTerminalOnOpeningAndKeepsTheKeysTypedMeanwhile) {
  ScopedEnvironment environment;
  environment.set("TIE_GRAPHICS", nullptr);
  environment.set("TMUX", nullptr);
  environment.set("TERM", "xterm-256color");
  // The key and the replies are there before the query goes out, so that
  // no wait of the query can be too short for them.
  AnsweringTerminal terminal("", "");
  const std::string answer = "y\x1b_Gi=31;OK\x1b\\\x1b[?62;4c";
  ASSERT_EQ(write(terminal.master, answer.data(), answer.size()),
            static_cast<ssize_t>(answer.size()));
  auto frontend = TerminalFrontend::open(terminal.slave, terminal.slave);
  ASSERT_NE(frontend, nullptr);
  terminal.answerer.join();
  EXPECT_NE(terminal.received.find(graphicsQuery()), std::string::npos);
  EXPECT_EQ(frontend->graphics(), GraphicsProtocol::kitty);
  Screen screen;
  EXPECT_EQ(frontend->readKey(screen), 'y');
}

TEST(TerminalFrontend, AsksNothingWhenTheRendererIsForced) {
  ScopedEnvironment environment;
  environment.set("TIE_GRAPHICS", "sixel");
  AnsweringTerminal terminal("", "");
  auto frontend = TerminalFrontend::open(terminal.slave, terminal.slave);
  ASSERT_NE(frontend, nullptr);
  EXPECT_EQ(frontend->graphics(), GraphicsProtocol::sixel);
  frontend.reset();
  // Let the emulator thread go: the query it waits for never came.
  const std::string nudge = "\x1b[c";
  [[maybe_unused]] ssize_t n = write(terminal.slave, nudge.data(), nudge.size());
  terminal.answerer.join();
  EXPECT_EQ(terminal.received.find("\x1b_G"), std::string::npos);
}

// ---------------------------------------------------------------------------
// End to end: terminal_graphics_demo on a pty of its own, with each renderer.

struct DemoCase {
  const char* graphics;
  std::string_view shown;  // what the graph sends first
  std::string_view done;   // and at its end
};

TEST(TerminalGraphicsDemo, TheTextScreenComesBackIntactAfterTheGraph) {
  const DemoCase cases[] = {
      {"braille", "\xe2\xa0", "return to the text screen"},  // U+2800..U+283F
      {"kitty", "\x1b_Ga=T,f=100,", "\x1b\\"},
      {"sixel", "\x1bP", "\x1b\\"},
  };
  const std::vector<std::string> text = {
      "Thermal endurance of a test material",
      "Temperatures 200, 220 and 240 C, five specimens each",
      "\xc3\x89tat: text cells with Latin-1 letters",
      "",
  };
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.graphics);
    ProgramOnPty run(TERMINAL_GRAPHICS_DEMO, {}, {{"TIE_GRAPHICS", c.graphics}}, 90, 32);
    ASSERT_TRUE(run.waitFor("Press a key for the graph"));
    run.type("g");
    ASSERT_TRUE(run.waitFor(c.shown));
    if (std::string_view(c.graphics) == "kitty") {
      ASSERT_TRUE(run.waitFor("m=0;"));
    }
    ASSERT_TRUE(run.waitFor(c.done));
    Terminal graph(90, 32);
    graph.play(run.output());
    // The graph's text: as characters (braille) or within the picture.
    const bool braille = std::string_view(c.graphics) == "braille";
    EXPECT_EQ(graph.row(1).find("Thermal endurance graph") != std::string::npos, braille);
    EXPECT_EQ(graph.kittyImages().size(), std::string_view(c.graphics) == "kitty" ? 1u : 0u);
    EXPECT_EQ(graph.sixelShown(), std::string_view(c.graphics) == "sixel");

    run.type("x");
    ASSERT_TRUE(run.waitFor("Press a key to end"));
    Terminal back(90, 32);
    back.play(run.output());
    std::vector<std::string> expected = text;
    expected.push_back("Back in text mode. Press a key to end");
    expected.resize(32);
    EXPECT_EQ(back.text(), expected);
    EXPECT_TRUE(back.kittyImages().empty());
    EXPECT_FALSE(back.sixelShown());

    run.type("x");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace platform
