// The terminal renderer, played on a small terminal emulator: whatever the
// screen went through, the terminal must end up showing the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

TEST(TerminalRenderer, FollowsEveryKindOfChange) {
  Rig rig;
  // The seed is fixed so that a run repeats, and the step number printed on failure leads back to
  // the same changes.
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
        // One character in four is a blank, so that text also overwrites old glyphs with blanks,
        // which the renderer must not skip.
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
        // The bottom is picked from top onwards, so the window has at least one row.
        screen.setTextWindow(top, pick(top, screen.rows()));
        break;
      }
      case 8: screen.setCursorVisible(!screen.cursorVisible()); break;
      case 9:
        // About one step in 96 sets a mode. This rig has no pixel renderer, so mode 11 is checked
        // as text as well.
        if (pick(0, 7) == 0) screen.setMode(pick(0, 1) == 0 ? 0 : 11);
        break;
      // 0xe9 takes two bytes in UTF-8 but fills one cell. 0x07 is a control byte, which the
      // emulator reports as a failure if it is ever sent raw.
      case 10: screen.put(std::string(1, static_cast<char>(pick(0, 1) ? 0xe9 : 0x07))); break;
      case 11: {
        for (int n = pick(1, 30); n > 0; --n) screen.endLine();  // scrolling
        break;
      }
    }
    if (pick(0, 2) != 0) continue;  // several changes between two refreshes
    rig.draw();
    // An ASSERT inside the helper returns only from the helper. This wrapper ends the test at the
    // first bad step, before later steps bury it.
    ASSERT_NO_FATAL_FAILURE(rig.expectShowsScreen()) << "step " << step;
  }
}

TEST(TerminalRenderer, SendsNothingWhenNothingChanged) {
  Rig rig;
  rig.screen.put("Enter the file name ");
  EXPECT_FALSE(rig.draw().empty());
  // The result must be empty, without even a cursor sequence: draw() returns just the bytes of
  // that one call.
  EXPECT_EQ(rig.draw(), "");
}

TEST(TerminalRenderer, RedrawsOnlyWhatChanged) {
  Rig rig;
  // Each row is 80 copies of its own letter, B to Y, so a row drawn in the wrong place can't pass
  // for another.
  for (int r = 1; r <= 24; ++r) rig.screen.put(std::string(80, static_cast<char>('A' + r % 26)));
  rig.draw();
  const int before = rig.terminal.glyphs();
  rig.screen.locate(5, 10);
  rig.screen.put("#");
  rig.screen.locate(12, 40);
  rig.screen.put("%");
  std::string out = rig.draw();
  // The emulator counts every character it is sent, even one equal to what the cell already holds.
  // Two therefore means that no neighbouring cell was sent again.
  EXPECT_EQ(rig.terminal.glyphs() - before, 2);
  // The one clear belongs to the first draw; the count runs over the emulator's whole life.
  EXPECT_EQ(rig.terminal.clears(), 1);
  rig.expectShowsScreen();
  // The cursor is hidden while drawing and shown at the screen's cursor after.
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  // The sequence is six bytes long and must come last, after the cursor has been placed.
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
  // The emulator starts with a visible cursor, so this holds only if the hide sequence was really
  // sent.
  EXPECT_FALSE(rig.terminal.cursorVisible());
}

TEST(TerminalRenderer, ShowsLatin1CellsAsUtf8AndControlBytesAsQuestionMarks) {
  // 0xe9 becomes c3 a9 and 0xff becomes c3 bf. 0x01, 0x7f and 0x9b each become a question mark,
  // and 0xad, the soft hyphen, a plain one. The expected text is in two pieces because two
  // question marks followed by a hyphen can be read as a trigraph.
  EXPECT_EQ(encodeCells("a\xe9\xff\x01\x7f\x9b\xad"),
            "a\xc3\xa9\xc3\xbf??" "?-");
}

