// Reading the replies to the graphics query: what each protocol takes from
// them, the cell size, and the keys typed meanwhile kept for the keyboard.
#include "platform/terminal/query_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/terminal/kitty_renderer.h"
#include "platform/terminal/sixel_renderer.h"

namespace platform {
namespace {

// The bytes read from the terminal, what each protocol should conclude from them, and the bytes
// that must be left for the keyboard.
struct ReplyCase {
  const char* name;
  std::string bytes;
  bool answered, kitty, sixel;
  std::string keyboard;
};

TEST(QueryReplies, TakesTheRepliesAndKeepsTheKeys) {
  // The rows mix real replies with look-alikes. An arrow key "ESC [ A" opens like DA1 but ends in
  // another letter, and "ESC O P" is given up at the O. Rows without a DA1 reply must return every
  // byte unchanged.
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
    // Each case runs twice, in one piece and byte by byte, because a read may end in the middle of
    // a reply; both must give the same result.
    for (bool bytewise : {false, true}) {
      QueryReplies replies;
      if (bytewise) {
        for (char b : c.bytes) replies.feed(std::string_view(&b, 1));
      } else {
        replies.feed(c.bytes);
      }
      // Needed by the rows that end inside a sequence: in "q ESC" the ESC is still held back until
      // this call, and would otherwise be absent from the keyboard bytes.
      replies.finish();
      EXPECT_EQ(replies.answered(), c.answered) << bytewise;
      EXPECT_EQ(kittyAnswered(replies), c.kitty) << bytewise;
      EXPECT_EQ(sixelAnswered(replies), c.sixel) << bytewise;
      EXPECT_EQ(replies.takeKeyboard(), c.keyboard) << bytewise;
    }
  }
}

// The cell size comes before DA1 where the terminal tells it.
TEST(QueryReplies, TakesTheCellSize) {
  // Width and height stand in the opposite order to the reply: "6;16;8" is expected as width 8,
  // height 16.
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
    // A new reader for each row, so that no cell size carries over into the rows that expect 0 x
    // 0.
    QueryReplies replies;
    replies.feed(c.bytes);
    replies.finish();
    // DA1 ends every row, so it must be recognised even after a window report that was refused and
    // sent to the keyboard.
    EXPECT_TRUE(replies.answered());
    EXPECT_EQ(c.width, replies.cellWidth());
    EXPECT_EQ(c.height, replies.cellHeight());
    EXPECT_EQ(c.keyboard, replies.takeKeyboard());
  }
}

}  // namespace
}  // namespace platform
