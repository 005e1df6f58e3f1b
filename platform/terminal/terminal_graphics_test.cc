// The pixel renderers: braille cells, kitty images, sixel pictures, the query
// that picks one, and the graphics demo on a pseudo-terminal, played on a small
// terminal emulator that also keeps track of the images shown.
#include "platform/terminal/terminal_graphics.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sixel.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/raster/png.h"
#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/terminal_test_support.h"

namespace platform {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------
// Braille.

struct Line {
  int x1, y1, x2, y2;  // a single pixel where both ends are the same
};
struct Label {
  int row, column;
  std::string text;
};
struct Expected {
  int row, column;
  std::uint32_t cell;
};

struct BrailleCase {
  const char* name;
  Adapter adapter;
  int mode;
  std::vector<Line> lines;
  std::vector<Label> labels;
  // The cells that are not blank; a row or column of 0 stands for every one.
  std::vector<Expected> cells;
};

TEST(BrailleCells, MapThePixelsOntoDotsAndKeepTheText) {
  // clang-format off
  const BrailleCase cases[] = {
      {"a single pixel at the top left",
       Adapter::vga, 11, {{0, 0, 0, 0}}, {}, {{1, 1, 0x2801}}},
      // 640 x 480 on 160 x 120 dots: a dot is 4 x 4 pixels.
      {"a single pixel in the right dot column, bottom dot row",
       Adapter::vga, 11, {{7, 15, 7, 15}}, {}, {{1, 1, 0x2880}}},
      {"a single pixel in the middle of the screen",
       Adapter::vga, 11, {{321, 241, 321, 241}}, {}, {{16, 41, 0x2801}}},
      // 720 x 348 on 160 x 100 dots.
      {"the bottom right pixel of the Hercules mode",
       Adapter::hercules, 3, {{719, 347, 719, 347}}, {}, {{25, 80, 0x2880}}},
      // 640 x 350 on 160 x 100 dots: 3.5 pixel rows a dot.
      {"the last pixel row of the EGA mode",
       Adapter::ega, 9, {{0, 349, 0, 349}}, {}, {{25, 1, 0x2840}}},
      {"a thin horizontal line sets a dot in every cell it crosses",
       Adapter::vga, 11, {{0, 100, 639, 100}}, {}, {{7, 0, 0x2812}}},
      {"a thin vertical line",
       Adapter::vga, 11, {{322, 0, 322, 479}}, {}, {{0, 41, 0x2847}}},
      {"a line of one pixel row in the 200-row mode",
       Adapter::ega200, 8, {{0, 199, 639, 199}}, {}, {{25, 0, 0x28c0}}},
      {"text cells show their characters over the dots",
       Adapter::vga, 11, {{0, 100, 639, 100}}, {{7, 10, "A\xe9"}, {30, 1, "Esc"}},
       {{7, 0, 0x2812}, {7, 10, 'A'}, {7, 11, 0xe9}, {30, 1, 'E'}, {30, 2, 's'}, {30, 3, 'c'}}},
  };
  // clang-format on
  for (const BrailleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(c.adapter);
    screen.setMode(c.mode);
    for (const Line& l : c.lines) {
      screen.graphics().line(static_cast<float>(l.x1), static_cast<float>(l.y1),
                             static_cast<float>(l.x2), static_cast<float>(l.y2));
    }
    for (const Label& label : c.labels) {
      screen.locate(label.row, label.column);
      screen.put(label.text);
    }
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(screen.rows()) * 80, ' ');
    for (const Expected& e : c.cells) {
      for (int r = 1; r <= screen.rows(); ++r) {
        for (int col = 1; col <= 80; ++col) {
          if ((e.row == 0 || e.row == r) && (e.column == 0 || e.column == col)) {
            expected[static_cast<std::size_t>(r - 1) * 80 + static_cast<std::size_t>(col - 1)] =
                e.cell;
          }
        }
      }
    }
    const std::vector<std::uint32_t> cells = brailleCells(screen);
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i], expected[i]) << "row " << i / 80 + 1 << " column " << i % 80 + 1;
    }
  }
}

