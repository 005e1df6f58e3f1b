/*
 * Checks the PNG encoder by reading its output back with libpng and comparing size, palette and
 * pixels with the frame that went in. drawnFrame draws on a Screen and composes the frame; the
 * encoded bytes then go through decode and decodeInto, which libpng feeds from memory by the
 * readBytes callback. The tests that write files work in a temporary start directory, set before
 * each of them, and compare the file with a fresh encoding of the same frame.
 */
#include "platform/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {
namespace {

struct Decoded {
  bool ok = false;
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;
};

// Where libpng has got to in the encoded bytes. It only points at the string, which must outlive
// the decoding.
struct Reader {
  const std::string* bytes;
  std::size_t position = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to the setjmp in decodeInto, so the copy below never
  // reads past the end.
  if (reader->position + length > reader->bytes->size()) png_error(png, "truncated");
  std::memcpy(data, reader->bytes->data() + reader->position, length);
  reader->position += length;
}

// Reads a palette PNG back with libpng, one byte per pixel.
void decodeInto(const std::string& bytes, Decoded& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Reader reader{&bytes};
  // Set before the first call that reads, because errors in libpng jump here and setjmp then
  // returns nonzero. The results live in the caller's object, which the jump leaves intact.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    out.ok = false;
    return;
  }
  png_set_read_fn(png, &reader, readBytes);
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    for (int i = 0; i < count; ++i) out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  // Spreads pixels of 1, 2 or 4 bits over a byte each. It has to come before png_read_update_info,
  // and the rows of width bytes below rely on it.
  png_set_packing(png);
  png_read_update_info(png, info);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    png_read_row(png, out.pixels.data() + static_cast<std::size_t>(y) * out.width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.ok = true;
}

Decoded decode(const std::string& bytes) {
  Decoded out;
  decodeInto(bytes, out);
  return out;
}

// A frame with something of every colour of the mode, graphics and text.
IndexedFrame drawnFrame(Adapter adapter, int mode) {
  Screen screen(adapter);
  screen.setMode(mode);
  Graphics& g = screen.graphics();
  g.viewport(10, 10, g.width() - 11, g.height() - 11, 0, 7);
  // All sixteen colours are drawn in every mode; where there are fewer, the high ones fall on the
  // last index.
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
    // The depth is the smallest that holds the palette: 1 bit for two colours, 2 for four, 4 for
    // sixteen.
    int mode, bitDepth;
  } cases[] = {
      {Adapter::vga, 11, 1}, {Adapter::vga, 9, 4}, {Adapter::ega64, 9, 2},
      {Adapter::vga, 8, 4}, {Adapter::hercules, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    IndexedFrame frame = drawnFrame(c.adapter, c.mode);
    Decoded png = decode(encodePng(frame));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(frame.width, png.width);
    EXPECT_EQ(frame.height, png.height);
    EXPECT_EQ(PNG_COLOR_TYPE_PALETTE, png.colourType);
    EXPECT_EQ(c.bitDepth, png.bitDepth);
    EXPECT_EQ(frame.palette, png.palette);
    // Compared inside EXPECT_TRUE, so a mismatch does not print every pixel.
    EXPECT_TRUE(frame.pixels == png.pixels);
  }
}

TEST(EncodePng, EmptyFrameIsIllegal) {
  try {
    encodePng(IndexedFrame{});
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ("Illegal function call", failure.message);
  }
}

class WritePng : public testing::Test {
 protected:
  void SetUp() override {
    // The seed and the address of the test object go into the name to keep directories of
    // different runs apart.
    directory_ = std::filesystem::temp_directory_path() /
                 ("png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(directory_);
    setStartDirectory(directory_);
  }
  void TearDown() override {
    // The start directory is moved away first, so that it never names a directory already removed.
    setStartDirectory(std::filesystem::current_path());
    std::filesystem::remove_all(directory_);
  }
  std::filesystem::path directory_;
};

TEST_F(WritePng, WritesTheEncodedBytesUnderADosName) {
  IndexedFrame frame = drawnFrame(Adapter::vga, 9);
  writePng(frame, "c:\\.\\graph.png");
  std::ifstream in(directory_ / "graph.png", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Holds only as long as encoding the same frame twice gives the same bytes.
  EXPECT_EQ(encodePng(frame), bytes);
}

TEST_F(WritePng, MissingDirectoryIsPathNotFound) {
  try {
    writePng(drawnFrame(Adapter::vga, 11), "c:\\nosuch\\graph.png");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ("Path not found", failure.message);
  }
}

}  // namespace
}  // namespace platform
