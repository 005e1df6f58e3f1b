// The braille renderer: the dots of the framebuffer and the text over them,
// played on a small terminal emulator.
#include "platform/terminal/braille_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

struct Line {
  int x1, y1, x2, y2;  // a single pixel where both ends are the same
};
struct Label {
  int row, column;
  std::string text;
};
struct Expected {
  int row, column;
  std::uint32_t cell;
};

struct BrailleCase {
  const char* name;
  Adapter adapter;
  int mode;
  std::vector<Line> lines;
  std::vector<Label> labels;
  // The cells that are not blank; a row or column of 0 stands for every one.
  std::vector<Expected> cells;
};

TEST(BrailleCells, MapThePixelsOntoDotsAndKeepTheText) {
  // clang-format off
  const BrailleCase cases[] = {
      {"a single pixel at the top left",
       Adapter::vga, 11, {{0, 0, 0, 0}}, {}, {{1, 1, 0x2801}}},
      // 640 x 480 on 160 x 120 dots: a dot is 4 x 4 pixels.
      {"a single pixel in the right dot column, bottom dot row",
       Adapter::vga, 11, {{7, 15, 7, 15}}, {}, {{1, 1, 0x2880}}},
      {"a single pixel in the middle of the screen",
       Adapter::vga, 11, {{321, 241, 321, 241}}, {}, {{16, 41, 0x2801}}},
      // 720 x 348 on 160 x 100 dots.
      {"the bottom right pixel of the Hercules mode",
       Adapter::hercules, 3, {{719, 347, 719, 347}}, {}, {{25, 80, 0x2880}}},
      // 640 x 350 on 160 x 100 dots: 3.5 pixel rows a dot.
      {"the last pixel row of the EGA mode",
       Adapter::ega, 9, {{0, 349, 0, 349}}, {}, {{25, 1, 0x2840}}},
      {"a thin horizontal line sets a dot in every cell it crosses",
       Adapter::vga, 11, {{0, 100, 639, 100}}, {}, {{7, 0, 0x2812}}},
      {"a thin vertical line",
       Adapter::vga, 11, {{322, 0, 322, 479}}, {}, {{0, 41, 0x2847}}},
      {"a line of one pixel row in the 200-row mode",
       Adapter::ega200, 8, {{0, 199, 639, 199}}, {}, {{25, 0, 0x28c0}}},
      {"text cells show their characters over the dots",
       Adapter::vga, 11, {{0, 100, 639, 100}}, {{7, 10, "A\xe9"}, {30, 1, "Esc"}},
       {{7, 0, 0x2812}, {7, 10, 'A'}, {7, 11, 0xe9}, {30, 1, 'E'}, {30, 2, 's'}, {30, 3, 'c'}}},
  };
  // clang-format on
  for (const BrailleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(c.adapter);
    screen.setMode(c.mode);
    for (const Line& l : c.lines) {
      screen.graphics().line(static_cast<float>(l.x1), static_cast<float>(l.y1),
                             static_cast<float>(l.x2), static_cast<float>(l.y2));
    }
    for (const Label& label : c.labels) {
      screen.locate(label.row, label.column);
      screen.put(label.text);
    }
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(screen.rows()) * 80, ' ');
    for (const Expected& e : c.cells) {
      for (int r = 1; r <= screen.rows(); ++r) {
        for (int col = 1; col <= 80; ++col) {
          if ((e.row == 0 || e.row == r) && (e.column == 0 || e.column == col)) {
            expected[static_cast<std::size_t>(r - 1) * 80 + static_cast<std::size_t>(col - 1)] =
                e.cell;
          }
        }
      }
    }
    const std::vector<std::uint32_t> cells = brailleCells(screen);
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i], expected[i]) << "row " << i / 80 + 1 << " column " << i % 80 + 1;
    }
  }
}

// A renderer with its pixel renderer, played on the emulator.
// The UTF-8 text the emulator shows for brailleCells.
std::string shownRow(const std::vector<std::uint32_t>& cells, int row, int columns) {
  std::string text;
  for (int c = 0; c < 80; ++c) {
    const std::uint32_t cell =
        cells[static_cast<std::size_t>(row - 1) * 80 + static_cast<std::size_t>(c)];
    if (cell < 0x100) {
      text += encodeCells(std::string(1, static_cast<char>(cell)));
    } else {
      text += static_cast<char>(0xe0 | (cell >> 12));
      text += static_cast<char>(0x80 | ((cell >> 6) & 0x3f));
      text += static_cast<char>(0x80 | (cell & 0x3f));
    }
  }
  return text + std::string(static_cast<std::size_t>(columns - 80), ' ');
}