// A renderer with its pixel renderer, played on the emulator.
// The UTF-8 text the emulator shows for brailleCells.
std::string shownRow(const std::vector<std::uint32_t>& cells, int row, int columns) {
  std::string text;
  for (int c = 0; c < 80; ++c) {
    const std::uint32_t cell =
        cells[static_cast<std::size_t>(row - 1) * 80 + static_cast<std::size_t>(c)];
    if (cell < 0x100) {
      text += encodeCells(std::string(1, static_cast<char>(cell)));
    } else {
      text += static_cast<char>(0xe0 | (cell >> 12));
      text += static_cast<char>(0x80 | ((cell >> 6) & 0x3f));
      text += static_cast<char>(0x80 | (cell & 0x3f));
    }
  }
  return text + std::string(static_cast<std::size_t>(columns - 80), ' ');
}

TEST(BrailleRenderer, DrawsWhatChangedAndLeavesTheTextScreenIntact) {
  Rig rig({100, 30}, std::make_unique<BrailleRenderer>());
  rig.screen.put("Press a key for the graph");
  rig.draw();

  rig.screen.setMode(11);
  rig.screen.setCursorVisible(false);
  rig.screen.graphics().line(0, 100, 639, 100);
  rig.screen.locate(30, 1);
  rig.screen.put("Press ESC to finish");
  rig.draw();
  auto showsBraille = [&] {
    const auto cells = brailleCells(rig.screen);
    for (int r = 1; r <= 30; ++r) {
      ASSERT_EQ(rig.terminal.row(r), shownRow(cells, r, 100)) << "row " << r;
    }
  };
  ASSERT_NO_FATAL_FAILURE(showsBraille());
  EXPECT_FALSE(rig.terminal.cursorVisible());

  // Drawing alone changes no revision; the picture follows all the same, and
  // only the cell that changed is sent.
  const int before = rig.terminal.glyphs();
  rig.screen.graphics().line(400, 300, 400, 300);
  rig.draw();
  EXPECT_EQ(rig.terminal.glyphs() - before, 1);
  ASSERT_NO_FATAL_FAILURE(showsBraille());
  EXPECT_EQ(rig.draw(), "");

  rig.screen.setMode(0);
  rig.screen.put("Back in text mode");
  rig.draw();
  rig.expectShowsScreen();
}

