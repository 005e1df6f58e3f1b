// The files a laboratory can file, written beside the report on every
// showing: the data export NAME.json and, where this build draws print
// figures, the graph NAME-graph.svg and NAME-graph.pdf, the property plots of
// a destructive test NAME-property.pdf and the one-page report NAME.pdf. Each
// is a row of the outputs table (output_names.h) with its writer below.
#pragma once

#include <memory>
#include <string>

#include "tieval/output/export_info.h"
#include "tieval/output/mark_places.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Writes every export of the analysis, after resultReport. Writing fails as
// the report file does ("Disk full", "Path/File access error", ...); nothing
// the data cannot give fails the run. `orders` are the marks' orders of the
// analysis (markOrders), found once for every showing; without them they are
// found here.
void resultExports(const Workspace& ws, std::shared_ptr<const MarkOrders> orders = nullptr);

// Loads what every export shares and can be had before them (the print
// fonts), on whatever thread calls it, so that resultExports finds it done.
// Never fails: where the fonts are missing, each print figure fails as it
// would have without this.
void prepareExports();

// NAME-property.pdf with the pages of temperatures 1 to `upTo` alone, drawn
// by the writer below from what the workspace holds so far: the selection
// dialogue rewrites it before and after each temperature's choice, and the
// exports write all the pages once the report is made.
void writePropertyPlots(const Workspace& ws, int upTo);

// The writers of the exports, each the file `name`. The print figures write
// nothing in a build without them, the property plots nothing for a
// non-destructive test.
void writeDataExport(const Workspace& ws, const ExportInfo& info, const std::string& name);
void writeGraphSvg(const Workspace& ws, const ExportInfo& info, const std::string& name);
void writeGraphPdf(const Workspace& ws, const ExportInfo& info, const std::string& name);
void writePropertyFigures(const Workspace& ws, const ExportInfo& info, const std::string& name);
void writeReportPage(const Workspace& ws, const ExportInfo& info, const std::string& name);

}  // namespace tieval
