// Names of the files written beside a data file.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The data file's name with its extension (from the first "." of the file
// name, after the last backslash or slash) replaced by `extension`; a name
// without one gets it appended: "C:\DATA\TEST1.DAT" -> "C:\DATA\TEST1.rep";
// "c:\.\oven" -> "c:\.\oven.rep"; "runs/v1.2/OVEN1.int" -> "runs/v1.2/OVEN1.rte".
std::string siblingName(std::string_view dataFileName, std::string_view extension);

// The name as given when its file name has an extension, otherwise with
// `extension` appended: "c:\.\OVEN1" -> "c:\.\OVEN1.int"; "c:\.\A.TXT" stays.
std::string withDefaultExtension(std::string_view fileName, std::string_view extension);

}  // namespace common