TEST(TextRowPlaces, EveryWrittenRowKeepsARowOfItsOwn) {
  const struct {
    const char* name;
    int rows;
    std::vector<int> written;  // the screen rows with text, of 30
    std::vector<int> places;   // where each of them shows
  } cases[] = {
      {"all rows there", 30, {1, 2, 29, 30}, {1, 2, 29, 30}},
      {"24 rows: neighbours apart", 24, {1, 2, 29, 30}, {1, 2, 23, 24}},
      {"24 rows: spread by share", 24, {1, 8, 15, 23}, {1, 6, 12, 18}},
      {"24 rows: a crowded bottom", 24, {26, 27, 28, 29, 30}, {20, 21, 22, 23, 24}},
      // The lowest rows (the dialogue) keep theirs; the top ones share the first.
      {"more written rows than there are rows", 3, {1, 2, 3, 4, 5}, {1, 1, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setMode(11);
    for (int r : c.written) {
      screen.locate(r, 1);
      screen.put("x");
    }
    const std::vector<int> places = textRowPlaces(screen, c.rows);
    ASSERT_EQ(places.size(), 30u);
    std::vector<int> shown;
    for (int r : c.written) shown.push_back(places[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(c.places, shown);
    for (int r = 1; r <= 30; ++r) {
      const bool written = std::find(c.written.begin(), c.written.end(), r) != c.written.end();
      if (!written && c.rows < 30) {
        EXPECT_EQ(0, places[static_cast<std::size_t>(r - 1)]) << "row " << r;
      }
    }
  }
}

// On an 80 x 24 terminal the 30 rows of a VGA graph: every pixel row's dots
// and every line of text.
TEST(BrailleRenderer, FitsAGraphOf30RowsInto24) {
  Rig rig({80, 24}, std::make_unique<BrailleRenderer>());
  rig.screen.setMode(11);
  rig.screen.setCursorVisible(false);
  rig.screen.graphics().line(0, 479, 639, 479);  // the last pixel row
  rig.screen.graphics().line(0, 0, 639, 0);      // the first
  rig.screen.locate(1, 1);
  rig.screen.put("Press ESC to finish");
  rig.screen.locate(2, 1);
  rig.screen.put("Thermal endurance graph");
  rig.screen.locate(29, 30);
  rig.screen.put("250");
  rig.screen.locate(30, 1);
  rig.screen.put("Temperature");
  rig.draw();
  // A blank within a text shows the dots under it, as on the full screen.
  EXPECT_EQ(0u, rig.terminal.row(1).find("Press\xe2\xa0\x89" "ESC"));  // U+2809: the first row
  EXPECT_EQ(0u, rig.terminal.row(2).find("Thermal endurance graph"));
  EXPECT_NE(std::string::npos, rig.terminal.row(23).find("250"));
  EXPECT_EQ(0u, rig.terminal.row(24).find("Temperature"));
  // The last pixel row: the bottom dots (7 and 8) of the cells after the text.
  EXPECT_NE(std::string::npos, rig.terminal.row(24).find("\xe2\xa3\x80"));  // U+28C0
  EXPECT_EQ(brailleCells(rig.screen, 24).size(), 24u * 80u);
}

// ---------------------------------------------------------------------------
// Kitty graphics.

struct Chunks {
  std::vector<std::map<std::string, std::string>> keys;
  std::string payload;
};

// Splits kittyImage's output into its commands; every one must be framed.
Chunks splitKitty(const std::string& bytes) {
  Chunks chunks;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.compare(at, 3, "\x1b_G") != 0) {
      ADD_FAILURE() << "no APC G at " << at;
      break;
    }
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::size_t semicolon = bytes.find(';', at);
    if (end == std::string::npos || semicolon > end) {
      ADD_FAILURE() << "unframed command at " << at;
      break;
    }
    chunks.keys.push_back(kittyKeys(std::string_view(bytes).substr(at + 3, semicolon - at - 3)));
    const std::string payload = bytes.substr(semicolon + 1, end - semicolon - 1);
    EXPECT_LE(payload.size(), 4096u);
    chunks.payload += payload;
    at = end + 2;
  }
  return chunks;
}

struct ChunkCase {
  std::size_t bytes;  // of the image data
  std::size_t chunks;
};

TEST(KittyImage, SendsTheDataInChunksOf4096Base64Bytes) {
  // 3072 bytes are exactly 4096 in base64.
  const ChunkCase cases[] = {
      {1, 1}, {2, 1}, {3072, 1}, {3073, 2}, {6144, 2}, {6145, 3}, {10000, 4}};
  std::mt19937 random(7);
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string data(c.bytes, '\0');
    for (char& b : data) b = static_cast<char>(random() & 0xff);
    const Chunks chunks = splitKitty(kittyImage(data, 9, 80, 25));
    ASSERT_EQ(chunks.keys.size(), c.chunks);
    EXPECT_EQ(decodeBase64(chunks.payload), data);
    const std::map<std::string, std::string> first = {
        {"a", "T"},  {"f", "100"}, {"i", "9"}, {"c", "80"},
        {"r", "25"}, {"C", "1"},   {"q", "2"}, {"m", c.chunks > 1 ? "1" : "0"}};
    EXPECT_EQ(chunks.keys[0], first);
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
  for (auto& p : frame.pixels) p = static_cast<std::uint8_t>(random() % 16);  // hardly compressible
  const std::string png = encodePng(frame);
  const Chunks chunks = splitKitty(kittyImage(png, 4, 80, 30));
  EXPECT_GT(chunks.keys.size(), 2u);
  const std::string decoded = decodeBase64(chunks.payload);
  EXPECT_EQ(decoded, png);
  EXPECT_EQ(pngSize(decoded), (std::pair<unsigned, unsigned>{200, 120}));
}

TEST(KittyRenderer, ReplacesItsImageAndDeletesItOnLeaving) {
  Rig rig({100, 30}, std::make_unique<KittyRenderer>());
  rig.screen.put("Text before");
  rig.draw();
  rig.screen.setMode(11);
  rig.screen.graphics().circle(320, 240, 100);
  rig.draw();
  EXPECT_EQ(rig.terminal.kittyImages().size(), 1u);
  EXPECT_EQ(rig.terminal.lastKittyImage().at("c"), "80");
  EXPECT_EQ(rig.terminal.lastKittyImage().at("r"), "30");
  EXPECT_EQ(rig.terminal.lastKittyPngSize(), (std::pair<unsigned, unsigned>{640, 480}));
  for (int i = 0; i < 5; ++i) {
    rig.screen.put("x");
    rig.draw();
    EXPECT_EQ(rig.terminal.kittyImages().size(), 1u) << i;  // never piling up
  }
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
  rig.renderer.render(rig.screen, rig.size, out);
  const std::size_t deleted = out.find("\x1b_Ga=d,d=I,i=");
  ASSERT_NE(deleted, std::string::npos);
  EXPECT_LT(deleted, out.find("\x1b[2J"));
}

// ---------------------------------------------------------------------------
// Sixel.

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
    ADD_FAILURE() << "libsixel cannot decode it";
    return out;
  }
  out.pixels.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height);
  for (int i = 0; i < colours; ++i) {
    out.palette.push_back({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]});
  }
  std::free(pixels);
  std::free(palette);
  return out;
}

