// The Windows side of the terminal front end (terminal_device.h).
#include "platform/terminal_device.h"

namespace platform {

// The console is not taken over yet: the programs run on the stream front end.
std::unique_ptr<TerminalDevice> openTerminalDevice(int, int) { return nullptr; }

}  // namespace platform
