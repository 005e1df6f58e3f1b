// The virtual screen: text window, scrolling, cursor rules, modes.
#include "platform/raster/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

// Drives the virtual screen through its public calls and reads back its rows, cursor, window and
// scrolled rows. Rows come padded to 80 characters, so a helper cuts the trailing blanks where the
// padding does not matter; for a blank row npos + 1 wraps to 0 and leaves an empty string. The
// tests built on tables make a new screen for each case, so that no window, mode or cursor carries
// over.
std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

TEST(Screen, StartsInTextModeWithRows1To24AsWindow) {
  Screen screen;
  EXPECT_EQ(0, screen.mode());
  EXPECT_EQ(25, screen.rows());
  EXPECT_EQ(1, screen.windowTop());
  EXPECT_EQ(24, screen.windowBottom());
  EXPECT_EQ(1, screen.row());
  EXPECT_EQ(1, screen.column());
}

TEST(Screen, ScrollingStaysInsideTheTextWindow) {
  Screen screen;
  screen.locate(3, 1);
  screen.put("above");
  // Row 25 lies outside the default window, but locate admits the last row; the short text does
  // not wrap, so nothing scrolls.
  screen.locate(25, 1);
  screen.put("row 25");
  screen.setTextWindow(10, 12);
  for (int n = 1; n <= 5; ++n) {
    screen.put("line " + std::to_string(n));
    screen.endLine();
  }
  EXPECT_EQ("line 4", trimmed(screen.rowText(10)));
  EXPECT_EQ("line 5", trimmed(screen.rowText(11)));
  EXPECT_EQ("", trimmed(screen.rowText(12)));
  EXPECT_EQ("above", trimmed(screen.rowText(3)));
  EXPECT_EQ("row 25", trimmed(screen.rowText(25)));
  EXPECT_EQ(12, screen.row());
}

