// The data export: every input and result of an analysis as one JSON
// document (its schema is in docs/data-export.md).
#pragma once

#include <string>

#include "platform/files/files.h"
#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// The document's text, once resultReport has run. Numbers are JSON numbers
// that read back to the very doubles of the analysis; a value that is not a
// finite number is null.
std::string analysisExport(const Workspace& ws, const ExportInfo& info);

// The same text written into `file` as it is made, a chunk at a time, so
// that a large analysis is never held whole; a failure of the file
// ("Disk full") goes on to the caller, the old file left in place.
void putAnalysisExport(const Workspace& ws, const ExportInfo& info, platform::OutputFile& file);

}  // namespace tieval
