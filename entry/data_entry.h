// The data-entry program: asks for the results of one ageing test, value by
// value, and writes them to a test data file.
#pragma once

#include "platform/console.h"
#include "platform/files.h"

namespace entry {

// The whole dialogue: file name, kind of test, then every value. Each value
// is in the file the moment its answer is accepted.
void dataEntry(platform::Console& console);

// The values of one test of that kind, written to `file`, which is then closed.
void enterDestructiveData(platform::Console& console, platform::OutputFile& file);
void enterNonDestructiveData(platform::Console& console, platform::OutputFile& file);

}  // namespace entry
