// The terminal renderer, played on a small terminal emulator: whatever the
// screen went through, the terminal must end up showing the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

TEST(TerminalRenderer, FollowsEveryKindOfChange) {
  Rig rig;
  std::mt19937 random(20240611);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int step = 0; step < 600; ++step) {
    Screen& screen = rig.screen;
    switch (pick(0, 11)) {
      case 0:
      case 1:
      case 2: {
        std::string text(static_cast<std::size_t>(pick(1, 120)), ' ');
        for (char& c : text) c = static_cast<char>(pick(0, 3) == 0 ? ' ' : pick(0x21, 0x7e));
        screen.put(text);
        break;
      }
      case 3: screen.endLine(); break;
      case 4: screen.locate(pick(screen.windowTop(), screen.windowBottom()), pick(1, 80)); break;
      case 5: screen.eraseBack(); break;
      case 6:
        if (pick(0, 5) == 0) screen.clear();
        else screen.clearTextWindow();
        break;
      case 7: {
        int top = pick(1, screen.rows());
        screen.setTextWindow(top, pick(top, screen.rows()));
        break;
      }
      case 8: screen.setCursorVisible(!screen.cursorVisible()); break;
      case 9:
        if (pick(0, 7) == 0) screen.setMode(pick(0, 1) == 0 ? 0 : 11);
        break;
      case 10: screen.put(std::string(1, static_cast<char>(pick(0, 1) ? 0xe9 : 0x07))); break;
      case 11: {
        for (int n = pick(1, 30); n > 0; --n) screen.endLine();  // scrolling
        break;
      }
    }
    if (pick(0, 2) != 0) continue;  // several changes between two refreshes
    rig.draw();
    ASSERT_NO_FATAL_FAILURE(rig.expectShowsScreen()) << "step " << step;
  }
}

TEST(TerminalRenderer, SendsNothingWhenNothingChanged) {
  Rig rig;
  rig.screen.put("Enter the file name ");
  EXPECT_FALSE(rig.draw().empty());
  EXPECT_EQ(rig.draw(), "");
}

TEST(TerminalRenderer, RedrawsOnlyWhatChanged) {
  Rig rig;
  for (int r = 1; r <= 24; ++r) rig.screen.put(std::string(80, static_cast<char>('A' + r % 26)));
  rig.draw();
  const int before = rig.terminal.glyphs();
  rig.screen.locate(5, 10);
  rig.screen.put("#");
  rig.screen.locate(12, 40);
  rig.screen.put("%");
  std::string out = rig.draw();
  EXPECT_EQ(rig.terminal.glyphs() - before, 2);
  EXPECT_EQ(rig.terminal.clears(), 1);
  rig.expectShowsScreen();
  // The cursor is hidden while drawing and shown at the screen's cursor after.
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
}

TEST(TerminalRenderer, MovesTheCursorAlone) {
  Rig rig;
  rig.screen.put("Name? ");
  rig.draw();
  const int before = rig.terminal.glyphs();
  rig.screen.locate(10, 1);
  EXPECT_NE(rig.draw(), "");
  EXPECT_EQ(rig.terminal.glyphs(), before);
  rig.expectShowsScreen();
}

TEST(TerminalRenderer, KeepsTheCursorHiddenWhenTheScreenHidesIt) {
  Rig rig;
  rig.screen.setCursorVisible(false);
  rig.screen.put("x");
  std::string out = rig.draw();
  EXPECT_EQ(out.find("\x1b[?25h"), std::string::npos);
  EXPECT_FALSE(rig.terminal.cursorVisible());
}

TEST(TerminalRenderer, ShowsLatin1CellsAsUtf8AndControlBytesAsQuestionMarks) {
  EXPECT_EQ(encodeCells("a\xe9\xff\x01\x7f\x9b\xad"),
            "a\xc3\xa9\xc3\xbf??" "?-");
}

struct SmallCase {
  int mode;
  TerminalSize size;
  bool fitting;
};

