// What the digest's two implementations share: the file read whole, and the
// digest's bytes as hexadecimal digits.
#include "platform/digest/digest.h"

#include "platform/digest/digest_bytes.h"
#include "platform/files/files.h"

namespace platform {

std::string hexDigits(const unsigned char* bytes, std::size_t count) {
  constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t n = 0; n < count; ++n) {
    text += digits[bytes[n] >> 4];
    text += digits[bytes[n] & 15];
  }
  return text;
}

std::string fileSha256(std::string_view dosName) { return sha256Hex(wholeFile(dosName)); }

}  // namespace platform
