// The framebuffer's drawing operations, the screen modes of each adapter and their failures.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/failure_of.h"

namespace platform {
namespace {

using testing_support::failureOf;

// The adapter must have the mode, since the result of modeOn is dereferenced at once; a test that
// is not sure asks modeOn first.
Graphics inMode(Adapter adapter, int mode) {
  Graphics graphics;
  graphics.reset(*modeOn(adapter, mode));
  return graphics;
}

// The pixels x0..x1 of row y: '#' where set, '.' where 0.
std::string rowPattern(const Graphics& g, int y, int x0, int x1) {
  std::string out;
  for (int x = x0; x <= x1; ++x) out += g.pixel(x, y) ? '#' : '.';
  return out;
}

// Reads downwards with both ends included, so a vertical line can be compared with the same
// pattern string as a horizontal one.
std::string columnPattern(const Graphics& g, int x, int y0, int y1) {
  std::string out;
  for (int y = y0; y <= y1; ++y) out += g.pixel(x, y) ? '#' : '.';
  return out;
}

// The edges start beyond any screen on the wrong side, so the first pixel found replaces all four.
// With no pixel set they keep these values: look at count before using them.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

// Scans the whole screen, not just the place drawn on, so a stray pixel anywhere shows in the
// count or the edges.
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

TEST(PaletteIndex, FollowsTheModesColours) {
  // Colour -1 means the mode's default, and a colour above the highest index becomes the highest:
  // 16 and 99 give 15 with sixteen colours, 4 gives 3 with four. With two colours everything but 0
  // gives 1.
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
  // A drawing call refuses the colour in the same way as paletteIndex itself.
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
    ASSERT_EQ(c.size, palette.size());
    EXPECT_EQ(c.foreground, defaultForeground(info));
    EXPECT_EQ(black, palette[0]);
    // In each of these modes the default foreground is the last palette entry, and it is white:
    // entry 3 of 4, entry 15 of 16.
    EXPECT_EQ(white, palette[static_cast<std::size_t>(c.foreground)]);
    // The smaller palettes have no entry 7 to look at.
    if (c.size == 16) {
      EXPECT_EQ(grey, palette[7]);
    }
  }
  // Mode 0 is text, which has no graphics palette.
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
  // The two corners may come in either order; both calls must give the same picture.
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
    // The fill covers 10 to 30 and 20 to 40, 21 pixels each way, and the ring adds one on each
    // side: 23. Fill and border are both nonzero, so inkBox counts them all.
    EXPECT_EQ(23 * 23, box.count);
  }
}

TEST(Viewport, BorderOffTheScreenIsLeftOut) {
  Graphics g = inMode(Adapter::vga, 11);
  // The ring would lie at -1, 640 and 480. It is dropped without a failure, while the fill still
  // covers the whole screen.
  g.viewport(0, 0, 639, 479, 1, 0);
  EXPECT_EQ(640 * 480, inkBox(g).count);
  // One pixel smaller on each side, so the ring falls exactly on the outermost rows and columns.
  // The fill with 0 wipes the 1s of the viewport before.
  g.viewport(1, 1, 638, 478, 0, 1);
  EXPECT_EQ(rowPattern(g, 0, 0, 639), std::string(640, '#'));
  EXPECT_EQ(columnPattern(g, 639, 0, 479), std::string(480, '#'));
  EXPECT_EQ(0, g.pixel(1, 1));
}

TEST(Viewport, CornerOffTheScreenIsIllegal) {
  // Unlike the border, a corner must be on the screen. This mode has 640 by 350 pixels, so 640 and
  // 350 are the first values outside, and one bad coordinate is enough.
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
  // Fill and border 0 leave the screen blank, so only the two points drawn below are counted.
  g.viewport(100, 50, 200, 90, 0, 0);
  g.line(0, 0, 0, 0);
  // Counted from the corner (100, 50) this is (200, 90), the last pixel that still belongs to the
  // viewport. A line whose ends are equal sets one pixel.
  g.line(100, 40, 100, 40);
  EXPECT_EQ(15, g.pixel(100, 50));
  EXPECT_EQ(15, g.pixel(200, 90));
  EXPECT_EQ(2, inkBox(g).count);
}

