// The escape helpers: control characters made visible, cell encoding, the
// changed runs, and the reply parsing helpers.
#include "platform/terminal/terminal_escapes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(WithVisibleControls, ShowsControlsAndKeepsText) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain text, blanks and digits 123", "plain text, blanks and digits 123"},
      {"a\x1b[2J", "a^[[2J"},                           // clear screen
      {"\x1b]0;title\x07", "^[]0;title^G"},             // OSC window title
      {std::string("\0\x01\x1f", 3), "^@^A^_"},
      {"\x7f", "^?"},
      {"\xc2\x9b" "2J", "M-^[2J"},                       // C1 CSI in UTF-8
      {"\x9b" "2J", "M-^[2J"},                           // C1 CSI as one byte
      {"\xc2\x80\xc2\x9f", "M-^@M-^_"},
      {"\xc3\x80 \xe2\x82\xac \xc2\xb0", "\xc3\x80 \xe2\x82\xac \xc2\xb0"},  // letters stay
      {"caf\xe9", "caf\xe9"},                            // a Latin-1 byte stays
      {"\xe2\x82", "\xe2M-^B"},                          // a cut sequence: lone bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.shown, withVisibleControls(c.text));
  }
}

TEST(EncodeCells, Latin1AsUtf8AndControlsAsQuestionMarks) {
  EXPECT_EQ("A\xc3\xa9-?", encodeCells("A\xe9\xad\x1b"));
  std::string out;
  appendCodePoint(0x2847, out);
  appendCodePoint(0xe9, out);
  EXPECT_EQ("\xe2\xa1\x87\xc3\xa9", out);
}

TEST(ForEachChangedRun, TakesInGapsOfUpToThreeCells) {
  const struct {
    std::string now, old;
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {"abcdefghij", "abcdefghij", {}},
      {"Xbcdefghij", "abcdefghij", {{0, 0}}},
      {"XbcdXfghij", "abcdefghij", {{0, 4}}},    // a gap of three
      {"XbcdeXghij", "abcdefghij", {{0, 0}, {5, 5}}},  // a gap of four
      {"abcdefghiX", "abcdefghij", {{9, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    std::vector<std::pair<int, int>> runs;
    forEachChangedRun(c.now, c.old, static_cast<int>(c.now.size()),
                      [&](int first, int last) { runs.push_back({first, last}); });
    EXPECT_EQ(c.runs, runs);
  }
}

TEST(ReplyHelpers, SplitAndCompare) {
  EXPECT_EQ((std::vector<std::string_view>{"62", "4"}), split("62;4", ';'));
  EXPECT_EQ((std::vector<std::string_view>{""}), split("", ';'));
  EXPECT_EQ((std::vector<std::string_view>{"", ""}), split(";", ';'));
  EXPECT_TRUE(equalsIgnoringCase("Sixel", "SIXEL"));
  EXPECT_FALSE(equalsIgnoringCase("sixel", "sixe"));
  EXPECT_TRUE(startsWith("screen-256color", "screen"));
  EXPECT_FALSE(startsWith("scr", "screen"));
}

}  // namespace
}  // namespace platform
