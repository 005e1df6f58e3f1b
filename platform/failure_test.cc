// The failure's helpers: input quoted in a message, cut at a readable length.
#include "platform/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The limit counts characters, not bytes: sixty two-byte characters, 120 bytes, come back whole.
TEST(Excerpt, CutsInputAfterSixtyCharacters) {
  const std::string sixty(60, 'k');
  const std::string e = "\xc3\xa9";  // é, two bytes of UTF-8
  // In the case of 59 k's and two é, the first é is character 60 and the second starts character
  // 61, so the cut falls before its lead byte. A stray \xff does not look like a continuation
  // byte, so it counts as character 60 and \xfe is cut.
  const struct {
    const char* name;
    std::string input, shown;
  } cases[] = {
      {"empty", "", ""},
      {"short", "alpah", "alpah"},
      {"sixty characters", sixty, sixty},
      {"sixty-one characters", sixty + "k", sixty + "..."},
      {"a 5 MB key", std::string(5 << 20, 'k'), sixty + "..."},
      {"sixty characters of two bytes", [&] { std::string s; for (int i = 0; i < 60; ++i) s += e; return s; }(),
       [&] { std::string s; for (int i = 0; i < 60; ++i) s += e; return s; }()},
      {"a UTF-8 character is never cut", std::string(59, 'k') + e + e, std::string(59, 'k') + e + "..."},
      {"a stray byte counts as a character", std::string(59, 'k') + "\xff\xfe", std::string(59, 'k') + "\xff..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown, excerpt(c.input));
  }
}

}  // namespace
}  // namespace platform
