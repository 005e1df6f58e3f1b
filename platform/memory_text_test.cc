// Text in memory: its bytes, its lines and the column, as a file gets them.
#include "platform/memory_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(MemoryText, KeepsTheTextAndItsLines) {
  // The column is 1 plus the characters put since the last line end: "ab" and "c" give 4, and so
  // does " 2 " after CR LF.
  const struct {
    const char* name;
    std::vector<std::string> written;  // "\n" stands for endLine()
    std::string lineEnd;
    std::string text;
    std::vector<std::string> lines;
    int column;
  } cases[] = {
      {"nothing", {}, "\n", "", {}, 1},
      {"a line not ended", {"ab", "c"}, "\n", "abc", {"abc"}, 4},
      {"ended lines", {"a", "\n", "b", "\n"}, "\n", "a\nb\n", {"a", "b"}, 1},
      {"empty lines", {"\n", "\n"}, "\n", "\n\n", {"", ""}, 1},
      {"CR LF as in a file", {" 1 ", "\n", " 2 "}, "\r\n", " 1 \r\n 2 ", {" 1 ", " 2 "}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryText out(c.lineEnd);
    for (const std::string& piece : c.written) {
      // Handing "\n" to put() would add it as plain text and move the column. endLine() writes the
      // case's own line end, notes where it begins and returns the column to 1.
      if (piece == "\n") {
        out.endLine();
      } else {
        out.put(piece);
      }
    }
    EXPECT_EQ(c.text, out.text());
    EXPECT_EQ(c.lines, out.lines());
    EXPECT_EQ(c.column, out.column());
    EXPECT_FALSE(out.limitedWidth());
  }
}

}  // namespace
}  // namespace platform