struct SixelCase {
  const char* name;
  std::vector<Rgb> palette;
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
        frame.pixels[static_cast<std::size_t>(y * frame.width + x)] =
            static_cast<std::uint8_t>(y < 6 ? x % colours : (x + y) % 2 * (colours - 1));
      }
    }
    const std::string sixel = sixelImage(frame);
    ASSERT_EQ(sixel.rfind("\x1bP", 0), 0u);
    EXPECT_NE(sixel.find('q'), std::string::npos);
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
    for (const std::string& reg : c.colourRegisters) {
      EXPECT_NE(sixel.find(reg), std::string::npos) << reg;
    }
    const Decoded decoded = decodeSixel(sixel);
    EXPECT_EQ(decoded.width, frame.width);
    EXPECT_EQ(decoded.height, frame.height);
    EXPECT_EQ(decoded.pixels, frame.pixels);
  }
}

struct SizeCase {
  const char* name;
  int width, height, rows;
  TerminalSize terminal;
  SixelSize picture;
};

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
  const Decoded picture =
      decodeSixel(out.substr(out.find("\x1bP"), out.find("\x1b\\") + 2 - out.find("\x1bP")));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  rig.screen.setMode(0);
  rig.screen.put("Text after");
  rig.draw();
  rig.expectShowsScreen();
}

TEST(PixelRenderers, FitTheirPicturesInto24Rows) {
  // Kitty: the terminal scales the picture to the cells given.
  Rig kitty({80, 24}, std::make_unique<KittyRenderer>());
  kitty.screen.setMode(11);
  kitty.draw();
  EXPECT_EQ(kitty.terminal.lastKittyImage().at("r"), "24");
  EXPECT_EQ(kitty.terminal.lastKittyPngSize(), (std::pair<unsigned, unsigned>{640, 480}));

  // Sixel with cells of 8 x 16 pixels: 23 rows of them, so that the cursor's
  // row below the picture is still on the terminal.
  Rig sixel({80, 24, 640, 384}, std::make_unique<SixelRenderer>());
  sixel.screen.setMode(11);
  sixel.screen.graphics().line(0, 479, 639, 479);
  const std::string out = sixel.draw();
  EXPECT_TRUE(sixel.terminal.sixelShown());
  EXPECT_EQ(sixelSize(640, 480, 24, {80, 24, 640, 384}), (SixelSize{640, 368}));
  const Decoded picture = decodeSixel(out.substr(out.find("\x1bP")));
  EXPECT_EQ(picture.height, 368);
  // The last pixel row survives the shrinking.
  bool lastRowSet = false;
  for (int x = 0; x < picture.width; ++x) {
    lastRowSet = lastRowSet || picture.pixels[static_cast<std::size_t>(367 * picture.width + x)] != 0;
  }
  EXPECT_TRUE(lastRowSet);

  // Sixel on a terminal that does not tell its pixel size: braille instead.
  Rig unknown({80, 24}, std::make_unique<SixelRenderer>());
  unknown.screen.setMode(11);
  unknown.screen.graphics().line(0, 479, 639, 479);
  unknown.draw();
  EXPECT_FALSE(unknown.terminal.sixelShown());
  EXPECT_NE(std::string::npos, unknown.terminal.row(24).find("\xe2\xa3\x80"));
}

// ---------------------------------------------------------------------------
// The query.

