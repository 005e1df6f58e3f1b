// The framebuffer's drawing operations, the screen modes of each adapter and their failures.
#include "platform/raster/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

// Starts a fresh Graphics in a mode the adapter must have, because the result of modeOn is
// dereferenced unchecked; loops that try modes an adapter may lack test modeOn first. Graphics can
// be moved but not copied, since its pixel buffer holds a unique_ptr, so the caller becomes the
// sole owner of the screen returned.
Graphics inMode(Adapter adapter, int mode) {
  Graphics graphics;
  graphics.reset(*modeOn(adapter, mode));
  return graphics;
}

// The pixels x0..x1 of row y: '#' where set, '.' where 0.
std::string rowPattern(const Graphics& g, int y, int x0, int x1) {
  // Both ends are included, so the string has x1 - x0 + 1 characters. pixel() gives 0 outside the
  // screen, so columns beyond an edge read as '.', and reading carries out the drawings still
  // pending.
  std::string out;
  for (int x = x0; x <= x1; ++x) out += g.pixel(x, y) ? '#' : '.';
  return out;
}

// The counterpart of rowPattern for one column, read from the top down: the first character is row
// y0. A style pattern therefore compares directly only with a line whose style starts at its upper
// end.
std::string columnPattern(const Graphics& g, int x, int y0, int y1) {
  std::string out;
  for (int y = y0; y <= y1; ++y) out += g.pixel(x, y) ? '#' : '.';
  return out;
}

// The smallest box around the set pixels, edges included. The start values lie beyond what a
// screen pixel can have on the opposite side, so the first set pixel replaces all four. With
// nothing set the box stays inverted (right -1, left 1048576), so test count before using the
// edges.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

