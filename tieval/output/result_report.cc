// The lines of the result report, written once to the screen and once to the
// report file.
#include "tieval/output/result_report.h"

#include "common/arithmetic.h"
#include "common/number_text.h"
#include "platform/files/files.h"
#include "platform/memory_text.h"
#include "tieval/output/output_names.h"

namespace tieval {

namespace {

using common::int16Number;
using common::realNumber;
using common::Separator;
using platform::TextChannel;

using F = ResultFlag;

void emptyLine(TextChannel& out) { out.endLine(); }

// Formats figures the workspace already holds and computes none, so ws.outcome has to be decided
// before the call. The headline and the adjustment line follow the outcome; the warnings further
// down follow the flags.
void writeResultLines(TextChannel& out, const Workspace& ws) {
  const ResultOutcome& outcome = ws.outcome;
  // Both forms take the same two numbers in the same order, so one call serves either. The
  // underscore ends a number field so that the comma after it prints as text: 189.3937 comes out
  // as "189.4,".
  const char* result = outcome.qualified ? "The result is TIg = ###.#_, HICg = ###.#"
                                         : "The result is TI (HIC): ###.# (###.#)";
  common::printTemplate(out, result, {realNumber(outcome.statedTI), realNumber(ws.halvingInterval)},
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
  // Gives the index as calculated beside the one stated in the first line, for instance 189.4 and
  // 193.7.
  if (outcome.tiAdjusted) {
    common::printTemplate(out, "High dispersion: TI adjusted from ###.# to ###.#",
                          {realNumber(ws.temperatureIndex), realNumber(outcome.statedTI)},
                          Separator::lineEnd);
  }
  if (isRaised(ws, F::excessiveDispersion)) {
    common::printText(out, "Excessive data dispersion", Separator::lineEnd);
  }
  if (isRaised(ws, F::departsFromLinearity)) {
    common::printText(out, "Significant departure from linearity", Separator::lineEnd);
  }
  // An extrapolated result with either dispersion flag gets this empty line besides the closing
  // one, so its report ends in two.
  if (isRaised(ws, F::extrapolated) &&
      (isRaised(ws, F::highDispersion) || isRaised(ws, F::excessiveDispersion))) {
    emptyLine(out);
  }
  emptyLine(out);
}

// The ageing times chosen at each temperature, ascending, and each
// temperature's linearity test.
void writeDestructiveSection(TextChannel& out, const Workspace& ws) {
  common::printText(out, "Selected ageing times", Separator::lineEnd);
  for (int i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& record = ws.selectionRecord(i);
    // Maps rank by ageing time to the time's index in the data, both counted from 1; element 0 is
    // a filler.
    const std::vector<int>& order = ws.selectionOrder(i);
    common::printText(out, "Temperature ", Separator::none);
    common::printPlain(out, realNumber(ws.temperatureC(i)), Separator::nextZone);
    // The last rank is included: first group 2 with 3 groups runs over ranks 2, 3 and 4.
    int last = record.firstGroup + record.groupsIncluded - 1;
    for (int g = record.firstGroup; g <= last; ++g) {
      // The numbers bring their own spaces, so no separator is needed. A rank outside the order
      // makes at() throw instead of printing a wrong time.
      common::printPlain(out, realNumber(ws.ageTime.get(i, order.at(g))), Separator::none);
    }
    out.endLine();
  }
  emptyLine(out);
  common::printText(out, "Linearity tests", Separator::lineEnd);
  for (int i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& record = ws.selectionRecord(i);
    // The line stays open here, because the extrapolation, if there is one, follows directly after
    // the bracket; both branches below end it.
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

// The screen, the report file and resultReportLines all get their text through here, so a line
// added or changed appears alike in each.
void writeReport(TextChannel& out, const Workspace& ws) {
  writeResultLines(out, ws);
  if (ws.testKind == TestKind::destructive) writeDestructiveSection(out, ws);
}

}  // namespace

std::vector<std::string> resultReportLines(const Workspace& ws) {
  platform::MemoryText report;
  writeReport(report, ws);
  return report.lines();
}

void resultReport(const Workspace& ws, platform::Console& console) {
  // The file is set up before the screen is cleared, so a failure raised here leaves the earlier
  // screen standing.
  platform::OutputFile file(reportFileName(ws.dataFileName));
  console.screen().clear();
  writeReport(console.screen(), ws);
  writeReport(file, ws);
  file.close();
}

}  // namespace tieval