TEST(TerminalRenderer, AsksForALargerTerminalUntilTheScreenFits) {
  const SmallCase cases[] = {
      {0, {79, 25}, false},  {0, {80, 24}, true},   {0, {80, 23}, false}, {0, {80, 25}, true},
      {0, {60, 10}, false},  {11, {80, 30}, true},  {11, {80, 24}, true}, {11, {80, 23}, false},
      {0, {0, 0}, true},     {0, {200, 60}, true},
  };
  for (const SmallCase& c : cases) {
    Screen screen;
    screen.setMode(c.mode);
    EXPECT_EQ(fits(c.size, screen), c.fitting) << c.size.columns << "x" << c.size.rows;
  }

  Rig rig({60, 20});
  rig.screen.put("Name? ");
  rig.draw();
  const std::string message = "Please enlarge the terminal to 80x24";
  const int column = (60 - static_cast<int>(message.size())) / 2 + 1;
  EXPECT_EQ(rig.terminal.row(10).substr(static_cast<std::size_t>(column - 1), message.size()),
            message);
  EXPECT_EQ(rig.draw(), "");  // no flicker while waiting

  // Larger now: the whole screen comes back.
  rig.size = {80, 25};
  rig.terminal = Terminal(80, 25);
  rig.draw();
  rig.expectShowsScreen();

  // A 30-row mode asks for no more.
  rig.size = {80, 23};
  rig.terminal = Terminal(80, 23);
  rig.screen.setMode(11);
  rig.draw();
  EXPECT_NE(rig.terminal.row(12).find("Please enlarge the terminal to 80x24"), std::string::npos);
}

// On 24 rows the 25-row screen is seen through a view that follows the cursor.
TEST(TerminalRenderer, OnFewerRowsTheViewFollowsTheCursor) {
  const struct {
    int cursorRow;
    int top;  // the screen row the terminal's first row shows
  } cases[] = {{1, 1}, {10, 1}, {24, 1}, {25, 2}, {12, 1}};
  Rig rig({80, 24});
  for (int r = 1; r <= 25; ++r) {
    rig.screen.locate(r, 1);
    rig.screen.put("row " + std::to_string(r));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursorRow);
    rig.screen.locate(c.cursorRow, 5);
    EXPECT_EQ(c.top, viewTop(rig.screen, 24));
    rig.draw();
    for (int r = 1; r <= 24; ++r) {
      const std::string expected = encodeCells(rig.screen.rowText(c.top + r - 1));
      ASSERT_EQ(expected, rig.terminal.row(r)) << "terminal row " << r;
    }
    EXPECT_EQ(c.cursorRow - c.top + 1, rig.terminal.cursorRow());
    EXPECT_EQ(5, rig.terminal.cursorColumn());
  }
}

class CountingPixels : public PixelRenderer {
 public:
  explicit CountingPixels(std::vector<bool>& calls) : calls_(calls) {}
  void render(const Screen&, TerminalSize, bool fresh, std::string& out) override {
    calls_.push_back(fresh);
    out += "P";
  }

 private:
  std::vector<bool>& calls_;
};

TEST(TerminalRenderer, HandsGraphicsModesToAPixelRenderer) {
  std::vector<bool> calls;
  TerminalRenderer renderer;
  renderer.setPixelRenderer(std::make_unique<CountingPixels>(calls));
  Screen screen;
  std::string out;
  screen.put("text mode");
  renderer.render(screen, {80, 30}, out);
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(out.find("text mode"), std::string::npos);

  screen.setMode(11);
  out.clear();
  renderer.render(screen, {80, 30}, out);
  ASSERT_EQ(calls, std::vector<bool>{true});
  EXPECT_NE(out.find("P"), std::string::npos);
  out.clear();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls.size(), 1u);  // nothing changed
  screen.touch();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // Back to text mode: the text path draws everything afresh.
  screen.setMode(0);
  screen.put("again");
  out.clear();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("again"), std::string::npos);
}

}  // namespace
}  // namespace platform
