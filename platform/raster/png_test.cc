// PNG encoding of composed frames, read back by libpng, and the file under a DOS name.
#include "platform/raster/png.h"

#include <gtest/gtest.h>

#include "platform/raster/screen.h"
#include "tests/failure_of.h"
#include "tests/png_reader.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

using Decoded = testing_support::DecodedPng;
using testing_support::decodePng;
using testing_support::failureOf;

// A frame with something of every colour of the mode, graphics and text.
IndexedFrame drawnFrame(Adapter adapter, int mode) {
  Screen screen(adapter);
  screen.setMode(mode);
  Graphics& g = screen.graphics();
  g.viewport(10, 10, g.width() - 11, g.height() - 11, 0, 7);
  for (int colour = 0; colour < 16; ++colour) {
    g.line(static_cast<float>(5 * colour), 0, static_cast<float>(5 * colour + 200), 150, colour);
  }
  g.circle(300, 100, 50);
  screen.locate(2, 30);
  screen.put("Temperature 180");
  return composeFrame(screen);
}

TEST(EncodePng, DecodesToTheSamePaletteAndPixels) {
  const struct {
    Adapter adapter;
    int mode, bitDepth;
  } cases[] = {
      {Adapter::vga, 11, 1}, {Adapter::vga, 9, 4}, {Adapter::ega64, 9, 2},
      {Adapter::vga, 8, 4}, {Adapter::hercules, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    IndexedFrame frame = drawnFrame(c.adapter, c.mode);
    Decoded png = decodePng(encodePng(frame));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(frame.width, png.width);
    EXPECT_EQ(frame.height, png.height);
    EXPECT_EQ(PNG_COLOR_TYPE_PALETTE, png.colourType);
    EXPECT_EQ(c.bitDepth, png.bitDepth);
    EXPECT_EQ(frame.palette, png.palette);
    EXPECT_TRUE(frame.pixels == png.pixels);
  }
}

// The kept encoding is the one of the frame asked for, whichever frame was
// asked for before: any pixel or colour changed gives a new one.
TEST(FramePng, IsTheEncodingOfTheFrameAskedFor) {
  IndexedFrame vga = drawnFrame(Adapter::vga, 9);
  IndexedFrame ega = drawnFrame(Adapter::ega64, 9);
  IndexedFrame onePixel = vga;
  onePixel.pixels[1000] ^= 1;
  IndexedFrame oneColour = vga;
  oneColour.palette[2].red ^= 1;
  for (const IndexedFrame* frame : {&vga, &vga, &ega, &vga, &onePixel, &oneColour, &vga}) {
    EXPECT_EQ(encodePng(*frame), framePng(*frame));
  }
}

TEST(EncodePng, EmptyFrameIsIllegal) {
  EXPECT_EQ("Illegal function call", failureOf([] { encodePng(IndexedFrame{}); }));
}

class WritePng : public testing::Test {
 protected:
  testing_support::TempDirectory directory_;
};

TEST_F(WritePng, WritesTheEncodedBytesUnderADosName) {
  IndexedFrame frame = drawnFrame(Adapter::vga, 9);
  writePng(frame, "c:\\.\\graph.png");
  EXPECT_EQ(encodePng(frame), directory_.read("graph.png"));
}

TEST_F(WritePng, MissingDirectoryIsPathNotFound) {
  EXPECT_EQ("Path not found",
            failureOf([] { writePng(drawnFrame(Adapter::vga, 11), "c:\\nosuch\\graph.png"); }));
}

}  // namespace
}  // namespace platform
