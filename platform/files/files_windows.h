// What the Windows side of the files tells beyond files.h: the system's
// messages for the errors of the Windows file API.
#pragma once

#include <string>

namespace platform {

// The message for a Windows error code (GetLastError), the same texts as on
// every other system: ERROR_FILE_NOT_FOUND -> "File not found",
// ERROR_PATH_NOT_FOUND -> "Path not found", ERROR_DISK_FULL -> "Disk full".
std::string messageForWindowsError(unsigned long error);

}  // namespace platform