struct SmallCase {
  int mode;
  TerminalSize size;
  bool fitting;
};

TEST(TerminalRenderer, AsksForALargerTerminalUntilTheScreenFits) {
  // The limit is 80 columns by 24 rows in both modes, although mode 0 has 25 rows. A size of 0x0
  // means the terminal did not tell its size, and counts as fitting.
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
  // The message has 36 characters, so on 60 columns it starts at (60 - 36) / 2 + 1 = 13, counted
  // from 1.
  const int column = (60 - static_cast<int>(message.size())) / 2 + 1;
  EXPECT_EQ(rig.terminal.row(10).substr(static_cast<std::size_t>(column - 1), message.size()),
            message);
  EXPECT_EQ(rig.draw(), "");  // no flicker while waiting

  // Larger now: the whole screen comes back.
  rig.size = {80, 25};
  // The new emulator is blank while the renderer keeps its state, so only a full redraw after the
  // change of size can pass.
  rig.terminal = Terminal(80, 25);
  rig.draw();
  rig.expectShowsScreen();

  // A 30-row mode asks for no more.
  rig.size = {80, 23};
  rig.terminal = Terminal(80, 23);
  rig.screen.setMode(11);
  rig.draw();
  // Row 12 is the middle of 23 rows.
  EXPECT_NE(rig.terminal.row(12).find("Please enlarge the terminal to 80x24"), std::string::npos);
}

// On 24 rows the 25-row screen is seen through a view that follows the cursor.
TEST(TerminalRenderer, OnFewerRowsTheViewFollowsTheCursor) {
  // The cases run in order on one rig. Row 25 pushes the view down to top 2, and the last case
  // checks that it comes back up.
  const struct {
    int cursorRow;
    int top;  // the screen row the terminal's first row shows
  } cases[] = {{1, 1}, {10, 1}, {24, 1}, {25, 2}, {12, 1}};
  Rig rig({80, 24});
  // Every row is reached with locate, not endLine, so filling row 25 scrolls nothing away.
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
    // The cursor's row is relative to the view: screen row 25 with top 2 is terminal row 24.
    EXPECT_EQ(c.cursorRow - c.top + 1, rig.terminal.cursorRow());
    EXPECT_EQ(5, rig.terminal.cursorColumn());
  }
}

// Notes the `fresh` flag of each call and adds a "P" to the output as a visible mark. The renderer
// owns this object, so the record lives in the test's own vector.
class CountingPixels : public PixelRenderer {
 public:
  explicit CountingPixels(std::vector<bool>& calls) : calls_(calls) {}
  void render(const Screen&, TerminalSize, bool fresh, std::string& out) override {
    calls_.push_back(fresh);
    out += "P";
  }

 private:
  // Only a reference is held: the vector must outlive the renderer, so tests declare it first.
  std::vector<bool>& calls_;
};

