// The sixel encoder writes, byte for byte, what libsixel writes for the same
// frame, on the screens the programs show and on frames made to try its edges.
#include "platform/raster/sixel_encoding.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <random>

#include "platform/raster/graphics.h"

namespace platform {
namespace {

// Runs the encoder and libsixel itself on the same frames and compares the bytes. libsixelEncoding
// hands palette and pixels to the library, which returns its output in pieces through the appendTo
// callback, with the result string passed along as an untyped pointer. The frames are either
// random ones from fixed seeds or screens drawn on and turned into frames by composeFrame. Frames
// that must give an empty result are checked without the library.
int appendTo(char* data, int size, void* result) {
  static_cast<std::string*>(result)->append(data, static_cast<std::size_t>(size));
  return size;
}

std::string libsixelEncoding(const IndexedFrame& frame) {
  std::string result;
  std::vector<unsigned char> palette;
  // The library takes the palette as a flat run of bytes, three to a colour in the order red,
  // green, blue.
  for (const Rgb& c : frame.palette) palette.insert(palette.end(), {c.red, c.green, c.blue});
  // A copy, because sixel_encode takes a pointer to pixels that are not const.
  std::vector<unsigned char> pixels(frame.pixels.begin(), frame.pixels.end());
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_output_new(&output, appendTo, &result, nullptr)));
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_dither_new(&dither, static_cast<int>(frame.palette.size()), nullptr)));
  sixel_output_set_palette_type(output, SIXEL_PALETTETYPE_RGB);
  sixel_dither_set_palette(dither, palette.data());
  // Diffusion would change pixels to neighbouring colours; without it they keep their palette
  // index.
  sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_encode(pixels.data(), frame.width, frame.height, 8, dither, output)));
  // Each object was created with one reference, and giving it up frees the object.
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  return result;
}

std::vector<Rgb> paletteOf(int colours) {
  std::vector<Rgb> palette;
  for (int i = 0; i < colours; ++i) {
    // The remainders keep each channel within a byte: colour 16 becomes 80, 80, 239.
    palette.push_back({static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(i * 85 % 256),
                       static_cast<std::uint8_t>(255 - i * 17 % 256)});
  }
  return palette;
}

// A frame whose pixels are colour 0 except where `density` of them, at
// random, take any colour (some of them beyond the palette).
IndexedFrame randomFrame(int width, int height, int colours, double density, unsigned seed) {
  IndexedFrame frame{width, height, {}, paletteOf(colours)};
  std::mt19937 random(seed);
  std::bernoulli_distribution set(density);
  // Both ends are included, so the value `colours` itself can come up, one past the last palette
  // index; the encoder skips such pixels. With 256 colours the cast to a byte turns it into 0.
  std::uniform_int_distribution<int> colour(0, colours);
  for (int i = 0; i < width * height; ++i) {
    frame.pixels.push_back(static_cast<std::uint8_t>(set(random) ? colour(random) : 0));
  }
  return frame;
}

TEST(SixelEncoding, SameBytesAsLibsixelOnMadeFrames) {
  // The heights try the last band too: 13 rows make two full bands and one of a single row.
  const struct {
    const char* name;
    int width, height, colours;
    double density;
  } cases[] = {
      {"one pixel", 1, 1, 2, 1.0},
      {"shorter than a band", 7, 4, 2, 0.5},
      {"band and a row", 9, 7, 4, 0.5},
      {"sparse: gaps of ten and more", 200, 13, 4, 0.02},
      {"dense", 64, 18, 16, 0.9},
      {"runs beyond 255", 700, 6, 2, 0.001},
      {"every colour of 16", 80, 30, 16, 0.3},
      {"256 colours", 300, 12, 256, 0.6},
      {"empty but colour 0", 50, 12, 2, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (unsigned seed = 1; seed <= 5; ++seed) {
      const IndexedFrame frame = randomFrame(c.width, c.height, c.colours, c.density, seed);
      EXPECT_EQ(libsixelEncoding(frame), sixelEncoding(frame)) << "seed " << seed;
    }
  }
}

TEST(SixelEncoding, SameBytesAsLibsixelOnTheScreensOfEveryMode) {
  const struct {
    Adapter adapter;
    int mode;
  } cases[] = {
      {Adapter::vga, vga640x480Mode},   {Adapter::ega, ega640x350Mode},
      {Adapter::ega64, ega640x350Mode}, {Adapter::ega, ega640x200Mode},
      {Adapter::hercules, hercules720x348Mode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Screen screen(c.adapter);
    screen.setMode(c.mode);
    Graphics& g = screen.graphics();
    g.viewport(20, 10, g.width() - 20, g.height() - 40, 0, 3);
    g.world(0, 0, 100, 100);
    g.line(0, 0, 100, 100, 1, 0xF00F);
    g.line(0, 80, 100, 20, 2);
    for (float x = 5; x < 100; x += 9) g.circle(x, 50, 2, 3);
    // The last row is outside the text window, but locate admits it, so the text joins the drawing
    // without scrolling.
    screen.locate(screen.rows(), 1);
    screen.put("Temperature  180");
    const IndexedFrame frame = composeFrame(screen);
    EXPECT_EQ(libsixelEncoding(frame), sixelEncoding(frame));
  }
}

TEST(SixelEncoding, NothingForAFrameWithoutPixelsOrWithTooManyColours) {
  EXPECT_EQ("", sixelEncoding(IndexedFrame{0, 5, {}, paletteOf(2)}));
  // Pixels alone are not enough: a palette without colours also gives an empty result.
  EXPECT_EQ("", sixelEncoding(IndexedFrame{5, 5, std::vector<std::uint8_t>(25), {}}));
  EXPECT_EQ("", sixelEncoding(IndexedFrame{1, 1, {0}, paletteOf(257)}));
}

}  // namespace
}  // namespace platform
