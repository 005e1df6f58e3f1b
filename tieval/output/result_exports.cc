// The exported files, each named after the data file like the report.
#include "tieval/output/result_exports.h"

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/print_page.h"
#include "tieval/output/analysis_export.h"
#include "tieval/output/endurance_figure.h"
#include "tieval/output/property_figures.h"
#include "tieval/output/report_page.h"
#include "common/sibling_name.h"

namespace tieval {

namespace {

// "c:\tests\oven1.dat" -> "oven1.dat"; "c:\/srv/lab\X.DAT" -> "X.DAT".
std::string baseName(const std::string& dosName) {
  std::size_t cut = dosName.find_last_of("\\/:");
  return cut == std::string::npos ? dosName : dosName.substr(cut + 1);
}

ExportInfo exportInfo(const Workspace& ws) {
  ExportInfo info;
  info.program = std::string("tieval ") + TIE_VERSION;
  info.fileName = baseName(ws.dataFileName);
  info.dateTime = platform::currentDateTime();
  info.date = info.dateTime.substr(0, 10);
  return info;
}

// "c:\.\REF.DAT" -> "c:\.\REF-graph": the extension goes, a suffix follows.
std::string stemWith(const Workspace& ws, const std::string& suffix) {
  return common::siblingName(ws.dataFileName, "") + suffix;
}

void writeDataExport(const Workspace& ws, const ExportInfo& info) {
  platform::OutputFile file(common::siblingName(ws.dataFileName, ".json"));
  file.put(analysisExport(ws, info));
  file.close();
}

void writeGraphFigures(const Workspace& ws, const ExportInfo& info) {
  const platform::PrintSize size = enduranceFigureSize;
  const PageBox frame{18, 14, size.width - 36, size.height - 24};
  auto draw = [&](platform::PrintPage& page) { drawEnduranceFigure(page, ws, frame, info); };
  platform::writeSvg(stemWith(ws, "-graph.svg"), size, draw);
  platform::writePdf(stemWith(ws, "-graph.pdf"), size, 1,
                     [&](platform::PrintPage& page, int) { draw(page); },
                     {"Thermal endurance graph of " + info.fileName, info.program, info.dateTime});
}

// One page per temperature, in the order of the data file.
void writePropertyFigures(const Workspace& ws, const ExportInfo& info) {
  const platform::PrintSize size = propertyFigureSize;
  const PageBox frame{18, 14, size.width - 36, size.height - 24};
  platform::writePdf(stemWith(ws, "-property.pdf"), size, ws.groupCount,
                     [&](platform::PrintPage& page, int i) {
                       drawPropertyFigure(page, ws, i, frame, info);
                     },
                     {"Property plots of " + info.fileName, info.program, info.dateTime});
}

void writeReportPage(const Workspace& ws, const ExportInfo& info) {
  platform::writePdf(common::siblingName(ws.dataFileName, ".pdf"), reportPageSize, 1,
                     [&](platform::PrintPage& page, int) { drawReportPage(page, ws, info); },
                     {"Thermal endurance evaluation of " + info.fileName, info.program,
                      info.dateTime});
}

}  // namespace

void refuseDataFileNamedAsExport(std::string_view dataFileName) {
  if (common::hasExtension(dataFileName, ".json")) {
    platform::fail("Bad file name: the data export would be written over the test data file");
  }
  if (common::hasExtension(dataFileName, ".pdf")) {
    platform::fail("Bad file name: the PDF report would be written over the test data file");
  }
}

void resultExports(const Workspace& ws) {
  const ExportInfo info = exportInfo(ws);
  writeDataExport(ws, info);
  if (!platform::printFiguresBuilt()) return;
  writeGraphFigures(ws, info);
  if (ws.testKind == TestKind::destructive) writePropertyFigures(ws, info);
  writeReportPage(ws, info);
}

}  // namespace tieval