// Scans the whole screen and counts any palette index but 0, including a viewport's fill and
// frame. Tests that measure a line or circle inside a viewport therefore fill and frame it with 0,
// which leaves only the drawing to be counted.
Box inkBox(const Graphics& g) {
  Box box;
  for (int y = 0; y < g.height(); ++y) {
    for (int x = 0; x < g.width(); ++x) {
      if (!g.pixel(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

// F00F from the left end: 4 on, 8 off, 8 on, 8 off, 8 on, ...
const std::string f00fOver41 = "####........########........########.....";

// Pins down how colour numbers become palette indices in modes of 2, 4 and 16 colours. The same
// number can differ between modes of one adapter: on ega64, colour 7 becomes 3 in mode 9, which
// has four colours, but stays 7 in mode 8.
TEST(PaletteIndex, FollowsTheModesColours) {
  const struct {
    Adapter adapter;
    int mode, colour, index;
  } cases[] = {
      {Adapter::vga, 11, 0, 0},    {Adapter::vga, 11, 7, 1},    {Adapter::vga, 11, 15, 1},
      {Adapter::vga, 11, -1, 1},   {Adapter::hercules, 3, 7, 1}, {Adapter::hercules, 3, 2, 1},
      {Adapter::hercules, 3, 0, 0}, {Adapter::vga, 9, 7, 7},     {Adapter::vga, 9, -1, 15},
      {Adapter::vga, 9, 15, 15},   {Adapter::vga, 9, 16, 15},   {Adapter::ega, 8, 7, 7},
      {Adapter::ega, 8, 99, 15},   {Adapter::ega64, 9, 7, 3},   {Adapter::ega64, 9, -1, 3},
      {Adapter::ega64, 9, 2, 2},   {Adapter::ega64, 9, 3, 3},   {Adapter::ega64, 9, 4, 3},
      {Adapter::ega64, 9, 0, 0},   {Adapter::ega64, 8, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    EXPECT_EQ(c.index, inMode(c.adapter, c.mode).paletteIndex(c.colour));
  }
}

TEST(PaletteIndex, BelowMinusOneIsIllegal) {
  Graphics g = inMode(Adapter::vga, 9);
  EXPECT_EQ("Illegal function call", failureOf([&] { g.paletteIndex(-2); }));
  // Drawing calls must apply the same colour check as paletteIndex, at the time of the call and
  // not when the pixels are set: nothing reads the pixels here, yet the failure is expected at
  // once.
  EXPECT_EQ("Illegal function call", failureOf([&] { g.line(0, 0, 5, 5, -3); }));
}

TEST(Palette, StandardColoursPerMode) {
  const Rgb black{0, 0, 0}, grey{0xAA, 0xAA, 0xAA}, white{0xFF, 0xFF, 0xFF};
  const struct {
    Adapter adapter;
    int mode;
    std::size_t size;
    int foreground;
  } cases[] = {
      {Adapter::vga, 11, 2, 1}, {Adapter::vga, 9, 16, 15}, {Adapter::ega64, 9, 4, 3},
      {Adapter::ega200, 8, 16, 15}, {Adapter::hercules, 3, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ModeInfo info = *modeOn(c.adapter, c.mode);
    std::vector<Rgb> palette = paletteOf(info);
    // The size must stop the test when it is wrong, because the checks below index the palette by
    // the expected size: entry 0, the foreground entry, and entry 7 with 16 colours.
    ASSERT_EQ(c.size, palette.size());
    EXPECT_EQ(c.foreground, defaultForeground(info));
    EXPECT_EQ(black, palette[0]);
    EXPECT_EQ(white, palette[static_cast<std::size_t>(c.foreground)]);
    if (c.size == 16) {
      EXPECT_EQ(grey, palette[7]);
    }
  }
  EXPECT_TRUE(paletteOf(*modeOn(Adapter::vga, 0)).empty());
}

TEST(Viewport, FillsInsideAndBordersOnePixelOutside) {
  const struct {
    int x, y, index;
  } cases[] = {
      {10, 20, 2}, {30, 40, 2}, {20, 30, 2},  // inside: fill
      {9, 19, 7},  {31, 19, 7}, {9, 41, 7},  {31, 41, 7}, {20, 19, 7}, {20, 41, 7},
      {9, 30, 7},  {31, 30, 7},               // the border ring
      {8, 19, 0},  {32, 30, 0}, {20, 18, 0}, {20, 42, 0}, {8, 18, 0},  // beyond it
  };
  // Both corner orders must give the same picture, so the same sample points serve for each. They
  // cover the fill at opposite corners and the centre, the ring's corners and sides, and the
  // pixels just beyond it.
  for (bool reversed : {false, true}) {
    Graphics g = inMode(Adapter::vga, 9);
    if (reversed) {
      g.viewport(30, 40, 10, 20, 2, 7);
    } else {
      g.viewport(10, 20, 30, 40, 2, 7);
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << reversed << " (" << c.x << ", " << c.y << ")");
      EXPECT_EQ(c.index, g.pixel(c.x, c.y));
    }
    Box box = inkBox(g);
    // The viewport covers columns 10 to 30 and rows 20 to 40, 21 by 21 pixels, and the ring adds
    // one on each side, giving 23 by 23. The count catches stray or missing pixels that the sample
    // points do not touch.
    EXPECT_EQ(23 * 23, box.count);
  }
}

TEST(Viewport, BorderOffTheScreenIsLeftOut) {
  Graphics g = inMode(Adapter::vga, 11);
  g.viewport(0, 0, 639, 479, 1, 0);
  // The frame of a full-screen viewport lies wholly off the screen. Its index is 0 and the fill is
  // 1, so a frame pushed inwards onto the edge pixels would lower the count.
  EXPECT_EQ(640 * 480, inkBox(g).count);
  // One pixel in from each edge, the frame falls exactly on the outermost rows and columns of the
  // 640 by 480 screen. The pixel at (1, 1) is then the first one inside and takes the fill, 0.
  g.viewport(1, 1, 638, 478, 0, 1);
  EXPECT_EQ(rowPattern(g, 0, 0, 639), std::string(640, '#'));
  EXPECT_EQ(columnPattern(g, 639, 0, 479), std::string(480, '#'));
  EXPECT_EQ(0, g.pixel(1, 1));
}

// Mode 9 on the vga has columns 0 to 639 and rows 0 to 349, so 640 and 350 are the first values
// out of range. Each case gets its own screen, so no viewport from one case can affect the next.
TEST(Viewport, CornerOffTheScreenIsIllegal) {
  const std::array<int, 4> cases[] = {
      {-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 350}, {700, 0, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
    Graphics g = inMode(Adapter::vga, 9);
    EXPECT_EQ("Illegal function call", failureOf([&] { g.viewport(c[0], c[1], c[2], c[3], 0, 7); }));
  }
}

TEST(Viewport, CoordinatesCountFromItsTopLeftCorner) {
  Graphics g = inMode(Adapter::vga, 9);
  g.viewport(100, 50, 200, 90, 0, 0);
  // A line from a point to itself sets one pixel, which makes it a probe for where a coordinate
  // lands. (0, 0) lands on the viewport's corner (100, 50), and (100, 40) on the opposite corner
  // (200, 90), which still belongs to the viewport.
  g.line(0, 0, 0, 0);
  g.line(100, 40, 100, 40);
  EXPECT_EQ(15, g.pixel(100, 50));
  EXPECT_EQ(15, g.pixel(200, 90));
  EXPECT_EQ(2, inkBox(g).count);
}

// The direction of the call must not matter, as drawing starts at the smaller column either way.
// The 41 pixels take the 16-bit style two and a half times: 4 on, 8 off, 8 on (the last 4 bits and
// the first 4 of the next round), 8 off, 8 on, 5 off, hence 20 set.
TEST(Line, StyleF00FStartsAtTheLeftEnd) {
  for (bool fromRight : {false, true}) {
    SCOPED_TRACE(fromRight);
    Graphics g = inMode(Adapter::vga, 11);
    if (fromRight) {
      g.line(40, 10, 0, 10, -1, 0xF00F);
    } else {
      g.line(0, 10, 40, 10, -1, 0xF00F);
    }
    EXPECT_EQ(f00fOver41, rowPattern(g, 10, 0, 40));
    EXPECT_EQ(20, inkBox(g).count);
  }
}

TEST(Line, StyleCountsAlongTheSteepAxis) {
  // The style advances one bit per pixel along the longer direction, here the rows. A vertical
  // line has no smaller column, so its upper end comes first although the call names the lower end
  // first.
  Graphics g = inMode(Adapter::vga, 11);
  g.line(5, 40, 5, 0, -1, 0xF00F);
  EXPECT_EQ(f00fOver41, columnPattern(g, 5, 0, 40));
  Graphics steep = inMode(Adapter::vga, 11);
  steep.line(10, 40, 0, 0, -1, 0xF00F);  // left end at the top
  std::string along;
  // The line moves 10 columns over 40 rows, so it has one pixel per row, at column y / 4 rounded
  // to nearest with halves going up. (y + 2) / 4 gives that in integers: row 2 is at column 1, row
  // 6 at column 2, row 40 at column 10.
  for (int y = 0; y <= 40; ++y) along += steep.pixel((y + 2) / 4, y) ? '#' : '.';
  EXPECT_EQ(f00fOver41, along);
}

// Both ends are drawn, so a line to x2 has x2 + 1 pixels. The style opens with four 1 bits, so up
// to four pixels are solid; the fifth, reached with x2 = 4, takes a 0 bit and stays blank.
TEST(Line, ShortLineWithF00FIsSolid) {
  const struct {
    float x2;
    const char* pattern;
  } cases[] = {{0, "#....."}, {1, "##...."}, {2, "###..."}, {3, "####.."}, {4, "####.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x2);
    Graphics g = inMode(Adapter::vga, 9);
    g.line(0, 3, c.x2, 3, 7, 0xF00F);
    EXPECT_EQ(c.pattern, rowPattern(g, 3, 0, 5));
  }
}

// Each line has 6 pixels, 4 on and 2 off. If the second carried on from the first it would take
// bits 6 to 11 of the style, which are 0, and set nothing.
TEST(Line, PatternRestartsAtEveryLine) {
  Graphics g = inMode(Adapter::vga, 9);
  g.line(0, 3, 5, 3, 7, 0xF00F);
  g.line(6, 3, 11, 3, 7, 0xF00F);
  EXPECT_EQ("####..####..", rowPattern(g, 3, 0, 11));
}

// The ten pixels cut off on the left still use up their style bits. The visible part starts at bit
// 10, so screen columns 10 and 11 are blank and 12 is set; restarting the style at the clip edge
// would set column 10.
TEST(Line, ClippingKeepsEachPixelsStyleBit) {
  Graphics g = inMode(Adapter::vga, 11);
  g.viewport(10, 0, 100, 50, 0, 0);
  g.line(-10, 10, 30, 10, -1, 0xF00F);  // screen columns 0..40
  EXPECT_EQ(std::string(10, '.') + f00fOver41.substr(10), rowPattern(g, 10, 0, 40));
}

TEST(Line, IsClippedAtEveryEdgeOfTheViewport) {
  const struct {
    float x1, y1, x2, y2;
    int inside;
  } cases[] = {
      {-1000, -1000, 1000, 1000, 50},  // 45 degrees through the top-left corner
      {-1000, 20, 1000, 20, 100},      // across
      {30, -1e30f, 30, 1e30f, 50},     // down, from far off
      {-1e30f, 10, 1e30f, 10, 100},
      {-50, -50, -1, 200, 0},          // passes left of it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Graphics g = inMode(Adapter::vga, 11);
    g.viewport(100, 100, 199, 149, 0, 0);
    g.line(c.x1, c.y1, c.x2, c.y2, 1);
    Box box = inkBox(g);
    EXPECT_EQ(c.inside, box.count);
    if (box.count > 0) {
      EXPECT_GE(box.left, 100);
      EXPECT_LE(box.right, 199);
      EXPECT_GE(box.top, 100);
      EXPECT_LE(box.bottom, 149);
    }
  }
}

// The viewport spans 100 columns and 50 rows for 10 by 5 world units, so one unit is 10 pixels
// both ways. Point (1, 1) lands at column 100 + 10 and, as y grows upwards, at row 100 - 10. The
// four orders of the bounds must agree, since none of them mirrors the picture.
TEST(World, MapsBoundsOntoTheViewportEdgesWithYUp) {
  const std::array<float, 4> orders[] = {{0, 0, 10, 5}, {10, 5, 0, 0}, {10, 0, 0, 5}, {0, 5, 10, 0}};
  const struct {
    float x, y;
    int px, py;
  } points[] = {{0, 0, 100, 100}, {10, 5, 200, 50}, {5, 2.5f, 150, 75}, {0, 5, 100, 50},
                {10, 0, 200, 100}, {1, 1, 110, 90}};
  for (const auto& o : orders) {
    for (const auto& p : points) {
      SCOPED_TRACE(testing::Message() << o[0] << "," << o[1] << "," << o[2] << "," << o[3]
                                      << " point " << p.x << "," << p.y);
      Graphics g = inMode(Adapter::vga, 11);
      g.viewport(100, 50, 200, 100, 0, 0);
      g.world(o[0], o[1], o[2], o[3]);
      g.line(p.x, p.y, p.x, p.y);
      EXPECT_EQ(1, g.pixel(p.px, p.py));
      EXPECT_EQ(1, inkBox(g).count);
    }
  }
}

// Covers equal x, equal y, both at once, and -0 against 0. The last pair differs in its bits but
// compares equal as floats, so the bounds must be compared by value.
TEST(World, EqualBoundsAreIllegal) {
  const std::array<float, 4> cases[] = {{1, 0, 1, 5}, {0, 2, 10, 2}, {3, 3, 3, 3}, {-0.f, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
    Graphics g = inMode(Adapter::vga, 9);
    EXPECT_EQ("Illegal function call", failureOf([&] { g.world(c[0], c[1], c[2], c[3]); }));
  }
}

// The calls that place or draw something need a graphics mode. The sequences replayed further down
// include text mode too, where they check that failures and revisions do not depend on when the
// pixels are read.
TEST(Drawing, IsIllegalInTextMode) {
  Graphics g = inMode(Adapter::vga, 0);
  EXPECT_EQ("Illegal function call", failureOf([&] { g.viewport(0, 0, 1, 1, 0, 0); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.world(0, 0, 1, 1); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.line(0, 0, 1, 1); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.circle(0, 0, 1); }));
}

// An extent is twice the rounded radius plus the centre pixel: 2 * 40 + 1 = 81 across. The
// vertical radius is rounded to nearest, so 29.2 gives 29 and a height of 59, 16.7 gives 17 and
// 35, and 25.8 gives 26 and 53.
TEST(Circle, VerticalRadiusFollowsTheModesAspect) {
  const struct {
    Adapter adapter;
    int mode, width, height;
  } cases[] = {
      {Adapter::vga, 11, 81, 81},     // 40 * 1
      {Adapter::vga, 9, 81, 59},      // 40 * 187/256 = 29.2
      {Adapter::vga, 8, 81, 35},      // 40 * 107/256 = 16.7
      {Adapter::hercules, 3, 81, 53},  // 40 * 165/256 = 25.8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Graphics g = inMode(c.adapter, c.mode);
    g.circle(320, 100, 40, 7);
    Box box = inkBox(g);
    EXPECT_EQ(c.width, box.right - box.left + 1);
    EXPECT_EQ(c.height, box.bottom - box.top + 1);
    EXPECT_EQ(320, (box.left + box.right) / 2);
    EXPECT_EQ(100, (box.top + box.bottom) / 2);
  }
}

// The viewport is 400 pixels across 40 units, so radius 5 is 50 pixels and the circle 101 wide.
// Mode 11 has aspect 1, so the height is 101 as well. Scaling the height by the vertical world
// units instead would change it with `top`.
TEST(Circle, RadiusUsesTheHorizontalWorldScaleOnly) {
  const struct {
    float top;  // the vertical scale changes, the circle does not
  } cases[] = {{30}, {3}, {3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    Graphics g = inMode(Adapter::vga, 11);
    g.viewport(0, 0, 400, 300, 0, 0);
    g.world(0, 0, 40, c.top);  // 10 pixels per horizontal unit
    g.circle(20, c.top / 2, 5);
    Box box = inkBox(g);
    EXPECT_EQ(101, box.right - box.left + 1);
    EXPECT_EQ(101, box.bottom - box.top + 1);
  }
}

// Every outline pixel reaches every other through 8-neighbours, the outline is
// left-right and top-bottom symmetric and leaves the centre open.
TEST(Circle, OutlineIsClosedAndSymmetric) {
  for (Adapter adapter : {Adapter::vga, Adapter::hercules}) {
    for (int mode : {11, 9, 8, 3}) {
      if (!modeOn(adapter, mode)) continue;
      for (int radius = 0; radius <= 60; ++radius) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " radius " << radius);
        Graphics g = inMode(adapter, mode);
        g.circle(200, 100, static_cast<float>(radius));
        Box box = inkBox(g);
        // A flood fill over set pixels from the leftmost one on the centre row, with an explicit
        // stack. `seen` is indexed before pixel() can reject a position, so the circle and its
        // neighbours must stay on the screen: radius 60 around (200, 100) reaches at most columns
        // 140 to 260 and rows 40 to 160.
        std::vector<std::pair<int, int>> todo = {{box.left, 100}};
        ASSERT_TRUE(g.pixel(box.left, 100));
        std::vector<bool> seen(static_cast<std::size_t>(g.width() * g.height()));
        int reached = 0;
        while (!todo.empty()) {
          auto [x, y] = todo.back();
          todo.pop_back();
          std::size_t at = static_cast<std::size_t>(y * g.width() + x);
          if (seen[at] || !g.pixel(x, y)) continue;
          seen[at] = true;
          ++reached;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) todo.push_back({x + dx, y + dy});
        }
        // The fill reaches one connected piece of the outline. If that is as many pixels as the
        // whole screen holds, there is no gap that splits the outline and no stray pixel
        // elsewhere.
        EXPECT_EQ(box.count, reached);
        for (int y = box.top; y <= box.bottom; ++y) {
          for (int x = box.left; x <= box.right; ++x) {
            // Mirroring about the centre (200, 100) takes column x to 400 - x and row y to 200 -
            // y; column 150, for instance, pairs with 250. Moving the centre means changing both
            // constants.
            ASSERT_EQ(g.pixel(x, y), g.pixel(400 - x, y)) << x << "," << y;
            ASSERT_EQ(g.pixel(x, y), g.pixel(x, 200 - y)) << x << "," << y;
          }
        }
        // Checked only from five rows of height on. On a flatter outline the upper and lower
        // halves come together: with vertical radius 0 everything lies on the centre row, the
        // centre pixel included.
        if (box.bottom - box.top >= 4) {
          EXPECT_EQ(0, g.pixel(200, 100));
        }
      }
    }
  }
}

// Only the lower right quarter of the circle is inside the viewport. Radius 30 from (100, 100)
// reaches column 130 and row 130, both short of the viewport's far edges, so the right and bottom
// limits come from the circle and the left and top ones from clipping.
TEST(Circle, IsClippedToTheViewport) {
  Graphics g = inMode(Adapter::vga, 11);
  g.viewport(100, 100, 200, 150, 0, 0);
  g.circle(0, 0, 30);  // centred on the viewport's top-left corner
  Box box = inkBox(g);
  EXPECT_EQ(100, box.left);
  EXPECT_EQ(100, box.top);
  EXPECT_EQ(130, box.right);
  EXPECT_EQ(130, box.bottom);
  EXPECT_EQ(1, g.pixel(130, 100));
  EXPECT_EQ(1, g.pixel(100, 130));
}

TEST(Circle, NegativeRadiusIsIllegal) {
  Graphics g = inMode(Adapter::vga, 9);
  g.world(0, 0, 1, 1);
  EXPECT_EQ("Illegal function call", failureOf([&] { g.circle(0.5f, 0.5f, -0.001f); }));
  // Zero is the smallest legal radius and draws a dot. The empty string stands for a call that did
  // not fail.
  EXPECT_EQ("", failureOf([&] { g.circle(0.5f, 0.5f, 0); }));
}

// A circle drawn again where it already is, after anything drawn over it in
// between, is drawn afresh: the pixel at its right end (10 pixels right of the
// centre, on the centre row) has the circle's colour again.
TEST(Circle, DrawnAgainOverWhatWasDrawnSinceIsWhole) {
  // Each entry does something between two identical circles that may or may not end a run of
  // circles. If the run wrongly went on, the second circle would be left out as a repeat and the
  // line, dot or blank row would still show at its right end.
  const struct {
    const char* between;
    void (*draw)(Graphics&);
  } cases[] = {
      {"nothing", [](Graphics&) {}},
      {"a line across it", [](Graphics& g) { g.line(300, 175, 340, 175, 2); }},
      {"the same circle in another colour", [](Graphics& g) { g.circle(320, 175, 10, 2); }},
      {"another circle of its colour, then a line",
       [](Graphics& g) {
         g.circle(100, 100, 10, 7);
         g.line(300, 175, 340, 175, 2);
       }},
      {"its row cleared", [](Graphics& g) { g.clearRows(175, 175); }},
      {"a dot of another colour on its right end", [](Graphics& g) { g.circle(330, 175, 0, 2); }},
      {"its pixels read, then a line across it",
       [](Graphics& g) {
         (void)g.pixels();
         g.line(300, 175, 340, 175, 2);
       }},
      {"a line across it, then a failing call and another world",
       [](Graphics& g) {
         g.line(300, 175, 340, 175, 2);
         (void)failureOf([&] { g.circle(320, 175, -1, 7); });
         // Bounds count in either order, so these two calls set the same mapping: one pixel per
         // unit with y growing upwards. The circle drawn next has its centre at row 349 - 175 =
         // 174, one above where it was before the call.
         g.world(0, 0, 639, 349);
         g.world(0, 349, 639, 0);
       }},
      {"the screen cleared", [](Graphics& g) { g.clear(); }},
      {"a viewport filled over it", [](Graphics& g) { g.viewport(0, 0, 639, 349, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.between);
    Graphics g = inMode(Adapter::vga, 9);
    g.circle(320, 175, 10, 7);
    // A copy is needed because pixels() returns a view of the live framebuffer, which later
    // drawings write to. Reading also carries out the first circle, so the second one is drawn in
    // a later pass than the first.
    const std::vector<std::uint8_t> once(g.pixels().begin(), g.pixels().end());
    ASSERT_EQ(7, g.pixel(330, 175));
    c.draw(g);
    g.circle(320, 175, 10, 7);
    EXPECT_EQ(7, g.pixel(330, 175));
    EXPECT_EQ(7, g.pixel(310, 175));
    // Only without anything in between must the whole screen be unchanged; the other entries alter
    // pixels away from the circle's ends, so for them just the two ends are checked.
    if (std::string(c.between) == "nothing") {
      EXPECT_EQ(once, std::vector<std::uint8_t>(g.pixels().begin(), g.pixels().end()));
    }
  }
}

// Many changes of colour at the same place: every drawing shows.
TEST(Circle, AlternatingColoursAtOnePlaceEachShow) {
  // The second circle of each round repeats the first and may be left out, but the first follows
  // one of another colour at the same place and must be drawn. A record of drawn places that
  // outlived a change of colour would leave the old colour showing from the second round on.
  Graphics g = inMode(Adapter::vga, 9);
  for (int round = 0; round < 600; ++round) {
    const int colour = round % 2 == 0 ? 7 : 2;
    g.circle(320, 175, 10, colour);
    g.circle(320, 175, 10, colour);
    ASSERT_EQ(colour, g.pixel(330, 175)) << "round " << round;
  }
}

// The 5000-pixel circle runs around the screen without touching it: even its vertical radius,
// about 3650 rows in this mode, is far more than the 350 on the screen. The 1e30 values check that
// a radius or centre too large for an integer leaves the circle out instead of failing.
TEST(Circle, HugeOrDistantCirclesDrawNothingOnScreen) {
  Graphics g = inMode(Adapter::vga, 9);
  g.circle(320, 175, 1e30f);
  g.circle(1e30f, 175, 10);
  g.circle(320, 175, 5000);
  EXPECT_EQ(0, inkBox(g).count);
}

// The screen is first filled with 1, so blanked rows stand out. Ranges reaching past an edge are
// cut to rows 0 to 199, while ranges wholly off the screen, or with y0 above y1 as in 100 to 99,
// blank nothing and do not fail.
TEST(ClearRows, BlanksTheRowsOnTheScreenBothIncluded) {
  const struct {
    int y0, y1;
    int firstBlank, lastBlank;  // none when firstBlank > lastBlank
  } cases[] = {
      {50, 50, 50, 50}, {10, 12, 10, 12}, {-10, 2, 0, 2}, {190, 1000, 190, 199}, {100, 99, 1, 0},
      {-5, -1, 1, 0},   {200, 210, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y0 << ".." << c.y1);
    Graphics g = inMode(Adapter::vga, 8);
    g.viewport(0, 0, 639, 199, 1, 0);
    g.clearRows(c.y0, c.y1);
    for (int y = 0; y < 200; ++y) {
      const bool blank = y >= c.firstBlank && y <= c.lastBlank;
      ASSERT_EQ(std::string(640, blank ? '.' : '#'), rowPattern(g, y, 0, 639)) << "row " << y;
    }
  }
}

// Drawing waits until the pixels are read. A sequence of calls read after
// every call (each drawing carried out at once) and read only at the end, or
// now and then through single pixels, must leave the same pixels, fail at
// the same calls with the same message and count the same revisions.

struct Call {
  // The order of the kinds matters: described() uses their values as indices into its list of
  // names.
  enum class Kind { viewport, world, line, circle, clear, clearRows } kind;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners, bounds, ends; a circle's centre and radius in x2
  int colour = -1, border = 0;            // a viewport's fill is colour
  std::uint16_t style = solidLine;
};

// The helpers below fill Call by position, so they depend on the order of its fields. Corners and
// rows travel as floats, which hold whole numbers exactly up to 2^24, so apply() gets screen-sized
// values back unchanged.
Call viewportCall(int x1, int y1, int x2, int y2, int fill, int border) {
  return {Call::Kind::viewport, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
          static_cast<float>(y2), fill, border};
}
Call worldCall(float x1, float y1, float x2, float y2) { return {Call::Kind::world, x1, y1, x2, y2}; }
Call lineCall(float x1, float y1, float x2, float y2, int colour = -1, std::uint16_t style = solidLine) {
  return {Call::Kind::line, x1, y1, x2, y2, colour, 0, style};
}
// The radius goes into x2, where apply() looks for it; y2 is unused and stays 0.
Call circleCall(float x, float y, float radius, int colour = -1) {
  return {Call::Kind::circle, x, y, radius, 0, colour};
}
Call clearCall() { return {Call::Kind::clear}; }
Call clearRowsCall(int y0, int y1) {
  return {Call::Kind::clearRows, static_cast<float>(y0), static_cast<float>(y1)};
}

std::string described(const Call& c) {
  std::ostringstream out;
  const char* names[] = {"viewport", "world", "line", "circle", "clear", "clearRows"};
  out << names[static_cast<int>(c.kind)] << "(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2
      << ", colour " << c.colour << ", border " << c.border << ", style " << c.style << ")";
  return out.str();
}

// Makes one recorded call on `g`. A failure is let through, so the caller must wrap this in
// failureOf when the sequence contains illegal calls.
void apply(Graphics& g, const Call& c) {
  switch (c.kind) {
    case Call::Kind::viewport:
      g.viewport(static_cast<int>(c.x1), static_cast<int>(c.y1), static_cast<int>(c.x2),
                 static_cast<int>(c.y2), c.colour, c.border);
      break;
    case Call::Kind::world: g.world(c.x1, c.y1, c.x2, c.y2); break;
    case Call::Kind::line: g.line(c.x1, c.y1, c.x2, c.y2, c.colour, c.style); break;
    case Call::Kind::circle: g.circle(c.x1, c.y1, c.x2, c.colour); break;
    case Call::Kind::clear: g.clear(); break;
    case Call::Kind::clearRows: g.clearRows(static_cast<int>(c.x1), static_cast<int>(c.y1)); break;
  }
}

enum class Reading { afterEveryCall, atTheEnd, nowAndThen };

struct Replayed {
  std::vector<std::string> failures;  // per call, "" where none
  std::vector<std::uint64_t> revisions;
  std::vector<std::uint8_t> pixels;
  std::size_t mostPending = 0;  // the longest the list of pending drawings grew
};

// Runs the calls on a fresh screen and notes, after each one, its failure, the revision and the
// number of pending drawings, before any reading empties the list. Two replays of the same calls
// can then be compared entry by entry, whichever way they read.
Replayed replayed(Adapter adapter, int mode, std::span<const Call> calls, Reading reading) {
  Graphics g = inMode(adapter, mode);
  Replayed out;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::size_t pendingBefore = g.pendingDrawings();
    const std::string failure = failureOf([&] { apply(g, calls[i]); }).message;
    // A failing call leaves nothing to draw.
    if (!failure.empty()) {
      // Arguments must be checked before anything is recorded, and a failing viewport or world
      // must not disturb the circles that wait. Either slip would show as a changed count.
      EXPECT_EQ(pendingBefore, g.pendingDrawings()) << described(calls[i]);
    }
    out.failures.push_back(failure);
    out.revisions.push_back(g.revision());
    out.mostPending = std::max(out.mostPending, g.pendingDrawings());
    // Reading here makes the reference: each call reaches the pixels while the viewport and world
    // it was made under still hold. The nowAndThen branch reads one pixel at calls 3, 10, 17 and
    // so on, which must carry out the whole list; std::max keeps the remainders defined in a mode
    // without pixels.
    if (reading == Reading::afterEveryCall) {
      (void)g.pixels();
      EXPECT_EQ(0u, g.pendingDrawings());
    } else if (reading == Reading::nowAndThen && i % 7 == 3) {
      (void)g.pixel(static_cast<int>(i) % std::max(g.width(), 1), static_cast<int>(i) % std::max(g.height(), 1));
    }
  }
  const std::span<const std::uint8_t> pixels = g.pixels();
  EXPECT_EQ(0u, g.pendingDrawings());
  // The pixels are copied out because `g`, which owns them, is destroyed on return.
  out.pixels.assign(pixels.begin(), pixels.end());
  return out;
}

// "" when both hold the same pixels, else where they first differ.
std::string pixelDifference(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got,
                            int width) {
  // Sizes come first because std::mismatch, given only the start of the second range, reads as
  // many elements there as the first range has.
  if (want.size() != got.size()) return "sizes " + std::to_string(want.size()) + " and " + std::to_string(got.size());
  const auto [w, g] = std::mismatch(want.begin(), want.end(), got.begin());
  if (w == want.end()) return "";
  const auto at = static_cast<int>(w - want.begin());
  // Turns the position in the row-by-row buffer back into a column and a row: 1285 at width 640 is
  // (5, 2). The width must not be 0, so callers pass at least 1.
  return "pixel (" + std::to_string(at % width) + ", " + std::to_string(at / width) + "): " +
         std::to_string(*w) + " drawn at once, " + std::to_string(*g) + " drawn late";
}

// The calls with a line that sets no pixel (style 0) after each circle: it
// ends every run of circles, so no circle is left out as a repeat.
std::vector<Call> withEveryRunEnded(std::span<const Call> calls) {
  std::vector<Call> out;
  for (const Call& c : calls) {
    out.push_back(c);
    if (c.kind == Call::Kind::circle) out.push_back(lineCall(0, 0, 0, 0, -1, 0));
  }
  return out;
}

// Replays one sequence four times: read after every call as the reference, with every run of
// circles broken up, read only at the end, and read now and then. Nothing here says what the
// picture should be, only that it must not depend on the time of reading, so sequences need not
// suit the mode.
void expectSameAsDrawnAtOnce(Adapter adapter, int mode, std::span<const Call> calls) {
  const Replayed atOnce = replayed(adapter, mode, calls, Reading::afterEveryCall);
  const int width = std::max(modeOn(adapter, mode)->width, 1);
  {
    // Leaving out the repeats changes no pixel.
    SCOPED_TRACE("every circle drawn");
    const std::vector<Call> unskipped = withEveryRunEnded(calls);
    // Only pixels are compared, because the added lines give this replay more calls, and so more
    // failures and revisions, than the reference. An agreement here and a difference below points
    // at the leaving out of repeats.
    EXPECT_EQ("", pixelDifference(replayed(adapter, mode, unskipped, Reading::atTheEnd).pixels, atOnce.pixels, width));
  }
  for (Reading reading : {Reading::atTheEnd, Reading::nowAndThen}) {
    SCOPED_TRACE(reading == Reading::atTheEnd ? "read at the end" : "read now and then");
    const Replayed late = replayed(adapter, mode, calls, reading);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      ASSERT_EQ(atOnce.failures[i], late.failures[i]) << "call " << i << ": " << described(calls[i]);
      ASSERT_EQ(atOnce.revisions[i], late.revisions[i]) << "call " << i << ": " << described(calls[i]);
    }
    EXPECT_EQ("", pixelDifference(atOnce.pixels, late.pixels, width));
    EXPECT_LE(late.mostPending, Graphics::mostPending);
  }
}

struct ModeOf {
  Adapter adapter;
  int mode;
};
// The last entry is text mode: its drawing calls fail and its framebuffer is empty, so there the
// replays compare failures and revisions.
const ModeOf everyMode[] = {
    {Adapter::vga, 11},  {Adapter::vga, 9},      {Adapter::vga, 8}, {Adapter::ega, 9},
    {Adapter::ega64, 9}, {Adapter::ega200, 8},   {Adapter::hercules, 3}, {Adapter::vga, 0},
};

// Calls of every kind, legal and not, over and beyond the screen: runs of
// circles of one colour with repeats (which are left out), many radii (more
// outlines than are kept), lines of every style, viewports and world
// coordinates that change between drawings, clears in between.
std::vector<Call> randomCalls(const ModeInfo& mode, unsigned seed, int count) {
  // Sequences depend on the seed, but also on the standard library's distributions and on the
  // order in which the compiler evaluates arguments such as x() and y(). The comparison does not
  // suffer, as one generated sequence serves all its replays; a failing seed may just not fail
  // elsewhere.
  std::mt19937 random(seed);
  auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
  };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  auto pick = [&](std::initializer_list<int> from) {
    // Listing a value more than once makes it likelier. Among the 12 colours below, 7 comes up one
    // time in four, while the illegal -2 comes up one time in twelve.
    return *(from.begin() + std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random));
  };
  const int w = std::max(mode.width, 1), h = std::max(mode.height, 1);
  // The generator's own idea of the coordinates in use, to aim near the viewport.
  float left = 0, right = static_cast<float>(w), bottom = static_cast<float>(h), top = 0;
  // Aims up to 30 percent past either edge: with bounds 0 and 640, from -192 to 832, so many
  // shapes cross the clipping edges. The lambdas read the bounds by reference and so follow the
  // world calls generated below.
  auto x = [&] { return left + (right - left) * uniform(-0.3, 1.3); };
  auto y = [&] { return bottom + (top - bottom) * uniform(-0.3, 1.3); };
  auto colour = [&] { return pick({-2, -1, -1, 0, 1, 2, 3, 7, 7, 7, 15, 20}); };
  std::vector<Call> calls;
  // The length is checked only between draws, and one draw can add a run of up to 40 circles, so
  // asking for 600 calls can give up to 639.
  while (static_cast<int>(calls.size()) < count) {
    // One draw from 0 to 99 picks the kind: 4 percent viewports, 4 percent worlds, 17 percent
    // lines, 68 percent runs of circles, 4 percent cleared rows and 3 percent clears. Since a run
    // adds many calls at once, circles make up far more than 68 percent of the sequence.
    const int what = std::uniform_int_distribution<int>(0, 99)(random);
    if (what < 4) {
      // Corners run from 3 pixels before the screen to 3 beyond it, so a few viewports are illegal
      // while most take effect.
      const int x1 = std::uniform_int_distribution<int>(-3, w + 2)(random);
      const int x2 = std::uniform_int_distribution<int>(-3, w + 2)(random);
      const int y1 = std::uniform_int_distribution<int>(-3, h + 2)(random);
      const int y2 = std::uniform_int_distribution<int>(-3, h + 2)(random);
      calls.push_back(viewportCall(x1, y1, x2, y2, colour(), colour()));
    } else if (what < 8) {
      if (chance(0.3)) {
        left = 0, right = static_cast<float>(w), bottom = static_cast<float>(h), top = 0;
        calls.push_back(worldCall(0, static_cast<float>(h), static_cast<float>(w), 0));
      } else {
        // One time in ten each pair of bounds is made equal on purpose, so that world fails. The
        // generator then keeps its earlier bounds, as a failed call sets no new mapping.
        const float x1 = uniform(-100, 100), x2 = chance(0.1) ? x1 : uniform(-100, 100);
        const float y1 = uniform(-10, 10), y2 = chance(0.1) ? y1 : uniform(-10, 10);
        if (x1 != x2 && y1 != y2) {
          left = std::min(x1, x2), right = std::max(x1, x2), bottom = std::min(y1, y2), top = std::max(y1, y2);
        }
        calls.push_back(worldCall(x1, y1, x2, y2));
      }
    } else if (what < 25) {
      const std::uint16_t style =
          static_cast<std::uint16_t>(pick({solidLine, 0xF00F, 0x8000, 0, 0x5555, 0xC3A1}));
      if (chance(0.05)) {
        calls.push_back(lineCall(-1e30f, y(), 1e30f, y(), colour(), style));
      } else if (chance(0.2)) {
        // Drawn once and used for both ends, since two calls of x() would almost surely give a
        // slanted line.
        const float at = x();
        calls.push_back(lineCall(at, y(), at, y(), colour(), style));  // vertical
      } else {
        calls.push_back(lineCall(x(), y(), x(), y(), colour(), style));
      }
    } else if (what < 93) {
      // A run: circles in one colour, a third of them drawn again where one already is.
      const int runColour = colour();
      const int runLength = std::uniform_int_distribution<int>(1, 40)(random);
      for (int k = 0; k < runLength; ++k) {
        if (k > 0 && chance(0.33)) {
          // Repeats one of the last three circles, never one from before this run: at k = 1 the
          // step back is min(0, ...) = 0, at k = 2 at most 1. Passing push_back an element of its
          // own vector is allowed even when it has to grow.
          calls.push_back(calls[calls.size() - 1 - std::min<std::size_t>(k - 1, random() % 3)]);
          if (calls.back().kind != Call::Kind::circle) calls.back() = circleCall(x(), y(), 1, runColour);
          continue;
        }
        // The radius is in world units, so it is scaled by the width of the bounds to stay at most
        // about a twentieth of it. The lines below may replace it in turn, and the last that
        // applies wins: a negative radius can still become 0 or a huge one.
        float radius = (right - left) * uniform(0, 0.05);
        if (chance(0.05)) radius = -0.5f;
        if (chance(0.05)) radius = 0;
        if (chance(0.03)) radius = (right - left) * uniform(0.5, 12);  // beyond any table
        calls.push_back(circleCall(x(), y(), radius, runColour));
      }
    } else if (what < 97) {
      // The last row lies between 2 above and 40 below the first, so some ranges are empty and
      // some reach past the screen.
      const int y0 = std::uniform_int_distribution<int>(-5, h + 5)(random);
      calls.push_back(clearRowsCall(y0, y0 + std::uniform_int_distribution<int>(-2, 40)(random)));
    } else {
      calls.push_back(clearCall());
    }
  }
  return calls;
}

TEST(DrawnLate, RandomCallsGiveTheSamePixelsInEveryMode) {
  for (const ModeOf& m : everyMode) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << "mode " << m.mode << " adapter " << static_cast<int>(m.adapter)
                                      << " seed " << seed);
      const std::vector<Call> calls = randomCalls(*modeOn(m.adapter, m.mode), seed, 600);
      expectSameAsDrawnAtOnce(m.adapter, m.mode, calls);
    }
  }
}

TEST(DrawnLate, HandMadeSequencesGiveTheSamePixelsInEveryMode) {
  std::vector<Call> manyOutlines;
  // Two passes over the same 24 radii: the second asks again for outlines that later ones may have
  // pushed out, while circles using the earlier outlines may still be pending. Drawing one with a
  // wrong outline would show as a circle of the wrong size.
  for (int r = 1; r <= 24; ++r) manyOutlines.push_back(circleCall(320, 100, static_cast<float>(r), 7));
  for (int r = 1; r <= 24; ++r) manyOutlines.push_back(circleCall(300, 120, static_cast<float>(r), 7));
  manyOutlines.push_back(circleCall(320, 100, 1, 2));
  std::vector<Call> manyOutlinesThenMoved = manyOutlines;
  manyOutlinesThenMoved.push_back(viewportCall(50, 20, 400, 180, 0, 7));
  for (int r = 1; r <= 20; ++r) manyOutlinesThenMoved.push_back(circleCall(320, 100, static_cast<float>(r), 7));
  manyOutlinesThenMoved.push_back(worldCall(0, 0, 1, 1));
  // The viewport is 350 pixels across one world unit, so r / 100 is 3.5 pixels per step and up to
  // 70 at r = 20. Each circle is made twice, so new outlines and repeats come up together.
  for (int r = 1; r <= 20; ++r) {
    manyOutlinesThenMoved.push_back(circleCall(0.5f, 0.5f, static_cast<float>(r) / 100, 7));
    manyOutlinesThenMoved.push_back(circleCall(0.5f, 0.5f, static_cast<float>(r) / 100, 7));
  }
  std::vector<Call> aPlotAndTheNext;
  // Each round clears before it draws, so the drawings waiting from the round before are dropped
  // in the deferred replay but were carried out in the reference. On a screen of 200 rows the
  // viewport's row 262 is out of range; that call then fails, in both replays alike.
  for (int temperature = 0; temperature < 3; ++temperature) {
    aPlotAndTheNext.push_back(clearCall());
    aPlotAndTheNext.push_back(viewportCall(32, 3, 608, 262, 0, 7));
    aPlotAndTheNext.push_back(worldCall(1.5f, 0, 9.8f, 110));
    // Places come round again: the third circle of each step depends only on j % 97, so from j =
    // 97 on it repeats one already drawn. The other two also vary with j % 13 and j % 11 and stay
    // at new places throughout the 300 steps.
    for (int j = 0; j < 300; ++j) {
      const float t = 1.6f + static_cast<float>(j % 97) * 0.08f;
      aPlotAndTheNext.push_back(circleCall(t, 50 + static_cast<float>(j % 13), 0.06f, 7));
      aPlotAndTheNext.push_back(circleCall(t, 45 + static_cast<float>(j % 11), 0.02f, 7));
      aPlotAndTheNext.push_back(circleCall(t, 55, 0.02f, 7));
    }
    aPlotAndTheNext.push_back(lineCall(1.5f, 40, 9.8f, 40, 7, solidLine));
    aPlotAndTheNext.push_back(clearRowsCall(280, 349));
  }
  // Sequences aimed at single rules of deferred drawing: clipping by the viewport of the call,
  // mapping by its world, runs of circles and what ends them, and outlines being replaced. They
  // carry no expected pixels and run in every mode, whether or not a given call is legal there.
  const struct {
    const char* name;
    std::vector<Call> calls;
  } cases[] = {
      {"nothing", {}},
      {"a viewport, then a line clipped to it",
       {viewportCall(100, 50, 200, 90, 2, 7), lineCall(-50, 20, 300, 20, 1, 0xF00F)}},
      {"a viewport dropped by a clear still clips",
       {viewportCall(100, 50, 200, 90, 2, 7), clearCall(), lineCall(-50, 20, 300, 20),
        circleCall(0, 0, 30)}},
      {"the viewport moved between drawings",
       {circleCall(150, 70, 40), viewportCall(100, 50, 200, 90, 0, 7), circleCall(0, 0, 30, 2),
        viewportCall(0, 0, 300, 150, 0, 0), lineCall(0, 0, 300, 150), viewportCall(10, 10, 20, 20, 3, 3),
        circleCall(5, 5, 2)}},
      {"world coordinates changed between drawings",
       {worldCall(0, 0, 10, 10), circleCall(5, 5, 1), worldCall(0, 0, 100, 1), circleCall(5, 0.5f, 1),
        lineCall(0, 0, 100, 1, 7, 0xF00F)}},
      {"a circle again after what was drawn over it",
       {circleCall(320, 175, 10, 7), lineCall(300, 175, 340, 175, 2), circleCall(320, 175, 10, 7),
        clearRowsCall(175, 175), circleCall(320, 175, 10, 7), circleCall(320, 175, 10, 2),
        circleCall(320, 175, 10, 7), clearCall(), circleCall(320, 175, 10, 7)}},
      {"failing calls in between",
       {circleCall(320, 100, 10), circleCall(320, 100, -1), lineCall(0, 0, 50, 50, -2),
        viewportCall(-1, 0, 10, 10, 0, 7), worldCall(1, 1, 1, 2), circleCall(320, 100, 10),
        viewportCall(10, 10, 400, 300, -3, 7), lineCall(0, 0, 639, 199)}},
      {"more outlines than are kept", manyOutlines},
      {"more outlines than are kept, then the viewport and world move", manyOutlinesThenMoved},
      {"circles waiting while the world moves, and moves back",
       {worldCall(0, 0, 10, 10), circleCall(5, 5, 1, 7), circleCall(2, 2, 0.5f, 7), worldCall(0, 0, 100, 1),
        circleCall(5, 5, 1, 7), circleCall(50, 0.5f, 3, 7), circleCall(5, 0.5f, 1, 7), worldCall(0, 0, 10, 10),
        circleCall(5, 5, 1, 7), circleCall(2, 2, 0.5f, 7), worldCall(10, 10, 0, 0), circleCall(5, 5, 1, 7),
        circleCall(5, 5, 1, 2)}},
      {"circles waiting while the viewport moves",
       {viewportCall(0, 0, 300, 150, 0, 7), worldCall(0, 0, 10, 10), circleCall(5, 5, 1, 2),
        circleCall(5, 5, 1, 2), viewportCall(100, 50, 200, 90, 1, 7), circleCall(5, 5, 1, 2),
        circleCall(5, 5, 30, 3), circleCall(0, 0, 2, 2), viewportCall(0, 0, 300, 150, 0, 0),
        circleCall(5, 5, 1, 2), viewportCall(-1, 0, 10, 10, 0, 7), circleCall(5, 5, 1, 2)}},
      {"repeats across failing calls, circles left out and dots of the run's colour",
       {circleCall(320, 100, 10, 7), circleCall(320, 100, -1, 7), lineCall(0, 0, 5, 5, -2),
        circleCall(320, 100, 10, -3), circleCall(320, 100, 10, 7), circleCall(1e30f, 100, 10, 7),
        circleCall(320, 100, 1e30f, 7), circleCall(320, 100, 0, 7), circleCall(5000, 100, 10, 7),
        circleCall(-5, 100, 10, 7), circleCall(320, 100, 10, 7), clearRowsCall(5, 4), circleCall(320, 100, 10, 7),
        worldCall(3, 3, 3, 4), circleCall(320, 100, 10, 7)}},
      {"repeats across runs of other colours",
       {circleCall(320, 100, 10, 7), circleCall(330, 100, 10, 2), circleCall(320, 100, 10, 7),
        circleCall(320, 100, 0, 2), circleCall(320, 100, 10, 7), circleCall(5000, 100, 10, 2),
        circleCall(320, 100, 10, 7), circleCall(320, 100, 10, 7), circleCall(310, 100, 10, 15),
        circleCall(320, 100, 10, 7), circleCall(320, 100, 10, 20), circleCall(320, 100, 10, 7)}},
      {"circles about the edges of the screen and of reach",
       {circleCall(-5, 100, 10), circleCall(645, 100, 10, 2), circleCall(320, -3, 10, 3),
        circleCall(320, 400, 60, 7), circleCall(-4e8f, 100, 4.0000032e8f, 7), circleCall(320, 4e8f, 4e8f, 2),
        circleCall(6e8f, 100, 10), circleCall(320, 100, 6e8f), circleCall(320, 100, 5.3e8f, 3),
        circleCall(-1e30f, -1e30f, 1e30f)}},
      {"circles beyond any table, crossing the screen",
       {circleCall(5320, 100, 5000), circleCall(-4700, 100, 5000, 2), circleCall(320, 9000, 8900, 7),
        circleCall(320, 175, 1e30f), circleCall(1e30f, 175, 10)}},
      {"dots", {circleCall(3, 3, 0), circleCall(3, 3, 0.2f, 2), circleCall(-1, 3, 0), circleCall(5, 5, 0.4f)}},
      {"rows cleared at and beyond the edges",
       {viewportCall(0, 0, 639, 199, 1, 0), clearRowsCall(-10, 2), clearRowsCall(100, 99),
        clearRowsCall(190, 1000), clearRowsCall(50, 50)}},
      {"a plot per temperature", aPlotAndTheNext},
  };
  for (const auto& c : cases) {
    for (const ModeOf& m : everyMode) {
      SCOPED_TRACE(testing::Message() << c.name << ", mode " << m.mode << " adapter "
                                      << static_cast<int>(m.adapter));
      expectSameAsDrawnAtOnce(m.adapter, m.mode, c.calls);
    }
  }
}

// More drawings than the list holds: it is carried out when full, never
// growing past its bound, and the pixels stay the same.
TEST(DrawnLate, CrossingTheBoundOfTheListGivesTheSamePixels) {
  std::vector<Call> calls = {viewportCall(10, 5, 630, 340, 0, 7), worldCall(0, 0, 1, 1)};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> anywhere(-0.05f, 1.05f);
  // With a bound of 32768 this makes 66536 circles, so the list has to be carried out more than
  // once within drawing calls. In the colour, i / 3 % 15 + 1 gives 1 for i = 0 to 2, 2 for 3 to 5,
  // up to 15 for 42 to 44, and then 1 again.
  for (std::size_t i = 0; i < Graphics::mostPending * 2 + 1000; ++i) {
    // Colours change every few circles, so that none is left out.
    calls.push_back(circleCall(anywhere(random), anywhere(random), 0.004f, static_cast<int>(i / 3 % 15) + 1));
    if (i % 5000 == 0) calls.push_back(lineCall(0, 0, 1, anywhere(random), 2, 0xF00F));
  }
  expectSameAsDrawnAtOnce(Adapter::vga, 9, calls);
  // Applied once more without a single read, so whatever keeps the list within its bound must
  // happen inside the calls themselves. The last call still waits afterwards, which shows that a
  // full list makes room and then goes on collecting.
  Graphics g = inMode(Adapter::vga, 9);
  for (const Call& c : calls) apply(g, c);
  EXPECT_GT(g.pendingDrawings(), 0u);
  EXPECT_LE(g.pendingDrawings(), Graphics::mostPending);
}

// The same with circles in one colour on few places, most of them repeats
// left out only when the list is carried out, and the world and viewport
// moving between them, before the bound and beyond it.
TEST(DrawnLate, CrossingTheBoundWithRepeatsAndMovesGivesTheSamePixels) {
  std::vector<Call> calls = {viewportCall(10, 5, 630, 340, 0, 7), worldCall(0, 0, 1, 1)};
  std::mt19937 random(11);
  std::uniform_int_distribution<int> place(-2, 42);
  // Centres fall on a grid of 45 by 45 places, from -2/40 to 42/40, so 66536 circles of two sizes
  // must mostly repeat one another.
  for (std::size_t i = 0; i < Graphics::mostPending * 2 + 1000; ++i) {
    const float radius = i % 7 == 0 ? 0.012f : 0.004f;
    calls.push_back(circleCall(static_cast<float>(place(random)) / 40, static_cast<float>(place(random)) / 40,
                               radius, 7));
    // The trigger falls on i = 9000, 18001, 27002 and so on, alternately even and odd, so the
    // world switches between 1.5 by 0.8 and 1 by 1. The circles waiting at each switch must still
    // be mapped by the world they were called under.
    if (i % 9001 == 9000) calls.push_back(worldCall(0, 0, i % 2 ? 1.0f : 1.5f, i % 2 ? 1.0f : 0.8f));
    if (i == Graphics::mostPending + 5) calls.push_back(viewportCall(40, 30, 600, 300, 0, 7));
    if (i % 13001 == 13000) calls.push_back(circleCall(0.5f, 0.5f, 0.004f, 2));
  }
  expectSameAsDrawnAtOnce(Adapter::vga, 9, calls);
  Graphics g = inMode(Adapter::vga, 9);
  std::size_t mostPending = 0;
  for (const Call& c : calls) {
    apply(g, c);
    mostPending = std::max(mostPending, g.pendingDrawings());
  }
  // The peak must be exactly the bound. A higher one would mean the list outgrew it; a lower one
  // would mean that this sequence never filled the list and so did not exercise what happens when
  // it is full.
  EXPECT_EQ(Graphics::mostPending, mostPending);
}

// Clearing or starting a mode drops what waits undrawn: nothing is left
// pending and every pixel is 0.
TEST(DrawnLate, ClearAndResetDropWhatWaits) {
  const struct {
    const char* name;
    void (*drop)(Graphics&);
    // Clear keeps the viewport and world, while reset starts them anew, so only the reset entries
    // can be compared with a fresh screen.
    bool afresh;  // viewport and world as a mode starts them
  } cases[] = {
      {"clear", [](Graphics& g) { g.clear(); }, false},
      {"reset to the same mode", [](Graphics& g) { g.reset(*modeOn(Adapter::vga, 9)); }, true},
      {"reset to another mode", [](Graphics& g) { g.reset(*modeOn(Adapter::vga, 11)); }, true},
      {"reset to another mode and back", [](Graphics& g) {
         g.reset(*modeOn(Adapter::vga, 11));
         g.reset(*modeOn(Adapter::vga, 9));
       }, true},
      {"clear, then reset to the same mode", [](Graphics& g) {
         g.clear();
         g.reset(*modeOn(Adapter::vga, 9));
       }, true},
      {"reset to the same mode twice", [](Graphics& g) {
         g.reset(*modeOn(Adapter::vga, 9));
         g.reset(*modeOn(Adapter::vga, 9));
       }, true},
  };
  for (const auto& c : cases) {
    for (bool readBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (readBefore ? ", read before" : ", not read before"));
      Graphics g = inMode(Adapter::vga, 9);
      g.viewport(10, 10, 600, 300, 2, 7);
      g.line(0, 0, 500, 200, 15);
      g.circle(100, 100, 20, 4);
      if (readBefore) {
        // (9, 9) is the corner of the frame just outside the viewport, so its 7 shows that the
        // drawings were carried out. The read empties the list, hence the further circle: without
        // it nothing would be waiting to be dropped.
        EXPECT_EQ(7, g.pixel(9, 9));
        g.circle(200, 100, 20, 4);
      }
      EXPECT_GT(g.pendingDrawings(), 0u);
      c.drop(g);
      EXPECT_EQ(0u, g.pendingDrawings());
      EXPECT_EQ(0, inkBox(g).count);
      // After a plain clear the viewport still starts at (10, 10), so the circle below would be
      // centred at (310, 160) instead of (300, 150) and could not match the fresh screen.
      if (!c.afresh) continue;
      // What is drawn next shows on its own, as on a screen fresh in that mode.
      Graphics fresh;
      // Takes the mode from `g` because some entries leave it in mode 11 instead of the mode it
      // started in; the two buffers must have the same size to be compared.
      fresh.reset(g.mode());
      for (Graphics* each : {&g, &fresh}) each->circle(300, 150, 30, 2);
      const std::span<const std::uint8_t> drawn = g.pixels(), wanted = fresh.pixels();
      EXPECT_EQ("", pixelDifference(std::vector<std::uint8_t>(wanted.begin(), wanted.end()),
                                    std::vector<std::uint8_t>(drawn.begin(), drawn.end()), g.width()));
    }
  }
}

}  // namespace
}  // namespace platform
