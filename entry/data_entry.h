// The data-entry program: asks for the results of one ageing test, value by
// value, and writes them to a test data file.
#pragma once

#include <functional>

#include "common/data_file.h"
#include "platform/terminal/console.h"
#include "platform/files/files.h"
#include "platform/text_channel.h"

namespace entry {

// The whole dialogue: file name, kind of test, then every value. Each value
// is on disk the moment its answer is accepted. An existing file of that name
// is kept with the extension .BAK, and a line under the file name says so.
void dataEntry(platform::Console& console);

// The values of one test of that kind, written to `file` and each committed
// at once; the file is then closed. `rowShift` moves the layout down by that
// many rows (the rows the line about the kept file takes).
void enterDestructiveData(platform::Console& console, platform::RecordFile& file, int rowShift = 0);
void enterNonDestructiveData(platform::Console& console, platform::RecordFile& file,
                             int rowShift = 0);

// Writes the values `values` supplies in the file's value order to `out`, each
// the moment it is supplied, and calls `written` after each value's line: the
// one writer of test data files, for the dialogue and for imported tables
// alike. The caller closes the file.
void writeDestructiveData(common::ValueSource& values, platform::TextChannel& out,
                          const std::function<void()>& written = {});
void writeNonDestructiveData(common::ValueSource& values, platform::TextChannel& out,
                             const std::function<void()>& written = {});

}  // namespace entry
