// Inside the digest library: bytes as the hexadecimal digits sha256sum prints.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// {0xba, 0x78} -> "ba78".
std::string hexDigits(const unsigned char* bytes, std::size_t count);

}  // namespace platform
