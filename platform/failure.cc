// The one way a stage ends a program with a message.
#include "platform/failure.h"

namespace platform {

[[noreturn]] void fail(std::string message) { throw Failure{std::move(message), ""}; }

}  // namespace platform
