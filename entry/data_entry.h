// The data-entry program: asks for the results of one ageing test, value by
// value, and writes them to a test data file.
#pragma once

#include <functional>
#include <string>

#include "common/data_file.h"
#include "platform/terminal/console.h"
#include "platform/files/files.h"
#include "platform/text_channel.h"

namespace entry {

// The whole dialogue: file name, kind of test, then every value. Each value
// is on disk the moment its answer is accepted. An existing file of that name
// is kept with the extension .BAK, and a line under the file name says so.
// At the end a line names the file and what it holds, and one the kept file.
void dataEntry(platform::Console& console);

// What the values of one test amount to, counted as they are entered.
struct EnteredCounts {
  bool destructive = false;
  long temperatures = 0;
  long ageingTimes = 0;     // destructive: the ageing times of all temperatures
  long propertyValues = 0;  // destructive: the specimens measured after them
  long knownTimes = 0;      // non-destructive: the times to end point known
};

// "3 temperatures, 15 times"; destructive "1 temperature, 2 ageing times,
// 3 property values".
std::string contentsText(const EnteredCounts& counts);

// The values of one test of that kind, written to `file` and each committed
// at once; the file is then closed. `rowShift` moves the layout down by that
// many rows (the rows the line about the kept file takes).
EnteredCounts enterDestructiveData(platform::Console& console, platform::RecordFile& file,
                                   int rowShift = 0);
EnteredCounts enterNonDestructiveData(platform::Console& console, platform::RecordFile& file,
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