TEST(BrailleRenderer, DrawsWhatChangedAndLeavesTheTextScreenIntact) {
  Rig rig({100, 30}, std::make_unique<BrailleRenderer>());
  rig.screen.put("Press a key for the graph");
  rig.draw();

  rig.screen.setMode(11);
  rig.screen.setCursorVisible(false);
  rig.screen.graphics().line(0, 100, 639, 100);
  rig.screen.locate(30, 1);
  rig.screen.put("Press ESC to finish");
  rig.draw();
  auto showsBraille = [&] {
    const auto cells = brailleCells(rig.screen);
    for (int r = 1; r <= 30; ++r) {
      ASSERT_EQ(rig.terminal.row(r), shownRow(cells, r, 100)) << "row " << r;
    }
  };
  ASSERT_NO_FATAL_FAILURE(showsBraille());
  EXPECT_FALSE(rig.terminal.cursorVisible());

  // Drawing alone changes no revision; the picture follows all the same, and
  // only the cell that changed is sent.
  const int before = rig.terminal.glyphs();
  rig.screen.graphics().line(400, 300, 400, 300);
  rig.draw();
  EXPECT_EQ(rig.terminal.glyphs() - before, 1);
  ASSERT_NO_FATAL_FAILURE(showsBraille());
  EXPECT_EQ(rig.draw(), "");

  rig.screen.setMode(0);
  rig.screen.put("Back in text mode");
  rig.draw();
  rig.expectShowsScreen();
}

TEST(TextRowPlaces, EveryWrittenRowKeepsARowOfItsOwn) {
  const struct {
    const char* name;
    int rows;
    std::vector<int> written;  // the screen rows with text, of 30
    std::vector<int> places;   // where each of them shows
  } cases[] = {
      {"all rows there", 30, {1, 2, 29, 30}, {1, 2, 29, 30}},
      {"24 rows: neighbours apart", 24, {1, 2, 29, 30}, {1, 2, 23, 24}},
      {"24 rows: spread by share", 24, {1, 8, 15, 23}, {1, 6, 12, 18}},
      {"24 rows: a crowded bottom", 24, {26, 27, 28, 29, 30}, {20, 21, 22, 23, 24}},
      // The lowest rows (the dialogue) keep theirs; the top ones share the first.
      {"more written rows than there are rows", 3, {1, 2, 3, 4, 5}, {1, 1, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setMode(11);
    for (int r : c.written) {
      screen.locate(r, 1);
      screen.put("x");
    }
    const std::vector<int> places = textRowPlaces(screen, c.rows);
    ASSERT_EQ(places.size(), 30u);
    std::vector<int> shown;
    for (int r : c.written) shown.push_back(places[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(c.places, shown);
    for (int r = 1; r <= 30; ++r) {
      const bool written = std::find(c.written.begin(), c.written.end(), r) != c.written.end();
      if (!written && c.rows < 30) {
        EXPECT_EQ(0, places[static_cast<std::size_t>(r - 1)]) << "row " << r;
      }
    }
  }
}

// On an 80 x 24 terminal the 30 rows of a VGA graph: every pixel row's dots
// and every line of text.
TEST(BrailleRenderer, FitsAGraphOf30RowsInto24) {
  Rig rig({80, 24}, std::make_unique<BrailleRenderer>());
  rig.screen.setMode(11);
  rig.screen.setCursorVisible(false);
  rig.screen.graphics().line(0, 479, 639, 479);  // the last pixel row
  rig.screen.graphics().line(0, 0, 639, 0);      // the first
  rig.screen.locate(1, 1);
  rig.screen.put("Press ESC to finish");
  rig.screen.locate(2, 1);
  rig.screen.put("Thermal endurance graph");
  rig.screen.locate(29, 30);
  rig.screen.put("250");
  rig.screen.locate(30, 1);
  rig.screen.put("Temperature");
  rig.draw();
  // A blank within a text shows the dots under it, as on the full screen.
  EXPECT_EQ(0u, rig.terminal.row(1).find("Press\xe2\xa0\x89" "ESC"));  // U+2809: the first row
  EXPECT_EQ(0u, rig.terminal.row(2).find("Thermal endurance graph"));
  EXPECT_NE(std::string::npos, rig.terminal.row(23).find("250"));
  EXPECT_EQ(0u, rig.terminal.row(24).find("Temperature"));
  // The last pixel row: the bottom dots (7 and 8) of the cells after the text.
  EXPECT_NE(std::string::npos, rig.terminal.row(24).find("\xe2\xa3\x80"));  // U+28C0
  EXPECT_EQ(brailleCells(rig.screen, 24).size(), 24u * 80u);
}

}  // namespace
}  // namespace platform