TEST(Line, StyleF00FStartsAtTheLeftEnd) {
  // The pattern belongs to the left end whichever end is given first, so both directions must give
  // the same pixels.
  for (bool fromRight : {false, true}) {
    SCOPED_TRACE(fromRight);
    Graphics g = inMode(Adapter::vga, 11);
    if (fromRight) {
      g.line(40, 10, 0, 10, -1, 0xF00F);
    } else {
      g.line(0, 10, 40, 10, -1, 0xF00F);
    }
    EXPECT_EQ(f00fOver41, rowPattern(g, 10, 0, 40));
    // The runs that are on, 4 + 8 + 8, make 20; more would mean pixels off the row.
    EXPECT_EQ(20, inkBox(g).count);
  }
}

TEST(Line, StyleCountsAlongTheSteepAxis) {
  Graphics g = inMode(Adapter::vga, 11);
  // Drawn from the bottom up, yet the pattern is read from the top down.
  g.line(5, 40, 5, 0, -1, 0xF00F);
  EXPECT_EQ(f00fOver41, columnPattern(g, 5, 0, 40));
  Graphics steep = inMode(Adapter::vga, 11);
  steep.line(10, 40, 0, 0, -1, 0xF00F);  // left end at the top
  std::string along;
  // The line moves 10 columns in 40 rows, so the column is y / 4 rounded: row 1 is in column 0,
  // row 2 in column 1. Each row takes one style bit because y is the longer way.
  for (int y = 0; y <= 40; ++y) along += steep.pixel((y + 2) / 4, y) ? '#' : '.';
  EXPECT_EQ(f00fOver41, along);
}

TEST(Line, ShortLineWithF00FIsSolid) {
  // Both ends are drawn, so a length of 3 gives four pixels, just the four bits that are on. At
  // length 4 the fifth pixel meets the first bit that is off and the picture stays the same.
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

// If the second line went on where the first stopped, it would take bits 6 to 11, all off, and
// columns 6 to 11 would stay blank.
TEST(Line, PatternRestartsAtEveryLine) {
  Graphics g = inMode(Adapter::vga, 9);
  g.line(0, 3, 5, 3, 7, 0xF00F);
  g.line(6, 3, 11, 3, 7, 0xF00F);
  EXPECT_EQ("####..####..", rowPattern(g, 3, 0, 11));
}

TEST(Line, ClippingKeepsEachPixelsStyleBit) {
  Graphics g = inMode(Adapter::vga, 11);
  g.viewport(10, 0, 100, 50, 0, 0);
  g.line(-10, 10, 30, 10, -1, 0xF00F);  // screen columns 0..40
  // The ten columns left of the viewport are not drawn but still use up style bits: column 10
  // shows bit 10, which is off, and the first pixel appears in column 12.
  EXPECT_EQ(std::string(10, '.') + f00fOver41.substr(10), rowPattern(g, 10, 0, 40));
}

// The viewport is 100 pixels wide and 50 high. The diagonal enters at its top-left corner and
// leaves through the bottom after 50 pixels. Ends at 1e30 do not fit an int, so such a line has to
// be cut while its coordinates are still floating point.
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
    // With nothing inside, the box still holds its starting values and the edge checks would fail.
    if (box.count > 0) {
      EXPECT_GE(box.left, 100);
      EXPECT_LE(box.right, 199);
      EXPECT_GE(box.top, 100);
      EXPECT_LE(box.bottom, 149);
    }
  }
}

