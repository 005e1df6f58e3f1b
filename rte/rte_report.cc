// The report lines, written once to the screen and once to the report file.
#include "rte/rte_report.h"

#include "common/number_text.h"
#include "platform/files/files.h"
#include "rte/rte_outputs.h"

namespace rte {

namespace {

using common::Number;
using common::realNumber;
using common::Separator;
using platform::TextChannel;

// More places than this no template field holds: beyond, it shows the
// exponent whatever its width.
constexpr int widestField = 65;

// `value` in a field of `places` digits in front of the point and `decimals`
// behind it, as many more in front as the value needs: the layout of the
// worked example where the value fits, never an overflow mark.
// 37146.39 in 7.2 -> "  37146.39"; 19713244174418.25 in 7.2 ->
// "19713244174418.25"; 61208 in 4 -> "61208". A value of more digits than any
// field holds is shown in its plain form: 1.97e73 -> "1.97D+73".
std::string fitted(Number value, int places, int decimals) {
  const std::string behind = decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '#') : "";
  for (; places <= widestField; ++places) {
    const std::string text =
        common::templateText(std::string(static_cast<std::size_t>(places), '#') + behind, {&value, 1});
    if (text.front() != '%') return text;
  }
  const std::string plain = common::plainForm(value);
  return plain.substr(plain.front() == ' ' ? 1 : 0, plain.size() - (plain.front() == ' ' ? 2 : 1));
}

std::string fitted(double value, int places, int decimals) {
  return fitted(realNumber(value), places, decimals);
}

void writeLine(TextChannel& out, const std::string& line) {
  common::printText(out, line, Separator::lineEnd);
}

void writeInputLines(TextChannel& out, const RteRun& run) {
  writeLine(out, "Reference material: " + run.referenceName);
  writeLine(out, "Candidate material: " + run.candidateName);
  writeLine(out, "ATE of the reference material " + fitted(run.ate, 3, 1));
  out.endLine();
}

void writeResultLines(TextChannel& out, const RteResult& r) {
  writeLine(out, "Correlation time (h) " + fitted(r.correlationTime, 7, 2));
  writeLine(out, "RTE " + fitted(r.relativeEndurance, 3, 3));
  writeLine(out, "Lower 95% confidence limit of RTE " + fitted(r.lowerLimit, 3, 3));
  writeLine(out, "Student's t (DF) " + fitted(r.studentT, 3, 6) + " (" +
                     fitted(r.degreesOfFreedom, 4, 0) + ")");
  writeLine(out, "HIC at the correlation time: reference " + fitted(r.referenceHalvingInterval, 3, 3) +
                     ", candidate " + fitted(r.candidateHalvingInterval, 3, 3));
  writeLine(out, "Extrapolation factors: reference " + fitted(r.referenceExtrapolation, 2, 3) +
                     ", candidate " + fitted(r.candidateExtrapolation, 2, 3));
}

// The two flags are independent: both lines can appear, the reference's first, or none at all.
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
  // Closed before returning, so rteReport has the file finished when it goes on to clear the
  // screen.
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
