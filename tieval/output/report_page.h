// The one-page report for print: what a laboratory files and signs.
#pragma once

#include "platform/print/print_page.h"
#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// A4 portrait.
constexpr platform::PrintSize reportPageSize{595.28, 841.89};

// Draws the page, once resultReport has run: the data file, the program and
// the date; the report lines as on the screen; a sentence for every warning;
// a table per temperature (specimens, known times, mean and standard
// deviation of ln(time), or the selection of a destructive test); the
// maximum-likelihood cross-check, where the fit was run (its values, or why
// it gives none); the thermal endurance figure; lines to sign. A report too
// long for the page is cut short, saying where the rest is; the cross-check
// never shrinks or cuts the text above it: where it does not fit, a line
// says where its values are.
void drawReportPage(platform::PrintPage& page, const Workspace& ws, const ExportInfo& info);

}  // namespace tieval
