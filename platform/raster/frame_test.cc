// Composing a graphics mode's frame: its size, its palette, the text cells drawn in the bitmap font.
#include "platform/raster/frame.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/raster/font.h"

namespace platform {
namespace {

// Checks the glyph tables first, then the frames composed from them. The frame tests choose a mode
// on a Screen, place text with locate and put, and compare the composed pixels with glyphRows, the
// same lookup composeFrame uses. A wrong table would therefore pass them unnoticed, which is why
// the glyph tests examine the tables on their own.
struct CellSize {
  int width, height;
};
const CellSize cellSizes[] = {{8, 16}, {8, 14}, {9, 14}, {8, 8}};

TEST(GlyphRows, EveryPrintableCharacterHasItsOwnInkWithinTheCell) {
  for (const CellSize& size : cellSizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    std::set<std::vector<std::uint16_t>> distinct;
    for (int code = 33; code <= 126; ++code) {
      SCOPED_TRACE(static_cast<char>(code));
      auto rows = glyphRows(static_cast<char>(code), size.width, size.height);
      ASSERT_EQ(static_cast<std::size_t>(size.height), rows.size());
      std::uint16_t ink = 0;
      for (std::uint16_t row : rows) ink |= row;
      EXPECT_NE(0, ink);
      // Bit 15 is the leftmost pixel, so a cell of width 8 must leave the low 8 bits clear (mask
      // 0xFF) and one of width 9 the low 7 (mask 0x7F).
      EXPECT_EQ(0, ink & ((1 << (16 - size.width)) - 1)) << "ink right of the cell";
      distinct.insert(std::vector<std::uint16_t>(rows.begin(), rows.end()));
    }
    // Codes 33 to 126 are 94 characters; the set merges equal glyphs, so a smaller count means two
    // characters look alike in this size.
    EXPECT_EQ(94u, distinct.size());
    for (std::uint16_t row : glyphRows(' ', size.width, size.height)) EXPECT_EQ(0, row);
  }
}

TEST(GlyphRows, NothingOutsidePrintableAsciiOrKnownCells) {
  EXPECT_TRUE(glyphRows('\x1f', 8, 16).empty());
  EXPECT_TRUE(glyphRows('\x7f', 8, 16).empty());
  // Where char is signed this one is negative; glyphRows converts it to 196 first, so it fails the
  // upper limit instead of indexing before the table.
  EXPECT_TRUE(glyphRows('\xc4', 9, 14).empty());
  EXPECT_TRUE(glyphRows('A', 8, 12).empty());
  EXPECT_TRUE(glyphRows('A', 0, 0).empty());
}

TEST(GlyphRows, NinthColumnIsBlank) {
  for (int code = 32; code <= 126; ++code) {
    auto rows = glyphRows(static_cast<char>(code), 9, 14);
    for (int y = 0; y < 14; ++y) EXPECT_FALSE(glyphPixel(rows, 8, y)) << code;
  }
}

TEST(ComposeFrame, GlyphLandsInItsCellInEveryMode) {
  const struct {
    Adapter adapter;
    // The corner is ((column - 1) * cell width, (row - 1) * cell height): Hercules row 25, column
    // 80 gives 79 * 9 = 711 and 24 * 14 = 336.
    int mode, row, column, cellX, cellY;  // the cell's top-left pixel
  } cases[] = {
      {Adapter::vga, 11, 1, 1, 0, 0},        {Adapter::vga, 11, 30, 80, 632, 464},
      {Adapter::vga, 11, 12, 7, 48, 176},    {Adapter::vga, 9, 25, 80, 632, 336},
      {Adapter::vga, 9, 3, 2, 8, 28},        {Adapter::ega64, 9, 10, 40, 312, 126},
      {Adapter::vga, 8, 25, 80, 632, 192},   {Adapter::vga, 8, 2, 3, 16, 8},
      {Adapter::hercules, 3, 25, 80, 711, 336}, {Adapter::hercules, 3, 4, 10, 81, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row << " column "
                                    << c.column);
    Screen screen(c.adapter);
    screen.setMode(c.mode);
    screen.locate(c.row, c.column);
    screen.put("A");
    const ModeInfo& info = screen.modeInfo();
    IndexedFrame frame = composeFrame(screen);
    ASSERT_EQ(info.width, frame.width);
    ASSERT_EQ(info.height, frame.height);
    ASSERT_EQ(paletteOf(info), frame.palette);
    auto glyph = glyphRows('A', info.cellWidth, info.cellHeight);
    // Mismatches are counted over the whole frame, so stray pixels outside the cell fail too, with
    // one message instead of one per pixel. The ink count keeps the test from passing when no
    // glyph pixel was compared.
    int wrong = 0, ink = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        int gx = x - c.cellX, gy = y - c.cellY;
        bool inCell = gx >= 0 && gx < info.cellWidth && gy >= 0 && gy < info.cellHeight;
        // The inCell test must come first, as glyphPixel indexes the rows without a bounds check.
        bool set = inCell && glyphPixel(glyph, gx, gy);
        std::uint8_t expected = set ? defaultForeground(info) : 0;
        if (frame.pixels[static_cast<std::size_t>(y * frame.width + x)] != expected) ++wrong;
        if (set) ++ink;
      }
    }
    EXPECT_EQ(0, wrong);
    EXPECT_GT(ink, 6);
  }
}

TEST(ComposeFrame, TextSetsOnlyItsGlyphsPixels) {
  Screen screen(Adapter::vga);
  screen.setMode(9);
  // The border would lie one pixel outside the viewport, here wholly off the screen, so its colour
  // 0 never shows.
  screen.graphics().viewport(0, 0, 639, 349, 1, 0);  // every pixel colour 1
  screen.locate(1, 1);
  // The blank covers x 0 to 7, which must keep colour 1; the letter covers x 8 to 15 and is drawn
  // in 15, the default foreground of 16 colours.
  screen.put(" I");
  IndexedFrame frame = composeFrame(screen);
  auto glyph = glyphRows('I', 8, 14);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 16; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      bool set = x >= 8 && glyphPixel(glyph, x - 8, y);
      EXPECT_EQ(set ? 15 : 1, frame.pixels[static_cast<std::size_t>(y * 640 + x)]);
    }
  }
}

TEST(ComposeFrame, TextModeGivesAnEmptyFrame) {
  Screen screen(Adapter::vga);
  screen.put("text");
  IndexedFrame frame = composeFrame(screen);
  EXPECT_EQ(0, frame.width);
  EXPECT_TRUE(frame.pixels.empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The last text row starts at pixel row 336 and its glyph is 14 high, so only its first 12 rows
// fit above 348. The frame must keep its size and still show that part.
TEST(ComposeFrameBounds, HerculesLastRowIsCutAtTheFrameEdge) {
  Screen screen(Adapter::hercules);
  screen.setMode(3);
  screen.locate(25, 1);
  screen.put("|");
  IndexedFrame frame = composeFrame(screen);
  ASSERT_EQ(720u * 348u, frame.pixels.size());
  int lit = 0;
  for (int y = 24 * 14; y < 348; ++y) {
    for (int x = 0; x < 9; ++x) lit += frame.pixels[static_cast<std::size_t>(y) * 720 + x] != 0;
  }
  EXPECT_GT(lit, 0);  // the visible part of the glyph is there
}

}  // namespace
}  // namespace platform
