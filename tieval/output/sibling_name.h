// Names of the files written beside the test data file.
#pragma once

#include <string>
#include <string_view>

namespace tieval {

// The data file's name with its extension (from the first "." after the last
// backslash) replaced by `extension`; a name without one gets it appended:
// "C:\DATA\TEST1.DAT" -> "C:\DATA\TEST1.rep"; "c:\.\oven" -> "c:\.\oven.rep".
std::string siblingName(std::string_view dataFileName, std::string_view extension);

}  // namespace tieval
