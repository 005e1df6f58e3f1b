#include "common/utf8_text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ValidUtf8, ReplacesEachByteOfNoWellFormedSequence) {
  const struct {
    std::string_view text;
    std::string_view valid;
  } cases[] = {
      {"REF.DAT", "REF.DAT"},
      {"R\xE9" "F.DAT", "R\xEF\xBF\xBD" "F.DAT"},              // Latin-1
      {"\xC3\xA9t\xC3\xA9.DAT", "\xC3\xA9t\xC3\xA9.DAT"},     // well-formed, two bytes
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},                       // three bytes
      {"\xF0\x9F\x94\xA5", "\xF0\x9F\x94\xA5"},               // four bytes
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},                       // the replacement character itself
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},               // overlong
      {"\xE0\x9F\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong, three bytes
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},             // cut short at the end
      {"\xE2\x82" "b", "\xEF\xBF\xBD\xEF\xBF\xBD" "b"},       // cut short before ASCII
      {"\x80", "\xEF\xBF\xBD"},                               // a lone continuation byte
      {"\xFF", "\xEF\xBF\xBD"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(c.valid, validUtf8(c.text));
  }
}

}  // namespace
}  // namespace common
