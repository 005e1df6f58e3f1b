// SHA-256 by the system's CNG (bcrypt.dll), present in every Windows since
// Vista.
#include <windows.h>

#include <algorithm>

#include <bcrypt.h>

#include "platform/digest/digest.h"
#include "platform/digest/digest_bytes.h"
#include "platform/failure.h"

namespace platform {

namespace {

// Throws a Failure, so a caller that holds CNG handles has to release them first.
[[noreturn]] void noDigest() { fail("Internal error: no SHA-256 from the system"); }

}  // namespace

std::string sha256Hex(std::string_view bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    noDigest();
  }
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32];
  // From here a failed step only clears done, which skips the remaining steps but still reaches
  // the clean-up below.
  bool done = BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
  // In pieces that a ULONG counts, however long the file.
  constexpr std::size_t piece = 1 << 30;
  // Empty input skips the loop and is finished at once. With 2.5 GiB the pieces are 1, 1 and 0.5
  // GiB.
  for (std::size_t start = 0; done && start < bytes.size(); start += piece) {
    const std::size_t count = std::min(piece, bytes.size() - start);
    done = BCRYPT_SUCCESS(BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + start)),
                                         static_cast<ULONG>(count), 0));
  }
  done = done && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
  // The hash goes before the provider it was created from, and hash is still null if its creation
  // failed. Both are released before noDigest can throw.
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!done) noDigest();
  return hexDigits(digest, sizeof digest);
}

}  // namespace platform
