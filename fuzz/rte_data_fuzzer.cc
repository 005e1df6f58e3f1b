// Arbitrary bytes as an RTE data file: refused with a message naming the file
// and a line, or read; a file that is read is compared with a reference at an
// ATE its own bytes choose, and the report, the JSON export and the graph are
// made. A failure of the calculation or the graph must carry a message;
// crashes, hangs, sanitizer reports and silent failures are bugs. A file that
// is read is written back as tieval writes it and read again to the same
// values, to the 15 digits of the plain form.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_text.h"
#include "rte/rte_export.h"
#include "rte/rte_figure.h"
#include "rte/rte_graph.h"
#include "rte/rte_report.h"

namespace {

// The values as tieval's RTE data file holds them.
std::string writtenBack(const rte::RteData& d) {
  platform::MemoryText out("\r\n");  // as in the file
  for (common::Number value :
       {common::realNumber(d.meanInvTemp), common::realNumber(d.invTempVariance),
        common::realNumber(d.grandMeanLogTime), common::realNumber(d.regressionVariance),
        common::int16Number(d.totalKnown), common::realNumber(d.regressionSlope),
        common::realNumber(d.regressionIntercept), common::realNumber(d.longestMeanTime)}) {
    common::printPlain(out, value, common::Separator::lineEnd);
  }
  return out.text();
}

// Below the normal doubles fewer than 15 digits are exact, and the largest
// doubles round up past the range: such values cannot come back.
bool roundTrips(const rte::RteData& d) {
  for (double v : {d.meanInvTemp, d.invTempVariance, d.grandMeanLogTime, d.regressionVariance,
                   d.regressionSlope, d.regressionIntercept, d.longestMeanTime}) {
    if (v != 0 && !(std::fabs(v) >= DBL_MIN && std::fabs(v) < 1e308)) return false;
  }
  return true;
}

void requireSame(double read, double again) {
  fuzzing::require(fuzzing::keptTo(read, 15) == again, "a value changed on its way back");
}

void compareWithReference(const rte::RteData& candidate, double ate) {
  rte::RteRun run;
  run.referenceName = "c:\\.\\REF.int";
  run.candidateName = "c:\\.\\X.int";
  run.ate = ate;
  // The reference example's line (REF.DAT).
  run.reference = rte::parseRteData(
      " 2.03000772900701D-03 \r\n 4.52606112385821D-09 \r\n 8.08062412759919 \r\n"
      " 1.95484022445084D-02 \r\n 15 \r\n 13814.7781609871 \r\n-19.9634823137218 \r\n"
      " 9995.83653455423 \r\n",
      run.referenceName);
  run.candidate = candidate;
  try {
    run.result = rte::rteCalculation(run.reference, run.candidate, run.ate);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    return;
  }
  platform::MemoryText report("\r\n");  // as in the file
  rte::writeRteReport(report, run);
  fuzzing::require(report.text().find("\r\nRTE ") != std::string::npos, "a report without its RTE");
  fuzzing::require(!rte::rteJson(run).empty(), "an empty export");
  // The print figure's layout (measured, not drawn), and the graph of whatever
  // lines were read: drawn, cut or refused, never a hang.
  if (platform::printFiguresBuilt()) {
    rte::drawRteFigure(*platform::measuringPage(), run, "2026-12-24T10:30:00", "rte");
  }
  fuzzing::scratchDirectory();
  platform::Screen screen(platform::Adapter::vga);
  try {
    rte::rteGraph(run, screen);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string name = "c:\\.\\X.int";
  rte::RteData d;
  try {
    d = rte::parseRteData(bytes, name);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    fuzzing::require(failure.message.rfind("Bad RTE data: " + name + " line ", 0) == 0,
                     "a refusal that names no line");
    return 0;
  }
  if (roundTrips(d)) {
    const rte::RteData again = rte::parseRteData(writtenBack(d), name);
    requireSame(d.meanInvTemp, again.meanInvTemp);
    requireSame(d.invTempVariance, again.invTempVariance);
    requireSame(d.grandMeanLogTime, again.grandMeanLogTime);
    requireSame(d.regressionVariance, again.regressionVariance);
    fuzzing::require(d.totalKnown == again.totalKnown, "the count changed on its way back");
    requireSame(d.regressionSlope, again.regressionSlope);
    requireSame(d.regressionIntercept, again.regressionIntercept);
    requireSame(d.longestMeanTime, again.longestMeanTime);
  }
  compareWithReference(d, size > 0 ? 100 + data[0] : 180);
  return 0;
}
