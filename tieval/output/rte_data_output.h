// The RTE data file: the eight regression values a relative thermal endurance
// calculation needs, beside the test data file.
#pragma once

#include "platform/terminal/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Writes the file (the data file's name with ".int"), tells the user where it
// is and waits for a last key.
void rteDataOutput(Workspace& ws, platform::Console& console);

}  // namespace tieval
