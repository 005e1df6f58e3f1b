// The well-formed UTF-8 of a text, sequence by sequence.
#include "common/utf8_text.h"

namespace common {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

bool continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed sequence that begins at `at`, 0 when none
// does. The second byte's range excludes overlong forms, surrogates and code
// points above U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[at + n]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t n = 2; n < length; ++n) {
    if (!continuation(byte(n))) return 0;
  }
  return length;
}

}  // namespace

std::string validUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
      valid += replacementCharacter;
      ++at;
      continue;
    }
    valid += text.substr(at, length);
    at += length;
  }
  return valid;
}

}  // namespace common
