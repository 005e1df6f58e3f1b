// Palette PNG encoding through libpng, into memory.
#include "platform/raster/png.h"

#include <png.h>

#include <csetjmp>

#include "platform/failure.h"
#include "platform/files/files.h"

namespace platform {

namespace {

int bitDepthFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// The header, the palette and the rows of `frame`. On a libpng error this
// does not return: libpng jumps back into encodeInto.
void writeImage(png_structp png, png_infop info, const IndexedFrame& frame) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), bitDepthFor(frame.palette.size()),
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  const int colours = static_cast<int>(std::min<std::size_t>(frame.palette.size(), 256));
  for (int i = 0; i < colours; ++i) {
    const Rgb& c = frame.palette[static_cast<std::size_t>(i)];
    palette[i] = png_color{c.red, c.green, c.blue};
  }
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  png_set_packing(png);
  for (int y = 0; y < frame.height; ++y) {
    // libpng takes a non-const row pointer but only reads it.
    auto* row = const_cast<png_bytep>(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
}

// libpng reports errors by longjmp to the setjmp below; nothing between them
// owns anything that needs a destructor (`out` belongs to the caller). The
// writing itself sits in a function of its own, so that no local of this
// frame is live across the jump (g++ 12 at -O3 fails to compile one that is).
bool encodeInto(const IndexedFrame& frame, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  writeImage(png, info, frame);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encodePng(const IndexedFrame& frame) {
  std::string out;
  if (frame.width <= 0 || frame.height <= 0 || frame.palette.empty() || !encodeInto(frame, out)) {
    fail("Illegal function call");
  }
  return out;
}

const std::string& framePng(const IndexedFrame& frame) {
  static IndexedFrame encoded;
  static std::string bytes;
  const bool same = !bytes.empty() && frame.width == encoded.width && frame.height == encoded.height &&
                    frame.pixels == encoded.pixels && frame.palette == encoded.palette;
  if (!same) {
    bytes = encodePng(frame);
    encoded = frame;
  }
  return bytes;
}

void writePng(const IndexedFrame& frame, std::string_view dosName) {
  const std::string& bytes = framePng(frame);
  OutputFile file(dosName);
  file.put(bytes);
  file.close();
}

}  // namespace platform
