// The files a laboratory can file, written beside the report on every
// showing: the data export NAME.json and, where this build draws print
// figures, the graph NAME-graph.svg and NAME-graph.pdf, the property plots of
// a destructive test NAME-property.pdf and the one-page report NAME.pdf.
#pragma once

#include <string_view>

#include "tieval/workspace/workspace.h"

namespace tieval {

// Writes every export of the analysis, after resultReport. Writing fails as
// the report file does ("Disk full", "Path/File access error", ...); nothing
// the data cannot give fails the run.
void resultExports(const Workspace& ws);

// Refuses a test data file that an export would be written over: "c:\.\Y.JSON"
// fails with "Bad file name: the data export would be written over the test
// data file", and so does "c:\.\Y.PDF" for the PDF report.
void refuseDataFileNamedAsExport(std::string_view dataFileName);

}  // namespace tieval
