// Reading a palette PNG back with libpng, one byte per pixel, for tests.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/raster/graphics.h"

namespace testing_support {

// Turns a PNG held in a string into header values, a palette and one palette index per pixel.
// decodePng passes the string to decodeInto, where libpng pulls bytes through readPngBytes while
// header, palette and rows are filled in that order. A libpng error jumps back to the setjmp there
// and leaves ok false with whatever was filled before, so check ok before using the rest.
struct DecodedPng {
  bool ok = false;
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<platform::Rgb> palette;
  std::vector<std::uint8_t> pixels;  // palette indices, row by row from the top
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

namespace detail {

struct PngBytes {
  const std::string* bytes;
  std::size_t position = 0;
};

inline void readPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<PngBytes*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below stays inside the string: with 10 bytes, position
  // 8 and length 4, 12 > 10 ends the decoding.
  if (reader->position + length > reader->bytes->size()) png_error(png, "truncated");
  std::memcpy(data, reader->bytes->data() + reader->position, length);
  reader->position += length;
}

// Kept apart from decodePng so that nothing lives across the setjmp.
inline void decodeInto(const std::string& bytes, DecodedPng& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngBytes reader{&bytes};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    out.ok = false;
    return;
  }
  png_set_read_fn(png, &reader, readPngBytes);
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    for (int i = 0; i < count; ++i) {
      out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    }
  }
  // Spreads pixels of 1, 2 or 4 bits to a byte each, so that a row fills exactly width bytes of
  // pixels; bitDepth, read earlier, still tells the file's own depth.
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

}  // namespace detail

inline DecodedPng decodePng(const std::string& bytes) {
  DecodedPng out;
  detail::decodeInto(bytes, out);
  return out;
}

}  // namespace testing_support
