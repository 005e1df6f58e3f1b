// The SHA-256 digest of a file, so that a report names the exact bytes it
// read: the same 64 lower-case hexadecimal digits as sha256sum prints. Nettle
// computes it on Linux, the system's CNG (bcrypt) on Windows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "" -> "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// "abc" -> "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad".
std::string sha256Hex(std::string_view bytes);

// The digest of the file under a DOS-style name (platform/files/files.h),
// with the failures of reading it.
std::string fileSha256(std::string_view dosName);

}  // namespace platform