// The world's corners may be given in any order; the smaller x is always at the left and the
// smaller y at the bottom. The viewport spans 100 by 50 pixel steps for 10 by 5 units, so (1, 1)
// lies at 100 + 10 = 110 and 100 - 10 = 90.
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

TEST(World, EqualBoundsAreIllegal) {
  // Equal bounds on one axis are enough, as they leave no scale to divide by. Negative zero
  // compares equal to zero and is refused too.
  const std::array<float, 4> cases[] = {{1, 0, 1, 5}, {0, 2, 10, 2}, {3, 3, 3, 3}, {-0.f, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
    Graphics g = inMode(Adapter::vga, 9);
    EXPECT_EQ("Illegal function call", failureOf([&] { g.world(c[0], c[1], c[2], c[3]); }));
  }
}

TEST(Drawing, IsIllegalInTextMode) {
  Graphics g = inMode(Adapter::vga, 0);
  EXPECT_EQ("Illegal function call", failureOf([&] { g.viewport(0, 0, 1, 1, 0, 0); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.world(0, 0, 1, 1); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.line(0, 0, 1, 1); }));
  EXPECT_EQ("Illegal function call", failureOf([&] { g.circle(0, 0, 1); }));
}

TEST(Circle, VerticalRadiusFollowsTheModesAspect) {
  // Width and height are twice the radius plus the centre pixel: 40 gives 81. The vertical radius
  // is rounded to the nearest pixel first, so 29.2 gives 59, 16.7 gives 35 and 25.8 gives 53.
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

TEST(Circle, RadiusUsesTheHorizontalWorldScaleOnly) {
  const struct {
    float top;  // the vertical scale changes, the circle does not
  } cases[] = {{30}, {3}, {3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    Graphics g = inMode(Adapter::vga, 11);
    g.viewport(0, 0, 400, 300, 0, 0);
    // The viewport is 400 pixel steps wide for 40 units, so radius 5 is 50 pixels and the circle
    // measures 101. Mode 11 has square pixels, which makes the height 101 as well, whatever the
    // top bound is.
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
      // Not every adapter has each of these modes, and inMode needs one that exists.
      if (!modeOn(adapter, mode)) continue;
      for (int radius = 0; radius <= 60; ++radius) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " radius " << radius);
        Graphics g = inMode(adapter, mode);
        g.circle(200, 100, static_cast<float>(radius));
        Box box = inkBox(g);
        // A flood fill from the leftmost pixel on the centre row, with a stack in place of
        // recursion.
        std::vector<std::pair<int, int>> todo = {{box.left, 100}};
        ASSERT_TRUE(g.pixel(box.left, 100));
        std::vector<bool> seen(static_cast<std::size_t>(g.width() * g.height()));
        int reached = 0;
        while (!todo.empty()) {
          auto [x, y] = todo.back();
          todo.pop_back();
          std::size_t at = static_cast<std::size_t>(y * g.width() + x);
          // A pixel can be on the stack several times, once for each neighbour that was reached;
          // seen makes it count once. Radii up to 60 around (200, 100) keep the neighbours on the
          // screen, so the index stays in range.
          if (seen[at] || !g.pixel(x, y)) continue;
          seen[at] = true;
          ++reached;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) todo.push_back({x + dx, y + dy});
        }
        // Fewer pixels reached than counted would mean a gap in the outline.
        EXPECT_EQ(box.count, reached);
        for (int y = box.top; y <= box.bottom; ++y) {
          for (int x = box.left; x <= box.right; ++x) {
            // The mirror image of x about the centre column 200 is 2 * 200 - x; the rows mirror
            // about 100 in the same way.
            ASSERT_EQ(g.pixel(x, y), g.pixel(400 - x, y)) << x << "," << y;
            ASSERT_EQ(g.pixel(x, y), g.pixel(x, 200 - y)) << x << "," << y;
          }
        }
        // In a very small circle the outline itself covers the centre, at radius 0 as its only
        // pixel.
        if (box.bottom - box.top >= 4) {
          EXPECT_EQ(0, g.pixel(200, 100));
        }
      }
    }
  }
}

