// The report lines, written once to the screen and once to the report file.
#include "rte/rte_report.h"

#include "common/number_text.h"
#include "platform/files/files.h"
#include "rte/rte_outputs.h"

namespace rte {

namespace {

using common::int16Number;
using common::realNumber;
using common::Separator;
using platform::TextChannel;

void writeInputLines(TextChannel& out, const RteRun& run) {
  common::printText(out, "Reference material: " + run.referenceName, Separator::lineEnd);
  common::printText(out, "Candidate material: " + run.candidateName, Separator::lineEnd);
  common::printTemplate(out, "ATE of the reference material ###.#", {realNumber(run.ate)},
                        Separator::lineEnd);
  out.endLine();
}

void writeResultLines(TextChannel& out, const RteResult& r) {
  common::printTemplate(out, "Correlation time (h) #######.##", {realNumber(r.correlationTime)},
                        Separator::lineEnd);
  common::printTemplate(out, "RTE ###.###", {realNumber(r.relativeEndurance)}, Separator::lineEnd);
  common::printTemplate(out, "Lower 95% confidence limit of RTE ###.###", {realNumber(r.lowerLimit)},
                        Separator::lineEnd);
  common::printTemplate(out, "Student's t (DF) ###.###### (####)",
                        {realNumber(r.studentT), int16Number(static_cast<std::int16_t>(r.degreesOfFreedom))},
                        Separator::lineEnd);
  common::printTemplate(out, "HIC at the correlation time: reference ###.###_, candidate ###.###",
                        {realNumber(r.referenceHalvingInterval), realNumber(r.candidateHalvingInterval)},
                        Separator::lineEnd);
  common::printTemplate(out, "Extrapolation factors: reference ##.###_, candidate ##.###",
                        {realNumber(r.referenceExtrapolation), realNumber(r.candidateExtrapolation)},
                        Separator::lineEnd);
}

void writeWarnings(TextChannel& out, const RteResult& r) {
  if (r.referenceFarExtrapolated) {
    common::printText(out, "The reference line is extrapolated more than 4 times its longest mean time",
                      Separator::lineEnd);
  }
  if (r.candidateFarExtrapolated) {
    common::printText(out, "The candidate line is extrapolated more than 4 times its longest mean time",
                      Separator::lineEnd);
  }
}

}  // namespace

void writeRteReport(TextChannel& out, const RteRun& run) {
  writeInputLines(out, run);
  writeResultLines(out, run.result);
  writeWarnings(out, run.result);
  out.endLine();
}

void writeReportFile(const RteRun& run) {
  platform::OutputFile file(reportFileName(run));
  writeRteReport(file, run);
  file.close();
}

// The file first, as the analysis does it: a report that cannot be written
// leaves the screen as it was, under the failure's message.
void rteReport(const RteRun& run, platform::Console& console) {
  writeReportFile(run);
  console.screen().clear();
  writeRteReport(console.screen(), run);
}

}  // namespace rte
