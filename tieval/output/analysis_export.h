// The data export: every input and result of an analysis as one JSON
// document (its schema is in docs/data-export.md).
#pragma once

#include <string>

#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// The document's text, once resultReport has run. Numbers are JSON numbers
// that read back to the very doubles of the analysis; a value that is not a
// finite number is null.
std::string analysisExport(const Workspace& ws, const ExportInfo& info);

}  // namespace tieval
