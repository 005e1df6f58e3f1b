// The Windows side of the terminal front end (terminal_device.h), and the
// standard streams as every other system has them.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/terminal_device.h"

namespace platform {

namespace {

// The standard streams carry their bytes unchanged, as on every other system:
// no CR LF for LF on the way out, no CR LF pair taken as LF and no Ctrl-Z taken
// as the end on the way in. Set before main runs, so that --help is written so too.
const bool binaryStandardStreams = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace

// The console is not taken over yet: the programs run on the stream front end.
std::unique_ptr<TerminalDevice> openTerminalDevice(int, int) { return nullptr; }

}  // namespace platform