// Only a window from row 1 on scrolls rows off the screen's top; clearing
// the screen, its mode or that window forgets them.
TEST(Screen, KeepsTheRowsScrolledOffTheTop) {
  const struct {
    const char* name;
    int windowTop;
    int lines;
    void (*after)(Screen&);
    std::vector<std::string> scrolled;
  } cases[] = {
      {"no scrolling", 1, 23, [](Screen&) {}, {}},
      {"two rows off", 1, 25, [](Screen&) {}, {"line 1", "line 2"}},
      {"a window below row 1", 5, 25, [](Screen&) {}, {}},
      {"cleared", 1, 25, [](Screen& s) { s.clear(); }, {}},
      {"window cleared", 1, 25, [](Screen& s) { s.clearTextWindow(); }, {}},
      {"mode set", 1, 25, [](Screen& s) { s.setMode(0); }, {}},
      {"another window", 1, 25, [](Screen& s) { s.setTextWindow(3, 4); },
       {"line 1", "line 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setTextWindow(c.windowTop, 24);
    for (int n = 1; n <= c.lines; ++n) {
      screen.put("line " + std::to_string(n));
      screen.endLine();
    }
    // Runs after the scrolling, so that a case shows whether rows already kept are forgotten or
    // survive.
    c.after(screen);
    std::vector<std::string> scrolled;
    for (int r = 1; r <= screen.scrolledRows(); ++r) {
      scrolled.push_back(trimmed(screen.scrolledRowText(r)));
    }
    EXPECT_EQ(c.scrolled, scrolled);
  }
}

TEST(Screen, KeepsOnlyTheLatestScrolledRows) {
  Screen screen;
  const int lines = scrolledRowsKept + 30;
  for (int n = 1; n <= lines; ++n) {
    screen.put("line " + std::to_string(n));
    screen.endLine();
  }
  // An assertion that stops the test, since scrolledRowText throws for a row that is not kept.
  ASSERT_EQ(scrolledRowsKept, screen.scrolledRows());
  // Rows 1..23 hold the last lines written, the cursor's row 24 is blank.
  EXPECT_EQ("line " + std::to_string(lines - 23), trimmed(screen.scrolledRowText(scrolledRowsKept)));
  EXPECT_EQ("line " + std::to_string(lines - 22 - scrolledRowsKept),
            trimmed(screen.scrolledRowText(1)));
  EXPECT_EQ("line " + std::to_string(lines - 22), trimmed(screen.rowText(1)));
}

TEST(Screen, TextWrapsAtColumn80) {
  Screen screen;
  // 81 characters: the b fills column 80 and wraps, so the c opens row 2 and leaves the cursor in
  // column 2.
  screen.put(std::string(79, 'a') + "bc");
  EXPECT_EQ('b', screen.cell(1, 80));
  EXPECT_EQ('c', screen.cell(2, 1));
  EXPECT_EQ(2, screen.column());
}

TEST(Screen, ClearTextWindowKeepsTheRowsOutsideIt) {
  Screen screen;
  screen.put("top");
  // Setting the window also puts the cursor at row 8, column 1, so the next text lands inside it
  // without a locate.
  screen.setTextWindow(8, 25);
  screen.put("inside");
  screen.clearTextWindow();
  EXPECT_EQ("top", trimmed(screen.rowText(1)));
  EXPECT_EQ("", trimmed(screen.rowText(8)));
  EXPECT_EQ(8, screen.row());
  EXPECT_EQ(1, screen.column());
}

TEST(Screen, CursorAndWindowOutsideTheAllowedRowsFail) {
  // An empty message marks an action that must succeed.
  const struct {
    const char* name;
    std::function<void(Screen&)> action;
    const char* message;
  } cases[] = {
      {"window top 0", [](Screen& s) { s.setTextWindow(0, 5); }, "Illegal function call"},
      {"window bottom 26", [](Screen& s) { s.setTextWindow(1, 26); }, "Illegal function call"},
      {"window upside down", [](Screen& s) { s.setTextWindow(9, 8); }, "Illegal function call"},
      {"row outside window", [](Screen& s) { s.setTextWindow(10, 20); s.locate(5, 1); },
       "Illegal function call"},
      {"column 81", [](Screen& s) { s.locate(1, 81); }, "Illegal function call"},
      {"row 25 outside window", [](Screen& s) { s.setTextWindow(10, 20); s.locate(25, 1); }, ""},
      {"window including row 25", [](Screen& s) { s.setTextWindow(12, 25); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    EXPECT_EQ(c.message, failureOf([&] { c.action(screen); }));
  }
}

TEST(Screen, GraphicsModesFollowTheAdapter) {
  // The row count matters only where the mode is offered; refused cases leave it at 0.
  const struct {
    Adapter adapter;
    int mode;
    bool offered;
    int rows;
  } cases[] = {
      {Adapter::vga, 11, true, 30},      {Adapter::vga, 9, true, 25},
      {Adapter::vga, 3, false, 0},       {Adapter::ega, 11, false, 0},
      {Adapter::ega, 9, true, 25},       {Adapter::ega200, 9, false, 0},
      {Adapter::ega200, 8, true, 25},    {Adapter::hercules, 8, false, 0},
      {Adapter::hercules, 3, true, 25},  {Adapter::herculesNoDriver, 3, false, 0},
      {Adapter::text, 8, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Screen screen(c.adapter);
    if (c.offered) {
      screen.setMode(c.mode);
      EXPECT_EQ(c.rows, screen.rows());
      // The window leaves out the last row: a mode of 30 rows gets a window ending at row 29.
      EXPECT_EQ(c.rows - 1, screen.windowBottom());
    } else {
      EXPECT_THROW(screen.setMode(c.mode), ModeUnavailable);
      // The constructor had set text mode, and the refused setMode must not have changed it.
      EXPECT_EQ(0, screen.mode());
    }
  }
}

TEST(GraphicsModeOf, TheFirstModeTheAdapterOffers) {
  // Adapters without a graphics mode expect the values of text mode, which the screen keeps after
  // the refusal: no pixels and 25 rows.
  const struct {
    Adapter adapter;
    std::optional<int> mode;
    int width, height, rows;
  } cases[] = {
      {Adapter::vga, vga640x480Mode, 640, 480, 30},
      {Adapter::ega, ega640x350Mode, 640, 350, 25},
      {Adapter::ega64, ega640x350Mode, 640, 350, 25},
      {Adapter::ega200, ega640x200Mode, 640, 200, 25},
      {Adapter::hercules, hercules720x348Mode, 720, 348, 25},
      {Adapter::herculesNoDriver, std::nullopt, 0, 0, 25},
      {Adapter::text, std::nullopt, 0, 0, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.adapter));
    EXPECT_EQ(c.mode, graphicsModeOf(c.adapter));
    Screen screen(c.adapter);
    if (c.mode) {
      screen.setGraphicsMode();
    } else {
      // Without a mode of its own the adapter is asked for vga640x480Mode, and its refusal of that
      // is what throws.
      EXPECT_THROW(screen.setGraphicsMode(), ModeUnavailable);
    }
    EXPECT_EQ(c.mode.value_or(textMode), screen.mode());
    EXPECT_EQ(c.width, screen.modeInfo().width);
    EXPECT_EQ(c.height, screen.modeInfo().height);
    EXPECT_EQ(c.rows, screen.rows());
  }
}

TEST(Screen, EraseBackBlanksTheLastCharacter) {
  Screen screen;
  screen.put("ab");
  // The cursor stands in column 3 after "ab"; erasing moves it to column 2 and blanks the b there.
  screen.eraseBack();
  EXPECT_EQ("a", trimmed(screen.rowText(1)));
  EXPECT_EQ(2, screen.column());
}

// Counts what the listener is told.
struct CountingListener : ScreenListener {
  // One count serves all three calls, so a zero shows that none of them came.
  int told = 0;
  void textPut(std::string_view) override { ++told; }
  void lineEnded() override { ++told; }
  void cursorPlaced() override { ++told; }
};

TEST(Screen, LabelsLieInTheCellsWithoutMovingTheCursorOrTellingTheListener) {
  Screen screen;
  screen.setTextWindow(20, 24);
  CountingListener listener;
  // Set only after the window, whose cursor placement would otherwise be counted.
  screen.setListener(&listener);
  screen.putLabel(3, 5, "100");
  screen.putLabel(24, 77, "12345");  // cut at column 80, nothing scrolls
  // The listener is declared after the screen and destroyed before it, so the screen must not keep
  // the pointer.
  screen.setListener(nullptr);
  EXPECT_EQ("    100", trimmed(screen.rowText(3)));
  // Compared without trimming, so that the row's length of 80 is checked too: 76 blanks and the 4
  // characters that fit.
  EXPECT_EQ(std::string(76, ' ') + "1234", screen.rowText(24));
  EXPECT_EQ(20, screen.row());
  EXPECT_EQ(1, screen.column());
  EXPECT_EQ(0, listener.told);
  // Row 26 is one past the 25 rows of text mode.
  EXPECT_EQ("Illegal function call", failureOf([&] { screen.putLabel(26, 1, "x"); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { screen.putLabel(1, 81, "x"); }));
}

}  // namespace
}  // namespace platform
