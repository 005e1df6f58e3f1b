// The date and time of the host, for the files that record when an analysis
// was made.
#pragma once

#include <string>

namespace platform {

// Now as "2026-12-24T10:30:00", local time. When SOURCE_DATE_EPOCH holds a
// count of seconds since 1970 (as for reproducible builds), that instant is
// used instead, in UTC, so that repeated runs write identical files.
std::string currentDateTime();

}  // namespace platform