struct ReplyCase {
  const char* name;
  std::string bytes;
  bool answered, kitty, sixel;
  std::string keyboard;
};

TEST(QueryReplies, TakesTheRepliesAndKeepsTheKeys) {
  const ReplyCase cases[] = {
      {"kitty, then DA1 with sixel", "\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c", true, true, true, ""},
      {"DA1 without sixel", "\x1b[?62;22c", true, false, false, ""},
      {"DA1 with sixel as the last attribute", "\x1b[?63;1;4c", true, false, true, ""},
      {"14 and 44 are not 4", "\x1b[?64;14;44c", true, false, false, ""},
      {"a kitty error is no support", "\x1b_Gi=31;EINVAL:bad data\x1b\\\x1b[?1;2c", true, false,
       false, ""},
      {"another image's reply", "\x1b_Gi=7;OK\x1b\\\x1b[?6c", true, false, false, ""},
      {"keys around the replies", "y\x1b[A\x1b_Gi=31;OK\x1b\\n\x1b[?62;4c\r", true, true, true,
       "y\x1b[An\r"},
      {"function keys are not replies", "\x1b[15~\x1bOP\x1b[?62c", true, false, false,
       "\x1b[15~\x1bOP"},
      {"no reply: a lone Esc is kept", "q\x1b", false, false, false, "q\x1b"},
      {"no reply: Esc then a letter", "\x1bx\x1b\x1b[B", false, false, false, "\x1bx\x1b\x1b[B"},
      {"no reply: a cut sequence is kept", "\x1b[?6", false, false, false, "\x1b[?6"},
      {"no reply: Alt+_ and what follows", "\x1b_ab", false, false, false, "\x1b_ab"},
      {"Latin-1 typed as UTF-8", "caf\xc3\xa9\x1b[?62;4c", true, false, true, "caf\xc3\xa9"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool bytewise : {false, true}) {
      QueryReplies replies;
      if (bytewise) {
        for (char b : c.bytes) replies.feed(std::string_view(&b, 1));
      } else {
        replies.feed(c.bytes);
      }
      replies.finish();
      EXPECT_EQ(replies.answered(), c.answered) << bytewise;
      EXPECT_EQ(replies.kitty(), c.kitty) << bytewise;
      EXPECT_EQ(replies.sixel(), c.sixel) << bytewise;
      EXPECT_EQ(replies.takeKeyboard(), c.keyboard) << bytewise;
    }
  }
}