TEST(Circle, IsClippedToTheViewport) {
  Graphics g = inMode(Adapter::vga, 11);
  g.viewport(100, 100, 200, 150, 0, 0);
  // Only the lower right quarter is inside, so the box runs from the corner to 100 + 30 on both
  // axes.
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
  // One unit is the full width of the screen here, so this radius is less than a pixel. The sign
  // of the radius as given decides, not its size in pixels.
  EXPECT_EQ("Illegal function call", failureOf([&] { g.circle(0.5f, 0.5f, -0.001f); }));
  // An empty message means no failure: radius 0 is legal.
  EXPECT_EQ("", failureOf([&] { g.circle(0.5f, 0.5f, 0); }));
}

// A circle drawn again where it already is, after anything drawn over it in
// between, is drawn afresh: the pixel at its right end (10 pixels right of the
// centre, on the centre row) has the circle's colour again.
TEST(Circle, DrawnAgainOverWhatWasDrawnSinceIsWhole) {
  const struct {
    const char* between;
    void (*draw)(Graphics&);
  } cases[] = {
      {"nothing", [](Graphics&) {}},
      {"a line across it", [](Graphics& g) { g.line(300, 175, 340, 175, 2); }},
      {"the same circle in another colour", [](Graphics& g) { g.circle(320, 175, 10, 2); }},
      {"another circle of its colour, then a line",
       [](Graphics& g) {
         // The last circle drawn before the second call is another one of the same colour, and the
         // line then crosses the first.
         g.circle(100, 100, 10, 7);
         g.line(300, 175, 340, 175, 2);
       }},
      {"its row cleared", [](Graphics& g) { g.clearRows(175, 175); }},
      {"the screen cleared", [](Graphics& g) { g.clear(); }},
      {"a viewport filled over it", [](Graphics& g) { g.viewport(0, 0, 639, 349, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.between);
    Graphics g = inMode(Adapter::vga, 9);
    g.circle(320, 175, 10, 7);
    // A copy, since the drawing below changes the framebuffer it is compared with.
    const std::vector<std::uint8_t> once(g.pixels().begin(), g.pixels().end());
    ASSERT_EQ(7, g.pixel(330, 175));
    c.draw(g);
    g.circle(320, 175, 10, 7);
    EXPECT_EQ(7, g.pixel(330, 175));
    EXPECT_EQ(7, g.pixel(310, 175));
    // Only when nothing came in between must the whole screen match; the other cases leave their
    // own marks on it.
    if (std::string(c.between) == "nothing") {
      EXPECT_EQ(once, std::vector<std::uint8_t>(g.pixels().begin(), g.pixels().end()));
    }
  }
}

// Many changes of colour at the same place: every drawing shows.
TEST(Circle, AlternatingColoursAtOnePlaceEachShow) {
  Graphics g = inMode(Adapter::vga, 9);
  for (int round = 0; round < 600; ++round) {
    const int colour = round % 2 == 0 ? 7 : 2;
    g.circle(320, 175, 10, colour);
    // Each colour is drawn twice in a row, so a repeat of the same circle and a change of colour
    // both occur in every round.
    g.circle(320, 175, 10, colour);
    ASSERT_EQ(colour, g.pixel(330, 175)) << "round " << round;
  }
}

// The circle of radius 5000 is centred on the screen, but its outline passes outside every edge;
// the others are beyond the range of an int. All of them are left out without a failure.
TEST(Circle, HugeOrDistantCirclesDrawNothingOnScreen) {
  Graphics g = inMode(Adapter::vga, 9);
  g.circle(320, 175, 1e30f);
  g.circle(1e30f, 175, 10);
  g.circle(320, 175, 5000);
  EXPECT_EQ(0, inkBox(g).count);
}

}  // namespace
}  // namespace platform
