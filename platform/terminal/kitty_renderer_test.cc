// The kitty graphics renderer: the PNG of the frame in framed chunks, and the
// images on a small terminal emulator that keeps track of them.
#include "platform/terminal/kitty_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/adapter.h"
#include "platform/raster/graphics.h"
#include "platform/raster/png.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

struct Chunks {
  std::vector<std::map<std::string, std::string>> keys;
  std::string payload;
};

// Splits kittyImage's output into its commands; every one must be framed.
Chunks splitKitty(const std::string& bytes) {
  // Walks the output command by command, moving `at` past each terminator. A framing error is
  // reported and ends the walk, and what was read so far is still returned.
  Chunks chunks;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.compare(at, 3, "\x1b_G") != 0) {
      ADD_FAILURE() << "no APC G at " << at;
      break;
    }
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::size_t semicolon = bytes.find(';', at);
    // A command without any semicolon is caught here too, as npos is greater than every found end.
    if (end == std::string::npos || semicolon > end) {
      ADD_FAILURE() << "unframed command at " << at;
      break;
    }
    // The keys lie between the three bytes of "ESC _ G" and the semicolon.
    chunks.keys.push_back(kittyKeys(std::string_view(bytes).substr(at + 3, semicolon - at - 3)));
    const std::string payload = bytes.substr(semicolon + 1, end - semicolon - 1);
    EXPECT_LE(payload.size(), 4096u);
    chunks.payload += payload;
    at = end + 2;
  }
  return chunks;
}

// One size of image data and the number of commands it must take.
struct ChunkCase {
  std::size_t bytes;  // of the image data
  std::size_t chunks;
};

TEST(KittyImage, SendsTheDataInChunksOf4096Base64Bytes) {
  // 3072 bytes are exactly 4096 in base64.
  const ChunkCase cases[] = {
      {1, 1}, {2, 1}, {3072, 1}, {3073, 2}, {6144, 2}, {6145, 3}, {10000, 4}};
  // A fixed seed gives the same bytes on every run. The counts follow from four digits per three
  // bytes begun: 3073 bytes make 1025 groups, 4100 digits, so two chunks; 10000 bytes make 13336
  // digits, so four.
  std::mt19937 random(7);
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string data(c.bytes, '\0');
    for (char& b : data) b = static_cast<char>(random() & 0xff);
    const Chunks chunks = splitKitty(kittyImage(data, 9, 80, 25));
    // An assertion, not an expectation, because the checks below index keys up to c.chunks.
    ASSERT_EQ(chunks.keys.size(), c.chunks);
    EXPECT_EQ(decodeBase64(chunks.payload), data);
    const std::map<std::string, std::string> first = {
        {"a", "T"},  {"f", "100"}, {"i", "9"}, {"c", "80"},
        {"r", "25"}, {"C", "1"},   {"q", "2"}, {"m", c.chunks > 1 ? "1" : "0"}};
    EXPECT_EQ(chunks.keys[0], first);
    // Exact maps are compared, so a later chunk that repeated the id or any other first-chunk key
    // would fail.
    for (std::size_t i = 1; i < c.chunks; ++i) {
      const std::map<std::string, std::string> later = {{"m", i + 1 < c.chunks ? "1" : "0"}};
      EXPECT_EQ(chunks.keys[i], later) << "chunk " << i;
    }
  }
}

TEST(KittyImage, CarriesThePngOfTheFrame) {
  IndexedFrame frame{200, 120, std::vector<std::uint8_t>(200 * 120),
                     paletteOf(*modeOn(Adapter::vga, 9))};
  std::mt19937 random(11);
  // Sixteen equally likely values need about four bits a pixel, some 12000 bytes for 24000 pixels
  // and 16000 in base64, which is well over two chunks.
  for (auto& p : frame.pixels) p = static_cast<std::uint8_t>(random() % 16);  // hardly compressible
  const std::string png = encodePng(frame);
  const Chunks chunks = splitKitty(kittyImage(png, 4, 80, 30));
  EXPECT_GT(chunks.keys.size(), 2u);
  const std::string decoded = decodeBase64(chunks.payload);
  EXPECT_EQ(decoded, png);
  EXPECT_EQ(pngSize(decoded), (std::pair<unsigned, unsigned>{200, 120}));
}

// Goes from text to graphics and back, watching which images the emulated terminal still holds
// after each draw.
TEST(KittyRenderer, ReplacesItsImageAndDeletesItOnLeaving) {
  Rig rig({100, 30}, std::make_unique<KittyRenderer>());
  rig.screen.put("Text before");
  rig.draw();
  rig.screen.setMode(11);
  rig.screen.graphics().circle(320, 240, 100);
  rig.draw();
  EXPECT_EQ(rig.terminal.kittyImages().size(), 1u);
  // The picture spans 80 columns though the terminal has 100.
  EXPECT_EQ(rig.terminal.lastKittyImage().at("c"), "80");
  EXPECT_EQ(rig.terminal.lastKittyImage().at("r"), "30");
  EXPECT_EQ(rig.terminal.lastKittyPngSize(), (std::pair<unsigned, unsigned>{640, 480}));
  for (int i = 0; i < 5; ++i) {
    rig.screen.put("x");
    rig.draw();
    EXPECT_EQ(rig.terminal.kittyImages().size(), 1u) << i;  // never piling up
  }
  // One for the circle and one for each of the five draws in the loop; the first draw, in text
  // mode, sent none.
  EXPECT_EQ(rig.terminal.kittyTransmissions(), 6);
  rig.screen.setMode(0);
  rig.screen.put("Text after");
  rig.draw();
  rig.expectShowsScreen();

  // The images are deleted by the renderer itself, not only by the clear.
  rig.screen.setMode(11);
  rig.draw();
  std::string out;
  rig.screen.setMode(0);
  // Rendering into a string rather than the emulated terminal lets the order of the bytes be
  // checked: the delete command has to come before the screen is cleared.
  rig.renderer.render(rig.screen, rig.size, out);
  const std::size_t deleted = out.find("\x1b_Ga=d,d=I,i=");
  ASSERT_NE(deleted, std::string::npos);
  EXPECT_LT(deleted, out.find("\x1b[2J"));
}

// With 24 rows just the r key changes; the PNG keeps its full 640 x 480 pixels.
TEST(KittyRenderer, FitsItsPictureInto24Rows) {
  // The terminal scales the picture to the cells given.
  Rig kitty({80, 24}, std::make_unique<KittyRenderer>());
  kitty.screen.setMode(11);
  kitty.draw();
  EXPECT_EQ(kitty.terminal.lastKittyImage().at("r"), "24");
  EXPECT_EQ(kitty.terminal.lastKittyPngSize(), (std::pair<unsigned, unsigned>{640, 480}));
}

}  // namespace
}  // namespace platform