// A report of `lines` numbered lines, as a program writes it: the screen
// cleared, one line after the other, the cursor on the row after the last.
void writeReport(Screen& screen, int lines) {
  screen.clear();
  for (int n = 1; n <= lines; ++n) {
    screen.put("line " + std::to_string(n));
    screen.endLine();
  }
}

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(TextView, ScrollsOnlyWhileAKeyIsAwaitedAndTheSheetIsTaller) {
  // While a key is awaited, a sheet taller than the terminal gives up one row for the keys. With
  // 28 used rows on 24, 23 remain and the view ends on row 28, so top is 28 - 23 + 1 = 6. On 27
  // rows it is 28 - 26 + 1 = 3.
  const struct {
    const char* name;
    int lines;    // of the report
    int terminalRows;
    // Empty when no key is awaited; otherwise the offset in rows from the view that ends on the
    // cursor, negative for up.
    std::optional<int> scroll;
    TextView view;
  } cases[] = {
      // 27 lines: 4 rows scrolled off, the cursor on screen row 24, 28 rows used
      {"no key awaited: the screen's rows", 27, 24, {}, {5, 24, false, 28}},
      {"awaited: ends on the cursor's row", 27, 24, 0, {6, 23, true, 28}},
      {"scrolled up", 27, 24, -5, {1, 23, true, 28}},
      {"not above the first row", 27, 24, -9, {1, 23, true, 28}},
      {"not below the last used row", 27, 24, 3, {6, 23, true, 28}},
      {"a taller terminal shows the whole sheet", 27, 30, 0, {1, 28, false, 28}},
      {"all 28 rows fit on 28", 27, 28, 0, {1, 28, false, 28}},
      {"one short", 27, 27, 0, {3, 26, true, 28}},
      {"23 lines fit on 24 rows", 23, 24, 0, {1, 24, false, 24}},
      {"24 lines: one off, cursor on row 24", 24, 24, 0, {3, 23, true, 25}},
      {"size not told", 27, 0, 0, {5, 25, false, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    writeReport(screen, c.lines);
    const TextView view = textView(screen, c.terminalRows, c.scroll);
    EXPECT_EQ(c.view.top, view.top);
    EXPECT_EQ(c.view.rows, view.rows);
    EXPECT_EQ(c.view.keysRow, view.keysRow);
    EXPECT_EQ(c.view.usedRows, view.usedRows);
  }
}

TEST(TextView, CountsTheRowsWrittenBelowTheCursor) {
  Screen screen;
  screen.locate(25, 1);
  screen.put("bottom row");
  screen.locate(3, 1);
  EXPECT_EQ(25, textView(screen, 24, 0).usedRows);
  EXPECT_TRUE(textView(screen, 24, 0).keysRow);
  // A 23-row view can't end on row 3, so it starts at the first row.
  EXPECT_EQ(1, textView(screen, 24, 0).top);
}

TEST(TextView, TheKeysRowSaysWhichRowsShow) {
  const std::string text = keysRowText({6, 23, true, 28});
  EXPECT_EQ(80u, text.size());
  EXPECT_EQ(0u, text.find(" Up/Down PgUp/PgDn Home/End: scroll, other keys go on  "));
  // The range is the last 17 characters, closing blank included. Its end is top + rows - 1, here 6
  // + 23 - 1 = 28.
  EXPECT_EQ(text.size() - 17, text.rfind("lines 6-28 of 28 "));
  EXPECT_EQ(' ', text.back());
}

// Each scroll key from the view that ends on the cursor (sheet rows 6 to 28).
TEST(TerminalRenderer, ScrollKeysMoveTheViewWithinTheSheet) {
  // The top stays within 1 to 6. A page is 22 rows, so PgUp from 6 would reach -16 and stops at 1,
  // and PgDn from 1 would reach 23 and stops at 6.
  const struct {
    const char* name;
    std::vector<int> keys;
    int top;
  } cases[] = {
      {"Up", {keyUp}, 5},
      {"Up twice", {keyUp, keyUp}, 4},
      {"Down at the end stays", {keyDown}, 6},
      {"Up then Down", {keyUp, keyUp, keyDown}, 5},
      {"PgUp: a view less one line, not above row 1", {keyPageUp}, 1},
      {"Home", {keyHome}, 1},
      {"Home then Down", {keyHome, keyDown}, 2},
      {"Home then PgDn", {keyHome, keyPageDown}, 6},
      {"Up past the top counts no further", {keyHome, keyUp, keyUp, keyDown}, 2},
      {"End", {keyHome, keyEnd}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({80, 24});
    writeReport(rig.screen, 27);
    rig.renderer.awaitKey(true);
    // scroll() is true even when the view can't move, as for Down at the end: the key is still
    // used up and not passed on.
    for (int key : c.keys) EXPECT_TRUE(rig.renderer.scroll(key, rig.screen, rig.size));
    rig.draw();
    for (int r = 1; r <= 23; ++r) {
      const int line = c.top + r - 1;  // sheet row n shows line n; row 28 is the cursor's
      ASSERT_EQ(line <= 27 ? "line " + std::to_string(line) : "", trimmed(rig.terminal.row(r)))
          << "terminal row " << r;
    }
    EXPECT_EQ(80, rig.terminal.reversedCells(24));
    EXPECT_NE(std::string::npos, rig.terminal.row(24).find(
                                     "lines " + std::to_string(c.top) + "-" +
                                     std::to_string(c.top + 22) + " of 28"));
    // The cursor's row (sheet row 28) is in view only at the end.
    EXPECT_EQ(c.top == 6, rig.terminal.cursorVisible());
  }
}

TEST(TerminalRenderer, ScrollKeysAreTheProgramsWhereNothingScrolls) {
  // Each case departs in one point from a setup that scrolls: 27 lines, a key awaited, mode 0 and
  // a scroll key.
  const struct {
    const char* name;
    int lines;
    bool awaited;
    int mode;
    int key;
  } cases[] = {
      {"no key awaited", 27, false, 0, keyUp},
      {"the report fits", 20, true, 0, keyUp},
      {"a graphics mode", 27, true, 11, keyUp},
      {"not a scroll key", 27, true, 0, keyExtended},
      {"a letter", 27, true, 0, 'g'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> calls;
    Rig rig({80, 24}, std::make_unique<CountingPixels>(calls));
    rig.screen.setMode(c.mode);
    writeReport(rig.screen, c.lines);
    rig.renderer.awaitKey(c.awaited);
    EXPECT_FALSE(rig.renderer.scroll(c.key, rig.screen, rig.size));
  }
}

// Once the key came, the view follows the cursor again and the keys row
// gives way to the screen's row, drawn in normal video.
TEST(TerminalRenderer, TheKeysRowGoesWhenTheKeyCame) {
  Rig rig({80, 24});
  writeReport(rig.screen, 27);
  rig.draw();
  EXPECT_EQ("line 5", trimmed(rig.terminal.row(1)));
  rig.renderer.awaitKey(true);
  rig.renderer.scroll(keyHome, rig.screen, rig.size);
  rig.draw();
  EXPECT_EQ("line 1", trimmed(rig.terminal.row(1)));
  // The cursor is on sheet row 28 and the view shows rows 1 to 23, so there is no place to show
  // it.
  EXPECT_FALSE(rig.terminal.cursorVisible());
  rig.renderer.awaitKey(false);
  rig.draw();
  for (int r = 1; r <= 24; ++r) {
    ASSERT_EQ(encodeCells(rig.screen.rowText(r)), rig.terminal.row(r)) << "row " << r;
    ASSERT_EQ(0, rig.terminal.reversedCells(r)) << "row " << r;
  }
  EXPECT_TRUE(rig.terminal.cursorVisible());
  EXPECT_EQ(24, rig.terminal.cursorRow());
  // A new wait starts on the cursor's view again.
  rig.renderer.awaitKey(true);
  rig.draw();
  EXPECT_EQ("line 6", trimmed(rig.terminal.row(1)));
}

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
  // The first picture after text mode must be fresh, since the terminal still shows text.
  ASSERT_EQ(calls, std::vector<bool>{true});
  EXPECT_NE(out.find("P"), std::string::npos);
  out.clear();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls.size(), 1u);  // nothing changed
  // Marks the screen as changed without altering its content. The pixel renderer is called again,
  // but not fresh, as its own picture is still up.
  screen.touch();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // Back to text mode: the text path draws everything afresh.
  screen.setMode(0);
  screen.put("again");
  out.clear();
  renderer.render(screen, {80, 30}, out);
  EXPECT_EQ(calls.size(), 2u);
  // The clear is needed to wipe what the pixel renderer left.
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("again"), std::string::npos);
}

}  // namespace
}  // namespace platform