// The cell size comes before DA1 where the terminal tells it; it makes the
// pixel size of a terminal that tells none with its window size.
TEST(QueryReplies, TakesTheCellSize) {
  const struct {
    const char* name;
    std::string bytes;
    int width, height;
    std::string keyboard;
  } cases[] = {
      {"8 x 16", "\x1b[6;16;8t\x1b[?62;4c", 8, 16, ""},
      {"after a key", "k\x1b[6;20;10t\x1b[?62;4c", 10, 20, "k"},
      {"not told", "\x1b[?62;4c", 0, 0, ""},
      {"another window report is kept for the keyboard", "\x1b[4;480;640t\x1b[?62c", 0, 0,
       "\x1b[4;480;640t"},
      {"a zero size is no size", "\x1b[6;0;8t\x1b[?62c", 0, 0, "\x1b[6;0;8t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueryReplies replies;
    replies.feed(c.bytes);
    replies.finish();
    EXPECT_TRUE(replies.answered());
    EXPECT_EQ(c.width, replies.cellWidth());
    EXPECT_EQ(c.height, replies.cellHeight());
    EXPECT_EQ(c.keyboard, replies.takeKeyboard());
  }
  const TerminalSize told{80, 24, 640, 384}, untold{80, 24};
  EXPECT_EQ(withCellPixels(untold, {8, 16}).pixelWidth, 640);
  EXPECT_EQ(withCellPixels(untold, {8, 16}).pixelHeight, 384);
  EXPECT_EQ(withCellPixels(told, {10, 20}).pixelWidth, 640);  // the terminal's own wins
  EXPECT_EQ(withCellPixels(untold, {}).pixelWidth, 0);
}

struct EnvironmentCase {
  const char* forced;
  const char* term;
  const char* tmux;
  std::optional<GraphicsProtocol> protocol;
};

TEST(GraphicsChoice, FollowsTheEnvironmentThenTheReplies) {
  using P = GraphicsProtocol;
  const EnvironmentCase cases[] = {
      {"kitty", "xterm", nullptr, P::kitty},
      {"SIXEL", "xterm", nullptr, P::sixel},
      {"braille", "xterm-kitty", nullptr, P::braille},
      {"none", "xterm", nullptr, P::none},
      {"sixel", "tmux-256color", "/tmp/tmux-0/default,1,0", P::sixel},  // forced wins
      {nullptr, "xterm-256color", nullptr, std::nullopt},
      {"auto", "xterm-256color", nullptr, std::nullopt},
      {"fancy", nullptr, nullptr, std::nullopt},
      {nullptr, "xterm-256color", "/tmp/tmux-0/default,1,0", P::braille},
      {nullptr, "xterm-256color", "", std::nullopt},
      {nullptr, "screen.xterm-256color", nullptr, P::braille},
      {nullptr, "tmux-256color", nullptr, P::braille},
      {nullptr, "linux", nullptr, P::none},
  };
  for (const EnvironmentCase& c : cases) {
    EXPECT_EQ(protocolFromEnvironment({c.forced, c.term, c.tmux}), c.protocol)
        << (c.forced ? c.forced : "-") << " " << (c.term ? c.term : "-") << " "
        << (c.tmux ? c.tmux : "-");
  }

  auto from = [](std::string_view bytes) {
    QueryReplies replies;
    replies.feed(bytes);
    replies.finish();
    return protocolFromReplies(replies);
  };
  EXPECT_EQ(from("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c"), P::kitty);
  EXPECT_EQ(from("\x1b[?62;4c"), P::sixel);
  EXPECT_EQ(from("\x1b[?62;22c"), P::braille);
  EXPECT_EQ(from(""), P::braille);
}

// A pseudo-terminal in raw mode, and a thread that plays the terminal
// emulator: it waits for the query, then sends `typed` and `reply`.
struct AnsweringTerminal {
  AnsweringTerminal(std::string typed, std::string reply) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    termios modes{};
    tcgetattr(slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    answerer = std::thread([this, typed = std::move(typed), reply = std::move(reply)] {
      const auto deadline = Clock::now() + patience;
      while (received.find("\x1b[c") == std::string::npos && Clock::now() < deadline) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0) continue;
        char bytes[512];
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n > 0) received.append(bytes, static_cast<std::size_t>(n));
      }
      const std::string answer = typed + reply;
      if (!answer.empty()) {
        [[maybe_unused]] ssize_t n = write(master, answer.data(), answer.size());
      }
    });
  }
  ~AnsweringTerminal() {
    if (answerer.joinable()) answerer.join();
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }

  int master = -1, slave = -1;
  std::string received;  // by the emulator thread, until the query was complete
  std::thread answerer;
};

struct QueryCase {
  const char* name;
  std::string typed, reply;
  GraphicsProtocol protocol;
};

