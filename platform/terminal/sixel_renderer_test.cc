// The sixel renderer: pictures in the mode's palette, decoded by libsixel,
// their size on the terminal's cells, and braille where they cannot be fitted.
#include "platform/terminal/sixel_renderer.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/raster/adapter.h"
#include "platform/raster/graphics.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

// Checks sixel output at three levels: the bytes of a sequence, the scaling that comes before it,
// and whole draws to a test terminal. sixelImage, sixelSize and scaleFrame are called directly;
// the SixelRenderer tests draw through a Rig and cut the picture out of the bytes that draw()
// returns. decodeSixel turns a sequence back into palette indices, so that a test can compare
// pixels instead of one particular encoding.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Rgb> palette;
};

// The picture of a sixel sequence, decoded by libsixel.
Decoded decodeSixel(const std::string& sixel) {
  Decoded out;
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  std::vector<unsigned char> bytes(sixel.begin(), sixel.end());
  if (SIXEL_FAILED(sixel_decode_raw(bytes.data(), static_cast<int>(bytes.size()), &pixels,
                                    &out.width, &out.height, &palette, &colours, nullptr))) {
    // Not an ASSERT, which needs a function returning void. The caller gets a picture of size 0 x
    // 0, so its own size checks fail as well.
    ADD_FAILURE() << "libsixel cannot decode it";
    return out;
  }
  // One byte per pixel, an index into the palette. The cast comes first so that the product is not
  // computed as int.
  out.pixels.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height);
  for (int i = 0; i < colours; ++i) {
    out.palette.push_back({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]});
  }
  // With no allocator passed, libsixel takes both buffers from malloc and leaves them to the
  // caller.
  std::free(pixels);
  std::free(palette);
  return out;
}

struct SixelCase {
  const char* name;
  std::vector<Rgb> palette;
  // Definitions that must occur in the sequence: register, 2 for RGB, then the parts in percent.
  // They may be a selection; the sixteen-colour case names four.
  std::vector<std::string> colourRegisters;
};

TEST(SixelImage, UsesTheModesPaletteWithoutDithering) {
  // clang-format off
  const SixelCase cases[] = {
      {"two colours", paletteOf(*modeOn(Adapter::vga, 11)), {"#0;2;0;0;0", "#1;2;100;100;100"}},
      {"four colours", paletteOf(*modeOn(Adapter::ega64, 9)),
       {"#0;2;0;0;0", "#1;2;33;100;100", "#2;2;100;33;100", "#3;2;100;100;100"}},
      {"sixteen colours", paletteOf(*modeOn(Adapter::ega, 9)),
       {"#1;2;0;0;67", "#6;2;67;33;0", "#7;2;67;67;67", "#15;2;100;100;100"}},
  };
  // clang-format on
  for (const SixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every colour in stripes and a checkerboard, which dithering or a
    // palette of libsixel's own would change.
    IndexedFrame frame{16, 13, std::vector<std::uint8_t>(16 * 13), c.palette};
    const auto colours = static_cast<int>(c.palette.size());
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        // Rows 0 to 5, one sixel band, hold the stripes: with 4 colours 0, 1, 2, 3, 0 and so on.
        // Below them 0 alternates with the highest index. Of the 13 rows the last stands alone in
        // a third band, so an incomplete band is covered too.
        frame.pixels[static_cast<std::size_t>(y * frame.width + x)] =
            static_cast<std::uint8_t>(y < 6 ? x % colours : (x + y) % 2 * (colours - 1));
      }
    }
    const std::string sixel = sixelImage(frame);
    // Fatal, because the substr below needs at least two characters, which this prefix guarantees.
    ASSERT_EQ(sixel.rfind("\x1bP", 0), 0u);
    EXPECT_NE(sixel.find('q'), std::string::npos);
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
    for (const std::string& reg : c.colourRegisters) {
      EXPECT_NE(sixel.find(reg), std::string::npos) << reg;
    }
    const Decoded decoded = decodeSixel(sixel);
    EXPECT_EQ(decoded.width, frame.width);
    EXPECT_EQ(decoded.height, frame.height);
    // Indices are compared, not colours: the same picture with its registers renumbered would
    // fail.
    EXPECT_EQ(decoded.pixels, frame.pixels);
  }
}

struct SizeCase {
  const char* name;
  int width, height, rows;
  // Columns, rows, then the size in pixels: {100, 40, 800, 640} has cells of 8 x 16.
  TerminalSize terminal;
  SixelSize picture;
};

