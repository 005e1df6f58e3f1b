// The data-entry program: asks for the results of one ageing test, value by
// value, and writes them to a test data file.
#pragma once

#include "common/data_file.h"
#include "platform/console.h"
#include "platform/files.h"

namespace entry {

// The whole dialogue: file name, kind of test, then every value. Each value
// is in the file the moment its answer is accepted.
void dataEntry(platform::Console& console);

// The values of one test of that kind, written to `file`, which is then closed.
void enterDestructiveData(platform::Console& console, platform::OutputFile& file);
void enterNonDestructiveData(platform::Console& console, platform::OutputFile& file);

// Writes the values `values` supplies in the file's value order to `file`, each
// the moment it is supplied, then closes the file: the one writer of test data
// files, for the dialogue and for imported tables alike.
void writeDestructiveData(common::ValueSource& values, platform::OutputFile& file);
void writeNonDestructiveData(common::ValueSource& values, platform::OutputFile& file);

}  // namespace entry
