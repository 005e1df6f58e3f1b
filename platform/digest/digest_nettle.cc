// SHA-256 by Nettle.
#include <nettle/sha2.h>

#include "platform/digest/digest.h"
#include "platform/digest/digest_bytes.h"

namespace platform {

// Nettle writes its 32 result bytes into the local buffer, and hexDigits turns them into 64
// digits. Empty input still gives a digest.
std::string sha256Hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  return hexDigits(digest, sizeof digest);
}

}  // namespace platform