// The factors across and down are independent: 80 x 25 cells of 10 x 20 are 800 x 500 pixels,
// which hold 640 x 200 once across and twice down. Where the terminal has just the mode's 30 rows,
// one is kept free: 29 rows of 32 pixels give 928.
TEST(SixelSize, ScalesByWholePixelsToTheCells) {
  // clang-format off
  const SizeCase cases[] = {
      {"pixel size unknown", 640, 480, 30, {100, 40, 0, 0}, {640, 480}},
      {"cells of 8 x 16 with rows to spare", 640, 480, 30, {100, 40, 800, 640}, {640, 480}},
      {"cells of 16 x 32: twice", 640, 480, 30, {100, 40, 1600, 1280}, {1280, 960}},
      {"cells of 10 x 20: the 200-row mode twice down only",
       640, 200, 25, {100, 32, 1000, 640}, {640, 400}},
      {"cells of 12 x 24: no whole factor but 1", 720, 348, 25, {100, 40, 1200, 960}, {720, 348}},
      {"just the mode's rows: one row short, not to scroll",
       640, 480, 30, {80, 30, 1280, 960}, {1280, 928}},
      {"just the mode's rows, cells of 6 x 13", 640, 480, 30, {80, 30, 480, 390}, {480, 377}},
      {"cells of 6 x 13: shrunk to cover 80 x 30 cells",
       640, 480, 30, {100, 40, 600, 520}, {480, 390}},
  };
  // clang-format on
  for (const SizeCase& c : cases) {
    EXPECT_EQ(sixelSize(c.width, c.height, c.rows, c.terminal), c.picture) << c.name;
  }
}

TEST(ScaleFrame, RepeatsPixelsAndKeepsThinLinesWhenShrinking) {
  const std::vector<Rgb> palette = paletteOf(*modeOn(Adapter::ega, 9));
  // Growing: every pixel becomes a block.
  IndexedFrame small{2, 2, {1, 2, 3, 4}, palette};
  // Twice across and three times down, so a mix-up of width and height would show.
  const IndexedFrame grown = scaleFrame(small, {4, 6});
  EXPECT_EQ(grown.width, 4);
  EXPECT_EQ(grown.height, 6);
  const std::vector<std::uint8_t> blocks = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2,
                                            3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(grown.pixels, blocks);
  EXPECT_EQ(grown.palette, palette);

  // Shrinking: a line one pixel thin, and the highest index of a block.
  IndexedFrame wide{8, 8, std::vector<std::uint8_t>(64, 0), palette};
  for (int x = 0; x < 8; ++x) wide.pixels[static_cast<std::size_t>(5 * 8 + x)] = 7;
  wide.pixels[0] = 7;
  wide.pixels[1] = 15;
  const IndexedFrame shrunk = scaleFrame(wide, {3, 3});
  // Eight rows do not divide evenly by three; row 5 must land in the middle row (5 * 3 / 8 is 1)
  // and in no other. Pixels 0 and 1 share the first block, where 15 wins over 7.
  const std::vector<std::uint8_t> expected = {15, 0, 0, 7, 7, 7, 0, 0, 0};
  EXPECT_EQ(shrunk.pixels, expected);
}

TEST(SixelRenderer, DrawsAtTheTopLeftAndLeavesTheTextScreenIntact) {
  Rig rig({100, 40, 800, 640}, std::make_unique<SixelRenderer>());
  rig.screen.put("Text before");
  rig.draw();
  rig.screen.setMode(11);
  rig.screen.graphics().line(0, 0, 639, 479);
  std::string out = rig.draw();
  EXPECT_EQ(rig.terminal.sixelPictures(), 1);
  EXPECT_NE(out.find("\x1b[1;1H\x1bP"), std::string::npos);
  // The added 2 takes in the two bytes of the terminator. This relies on the first terminator in
  // the output being the picture's own.
  const Decoded picture =
      decodeSixel(out.substr(out.find("\x1bP"), out.find("\x1b\\") + 2 - out.find("\x1bP")));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  rig.screen.setMode(0);
  rig.screen.put("Text after");
  rig.draw();
  rig.expectShowsScreen();
}

TEST(SixelRenderer, FitsItsPictureInto24Rows) {
  // Cells of 8 x 16 pixels: 23 rows of them, so that the cursor's
  // row below the picture is still on the terminal.
  Rig sixel({80, 24, 640, 384}, std::make_unique<SixelRenderer>());
  sixel.screen.setMode(11);
  // Drawn on the very last of 480 pixel rows, the one most easily lost when the picture shrinks to
  // 368.
  sixel.screen.graphics().line(0, 479, 639, 479);
  const std::string out = sixel.draw();
  EXPECT_TRUE(sixel.terminal.sixelShown());
  EXPECT_EQ(sixelSize(640, 480, 24, {80, 24, 640, 384}), (SixelSize{640, 368}));
  const Decoded picture = decodeSixel(out.substr(out.find("\x1bP")));
  EXPECT_EQ(picture.height, 368);
  // The last pixel row survives the shrinking.
  bool lastRowSet = false;
  for (int x = 0; x < picture.width; ++x) {
    // Row 367 is the last of 368, and index 0 is the background. After a failed decode the width
    // is 0, so nothing is read and the check below fails.
    lastRowSet = lastRowSet || picture.pixels[static_cast<std::size_t>(367 * picture.width + x)] != 0;
  }
  EXPECT_TRUE(lastRowSet);

  // On a terminal that does not tell its pixel size: braille instead.
  Rig unknown({80, 24}, std::make_unique<SixelRenderer>());
  unknown.screen.setMode(11);
  unknown.screen.graphics().line(0, 479, 639, 479);
  unknown.draw();
  EXPECT_FALSE(unknown.terminal.sixelShown());
  EXPECT_NE(std::string::npos, unknown.terminal.row(24).find("\xe2\xa3\x80"));
}

}  // namespace
}  // namespace platform
