// The lines of the result report, written once to the screen and once to the
// report file.
#include "tieval/output/result_report.h"

#include "common/arithmetic.h"
#include "common/number_text.h"
#include "platform/files.h"
#include "tieval/destructive/ageing_order.h"
#include "common/sibling_name.h"

namespace tieval {

namespace {

using common::int16Number;
using common::realNumber;
using common::Separator;
using platform::TextChannel;

bool flag(const Workspace& ws, int f) { return ws.resultFlag(f) != flagFalse; }

// Flags 1, 2, 5 or 8; flag 4 with 3, 6 or 7; or flags 6 and 7 qualify the result.
void markQualifiedResult(Workspace& ws) {
  int16_t f1 = ws.resultFlag(1), f2 = ws.resultFlag(2), f3 = ws.resultFlag(3),
          f4 = ws.resultFlag(4), f5 = ws.resultFlag(5), f6 = ws.resultFlag(6),
          f7 = ws.resultFlag(7), f8 = ws.resultFlag(8);
  if ((f1 | f2) || (f4 & (f3 | f6 | f7)) || f5 || (f6 & f7) || f8) ws.resultFlag(9) = flagTrue;
}

// High dispersion without a departure from linearity or a selection warning.
bool adjustmentCase(const Workspace& ws) {
  return flag(ws, 4) && !flag(ws, 3) && !flag(ws, 6) && !flag(ws, 7);
}

// TC + 0.6 HIC with the same single-precision 0.6 as the dispersion threshold.
double adjustedTI(const Workspace& ws) {
  return common::stored(ws.halvingInterval * common::single(0.6f) + ws.tiLowerLimit);
}

void emptyLine(TextChannel& out) { out.endLine(); }

void writeResultLines(TextChannel& out, const Workspace& ws, double reportedTI) {
  const char* result = flag(ws, 9) ? "The result is TIg = ###.#_, HICg = ###.#"
                                   : "The result is TI (HIC): ###.# (###.#)";
  common::printTemplate(out, result, {realNumber(reportedTI), realNumber(ws.halvingInterval)},
                        Separator::lineEnd);
  emptyLine(out);
  common::printTemplate(out, "Lower 95% confidence limit of TI ###.#", {realNumber(ws.tiLowerLimit)},
                        Separator::lineEnd);
  common::printTemplate(out, "Chi-Squared (DF) ###.#### (####)",
                        {realNumber(ws.chiSquared), int16Number(ws.chiSquaredDf)}, Separator::lineEnd);
  common::printTemplate(out, "F (nn, nd) ###.### (##_,####)",
                        {realNumber(ws.linearityF), int16Number(ws.linearityDfNum),
                         int16Number(ws.linearityDfDen)},
                        Separator::lineEnd);
  common::printTemplate(out, "Lowest ageing temperature ###: longest mean time to endpoint #######",
                        {realNumber(ws.lowestTemperature), realNumber(ws.longestMeanTime)},
                        Separator::lineEnd);
  if (adjustmentCase(ws)) {
    common::printTemplate(out, "High dispersion: TI adjusted from ###.# to ###.#",
                          {realNumber(ws.temperatureIndex), realNumber(reportedTI)}, Separator::lineEnd);
  }
  if (flag(ws, 5)) common::printText(out, "Excessive data dispersion", Separator::lineEnd);
  if (flag(ws, 3)) common::printText(out, "Non-significant departure from linearity", Separator::lineEnd);
  if (flag(ws, 6) && (flag(ws, 4) || flag(ws, 5))) emptyLine(out);
  emptyLine(out);
}

// The ageing times chosen at each temperature, ascending, and each
// temperature's linearity test.
void writeDestructiveSection(TextChannel& out, const Workspace& ws) {
  common::printText(out, "Selected ageing times", Separator::lineEnd);
  for (int i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& record = ws.selectionRecord(i);
    std::vector<int> order = ageingOrder(ws, i);
    common::printText(out, "Temperature ", Separator::none);
    common::printPlain(out, realNumber(ws.temperatureC(i)), Separator::nextZone);
    int last = record.firstGroup + record.groupsIncluded - 1;
    for (int g = record.firstGroup; g <= last; ++g) {
      common::printPlain(out, realNumber(ws.ageTime.get(i, order.at(g))), Separator::none);
    }
    out.endLine();
  }
  emptyLine(out);
  common::printText(out, "Linearity tests", Separator::lineEnd);
  for (int i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& record = ws.selectionRecord(i);
    common::printTemplate(out, "Temperature ####_, F (nn_,nd) ###.### (##_,####)",
                          {realNumber(ws.temperatureC(i)), realNumber(record.selectionF),
                           int16Number(record.selectionDfNum), int16Number(record.selectionDfDen)},
                          Separator::none);
    if (record.extrapolation > 0) {
      common::printTemplate(out, "Extrapolation  #.####", {realNumber(record.extrapolation)},
                            Separator::lineEnd);
    } else {
      out.endLine();
    }
  }
}

void writeReport(TextChannel& out, const Workspace& ws, double reportedTI) {
  writeResultLines(out, ws, reportedTI);
  if (ws.testKind == TestKind::destructive) writeDestructiveSection(out, ws);
}

}  // namespace

void resultReport(Workspace& ws, platform::Console& console) {
  platform::OutputFile file(common::siblingName(ws.dataFileName, ".rep"));
  console.screen().clear();
  markQualifiedResult(ws);
  double reportedTI = adjustmentCase(ws) ? adjustedTI(ws) : ws.temperatureIndex;
  writeReport(console.screen(), ws, reportedTI);
  writeReport(file, ws, reportedTI);
  file.close();
}

}  // namespace tieval