TEST(QueryTerminal, AsksOnceAndKeepsWhatWasTyped) {
  const QueryCase cases[] = {
      {"kitty", "", "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", GraphicsProtocol::kitty},
      {"sixel, keys typed first", "ab\x1b[A", "\x1b[?63;4c", GraphicsProtocol::sixel},
      {"neither", "\r", "\x1b[?62;22c", GraphicsProtocol::braille},
      {"no answer in time", "k", "", GraphicsProtocol::braille},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringTerminal terminal(c.typed, c.reply);
    auto device = openTerminalDevice(terminal.slave, terminal.slave);
    ASSERT_NE(device, nullptr);
    std::string keyboard = "before";
    // A long wait here: a slow test machine must not turn a reply into keys.
    const QueryReplies replies = queryTerminal(
        *device, c.reply.empty() ? std::chrono::milliseconds(300) : std::chrono::seconds(10),
        keyboard);
    terminal.answerer.join();
    EXPECT_EQ(terminal.received, std::string(enterFullScreen) + std::string(graphicsQuery));
    EXPECT_EQ(protocolFromReplies(replies), c.protocol);
    if (c.reply.empty()) {
      // The key may come after the wait; then it is still to be read.
      device->read(keyboard, std::chrono::milliseconds(1000));
    }
    EXPECT_EQ(keyboard, "before" + c.typed);
  }
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(TerminalFrontend, AsksTheTerminalOnOpeningAndKeepsTheKeysTypedMeanwhile) {
  ScopedEnvironment environment;
  environment.set("TIE_GRAPHICS", nullptr);
  environment.set("TMUX", nullptr);
  environment.set("TERM", "xterm-256color");
  // The key and the replies are there before the query goes out, so that
  // no wait of the query can be too short for them.
  AnsweringTerminal terminal("", "");
  const std::string answer = "y\x1b_Gi=31;OK\x1b\\\x1b[?62;4c";
  ASSERT_EQ(write(terminal.master, answer.data(), answer.size()),
            static_cast<ssize_t>(answer.size()));
  auto frontend = TerminalFrontend::open(terminal.slave, terminal.slave);
  ASSERT_NE(frontend, nullptr);
  terminal.answerer.join();
  EXPECT_NE(terminal.received.find(graphicsQuery), std::string::npos);
  EXPECT_EQ(frontend->graphics(), GraphicsProtocol::kitty);
  Screen screen;
  EXPECT_EQ(frontend->readKey(screen), 'y');
}

TEST(TerminalFrontend, AsksNothingWhenTheRendererIsForced) {
  ScopedEnvironment environment;
  environment.set("TIE_GRAPHICS", "sixel");
  AnsweringTerminal terminal("", "");
  auto frontend = TerminalFrontend::open(terminal.slave, terminal.slave);
  ASSERT_NE(frontend, nullptr);
  EXPECT_EQ(frontend->graphics(), GraphicsProtocol::sixel);
  frontend.reset();
  // Let the emulator thread go: the query it waits for never came.
  const std::string nudge = "\x1b[c";
  [[maybe_unused]] ssize_t n = write(terminal.slave, nudge.data(), nudge.size());
  terminal.answerer.join();
  EXPECT_EQ(terminal.received.find("\x1b_G"), std::string::npos);
}

// ---------------------------------------------------------------------------
// End to end: terminal_graphics_demo on a pty of its own, with each renderer.

struct DemoCase {
  const char* graphics;
  std::string_view shown;  // what the graph sends first
  std::string_view done;   // and at its end
};

TEST(TerminalGraphicsDemo, TheTextScreenComesBackIntactAfterTheGraph) {
  const DemoCase cases[] = {
      {"braille", "\xe2\xa0", "return to the text screen"},  // U+2800..U+283F
      {"kitty", "\x1b_Ga=T,f=100,", "\x1b\\"},
      {"sixel", "\x1bP", "\x1b\\"},
  };
  const std::vector<std::string> text = {
      "Thermal endurance of a test material",
      "Temperatures 200, 220 and 240 C, five specimens each",
      "\xc3\x89tat: text cells with Latin-1 letters",
      "",
  };
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.graphics);
    ProgramOnPty run(TERMINAL_GRAPHICS_DEMO, {}, {{"TIE_GRAPHICS", c.graphics}}, 90, 32);
    ASSERT_TRUE(run.waitFor("Press a key for the graph"));
    run.type("g");
    ASSERT_TRUE(run.waitFor(c.shown));
    if (std::string_view(c.graphics) == "kitty") {
      ASSERT_TRUE(run.waitFor("m=0;"));
    }
    ASSERT_TRUE(run.waitFor(c.done));
    Terminal graph(90, 32);
    graph.play(run.output());
    // The graph's text: as characters (braille) or within the picture.
    const bool braille = std::string_view(c.graphics) == "braille";
    EXPECT_EQ(graph.row(1).find("Thermal endurance graph") != std::string::npos, braille);
    EXPECT_EQ(graph.kittyImages().size(), std::string_view(c.graphics) == "kitty" ? 1u : 0u);
    EXPECT_EQ(graph.sixelShown(), std::string_view(c.graphics) == "sixel");

    run.type("x");
    ASSERT_TRUE(run.waitFor("Press a key to end"));
    Terminal back(90, 32);
    back.play(run.output());
    std::vector<std::string> expected = text;
    expected.push_back("Back in text mode. Press a key to end");
    expected.resize(32);
    EXPECT_EQ(back.text(), expected);
    EXPECT_TRUE(back.kittyImages().empty());
    EXPECT_FALSE(back.sixelShown());

    run.type("x");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace platform
