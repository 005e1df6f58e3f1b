// The host's clock, or the fixed instant of SOURCE_DATE_EPOCH.
#include "platform/clock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace platform {

std::string currentDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  bool fixed = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    std::string_view text(epoch);
    long long seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole value must be one non-negative number: "12x", "-5", an empty value or one too
    // large for long long is ignored, and the host's local time stands.
    if (error == std::errc() && end == text.data() + text.size() && seconds >= 0) {
      now = static_cast<std::time_t>(seconds);
      fixed = true;
    }
  }
#ifdef _WIN32
  // The Windows functions take the result first and the time second, the reverse of the POSIX ones
  // below.
  fixed ? gmtime_s(&parts, &now) : localtime_s(&parts, &now);
#else
  fixed ? gmtime_r(&now, &parts) : localtime_r(&now, &parts);
#endif
  char buffer[32];
  // A four-digit year gives 19 characters and the terminating null, well within the buffer.
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &parts);
  return buffer;
}

}  // namespace platform
