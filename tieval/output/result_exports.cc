// The exports: their writers, and all of them written at once.
#include "tieval/output/result_exports.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/sibling_name.h"
#include "common/test_description.h"
#include "common/utf8_text.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/print/print_page.h"
#include "platform/processes/processes.h"
#include "tieval/output/analysis_export.h"
#include "tieval/output/endurance_figure.h"
#include "tieval/output/output_names.h"
#include "tieval/output/property_figures.h"
#include "tieval/output/report_page.h"

namespace tieval {

namespace {

// "c:\tests\oven1.dat" -> "oven1.dat"; "c:\/srv/lab\X.DAT" -> "X.DAT".
ExportInfo exportInfo(const Workspace& ws, std::shared_ptr<const MarkOrders> orders = nullptr) {
  ExportInfo info;
  info.program = std::string("tieval ") + TIE_VERSION;
  info.fileName = common::plainFileName(ws.dataFileName);
  info.dateTime = platform::currentDateTime();
  info.date = info.dateTime.substr(0, 10);
  info.description = common::loadDescription(ws.dataFileName);
  info.dataFileSize = ws.dataFileSize;
  info.dataSha256 = ws.dataFileSha256;
  info.markOrders = std::move(orders);  // none: each figure sorts its own
  return info;
}

// Where a print figure of `size` draws: inside the same margins on every one.
constexpr PageBox figureFrame(platform::PrintSize size) {
  return {18, 14, size.width - 36, size.height - 24};
}

// The thermal endurance figure, drawn alike into the SVG and the PDF file.
constexpr PageBox graphFrame = figureFrame(enduranceFigureSize);

}  // namespace

void writeDataExport(const Workspace& ws, const ExportInfo& info, const std::string& name) {
  platform::OutputFile file(name);
  putAnalysisExport(ws, info, file);
  file.close();
}

void writeGraphSvg(const Workspace& ws, const ExportInfo& info, const std::string& name) {
  if (!platform::printFiguresBuilt()) return;
  platform::writeSvg(name, enduranceFigureSize, [&](platform::PrintPage& page) {
    drawEnduranceFigure(page, ws, graphFrame, info);
  });
}

void writeGraphPdf(const Workspace& ws, const ExportInfo& info, const std::string& name) {
  if (!platform::printFiguresBuilt()) return;
  platform::writePdf(name, enduranceFigureSize, 1,
                     [&](platform::PrintPage& page, int) {
                       drawEnduranceFigure(page, ws, graphFrame, info);
                     },
                     {"Thermal endurance graph of " + common::validUtf8(info.fileName), info.program, info.dateTime});
}

namespace {

// One page per temperature up to `pages`, in the order of the data file.
void writePropertyPages(const Workspace& ws, const ExportInfo& info, const std::string& name, int pages) {
  if (!platform::printFiguresBuilt() || ws.testKind != TestKind::destructive) return;
  const PageBox frame = figureFrame(propertyFigureSize);
  platform::writePdf(name, propertyFigureSize, pages,
                     [&](platform::PrintPage& page, int i) {
                       drawPropertyFigure(page, ws, i, frame, info);
                     },
                     {"Property plots of " + common::validUtf8(info.fileName), info.program, info.dateTime});
}

}  // namespace

void writePropertyFigures(const Workspace& ws, const ExportInfo& info, const std::string& name) {
  writePropertyPages(ws, info, name, ws.groupCount);
}

void writePropertyPlots(const Workspace& ws, int upTo) {
  for (const OutputFile& file : outputFiles()) {
    if (file.exportWriter != writePropertyFigures) continue;
    writePropertyPages(ws, exportInfo(ws), outputName(ws.dataFileName, file), upTo);
  }
}

void writeReportPage(const Workspace& ws, const ExportInfo& info, const std::string& name) {
  if (!platform::printFiguresBuilt()) return;
  const ReportLayout layout = reportLayout(ws, info);
  platform::writePdf(name, reportPageSize, reportPageCount(layout),
                     [&](platform::PrintPage& page, int n) { drawReportPage(page, layout, n); },
                     {"Thermal endurance evaluation of " + common::validUtf8(info.fileName), info.program,
                      info.dateTime});
}

// The fonts loaded once, before the exports' processes are forked, so that
// they all share them. Where they are missing each print figure fails as it
// would have without this: the first that does says so.
void prepareExports() {
  try {
    platform::loadPrintFonts();
  } catch (const platform::Failure&) {
  }
}

// Every export in a process of its own (on Windows, a thread): the files share
// nothing but the analysis they read, and each document is made by a cairo of
// its own, side by side with the others. Once all have ended, the failure of
// the first export that failed, in the order of the outputs table, is thrown;
// the others' files are written all the same.
void resultExports(const Workspace& ws, std::shared_ptr<const MarkOrders> orders) {
  if (!orders) orders = std::make_shared<const MarkOrders>(markOrders(ws));
  const ExportInfo info = exportInfo(ws, std::move(orders));
  std::vector<platform::ApartJob> files;
  for (const OutputFile& file : outputFiles()) {
    if (!file.isExport()) continue;
    const std::string name = outputName(ws.dataFileName, file);
    files.push_back({"writing " + common::plainFileName(name),
                     [&ws, &info, &file, name] { file.exportWriter(ws, info, name); }});
  }
  prepareExports();
  platform::runApart(files);
}

}  // namespace tieval
