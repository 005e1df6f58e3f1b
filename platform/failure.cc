// The one way a stage ends a program with a message, and its helper for
// quoted input.
#include "platform/failure.h"

namespace platform {

[[noreturn]] void fail(std::string message) { throw Failure{std::move(message), ""}; }

std::string excerpt(std::string_view input) {
  constexpr int shownCharacters = 60;
  // A character begins at every byte that does not continue a UTF-8 sequence.
  auto begins = [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; };
  int characters = 0;
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (begins(input[at]) && ++characters > shownCharacters) {
      return std::string(input.substr(0, at)) + "...";
    }
  }
  return std::string(input);
}

}  // namespace platform
