/*
 * Checks sha256Hex against fixed digests and fileSha256 against sha256Hex over the same bytes.
 */
#include "platform/digest/digest.h"

#include <gtest/gtest.h>

#include "tests/temp_directory.h"

namespace {

TEST(Sha256, KnownDigests) {
  // The explicit length 5 keeps the bytes after the NUL; a plain literal would stop at "a".
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string("a\0b\r\n", 5), "eee4d3a83335b4ab5ef32addb24ce2f696624d7c6c64e8a3c4d1eaf48b0dc5de"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 8));
    EXPECT_EQ(c.digest, platform::sha256Hex(c.bytes));
  }
}

// The digest covers the bytes as stored, so CR LF must reach it unchanged.
TEST(Sha256, OfAFileAsWritten) {
  testing_support::TempDirectory dir;
  dir.write("REF.int", "1\r\n2\r\n");
  EXPECT_EQ(platform::sha256Hex("1\r\n2\r\n"), platform::fileSha256("c:\\.\\REF.int"));
}

}  // namespace
