// The JSON export, written as it is made (common/json_writer.h) in the order
// a reader meets the calculation: inputs, correlation time, RTE and its limit.
#include "rte/rte_export.h"

#include <optional>

#include "common/json_writer.h"
#include "common/sibling_name.h"
#include "common/test_description.h"
#include "platform/files/files.h"

namespace rte {

namespace {

using common::JsonWriter;

// Raised when a key changes its meaning or goes; new keys keep it.
constexpr int schemaVersion = 1;

// Writes one object as a value, so the caller must have written its key just before. Two keys
// differ from their fields: grandMeanLogTime goes out as "meanLogTime" and totalKnown as "count".
// A field may be renamed freely, a key may not.
void rteData(JsonWriter& w, const RteData& d) {
  w.beginObject();
  w.member("meanInvTemp", d.meanInvTemp);
  w.member("invTempVariance", d.invTempVariance);
  w.member("meanLogTime", d.grandMeanLogTime);
  w.member("regressionVariance", d.regressionVariance);
  w.member("count", d.totalKnown);
  w.member("slope", d.regressionSlope);
  w.member("intercept", d.regressionIntercept);
  w.member("longestMeanTime", d.longestMeanTime);
  w.end();
}

// Holds references into the run, so it must not outlive it; document() builds one only for the
// length of a call. It is filled by position, and the two doubles would trade places without a
// compiler error.
struct MaterialResult {
  const std::string& file;
  const std::string& digest;
  const std::optional<common::TestDescription>& description;
  const RteData& data;
  double halvingInterval;
  double extrapolation;
  bool farExtrapolated;
};

void material(JsonWriter& w, const MaterialResult& m) {
  w.beginObject();
  w.member("file", m.file);
  w.member("fileName", common::plainFileName(m.file));
  w.member("sha256", m.digest);
  // Without a description the key is left out altogether, not written as null.
  if (m.description) w.member("description", common::descriptionObject(*m.description));
  w.key("rteData");
  rteData(w, m.data);
  w.member("halvingInterval", m.halvingInterval);
  w.member("extrapolationFactor", m.extrapolation);
  // The flag is copied from the result, not worked out here from the factor above.
  w.member("extrapolationAbove4", m.farExtrapolated);
  w.end();
}

// File names and descriptions need not be UTF-8 where a name comes from an
// old system: such bytes are replaced rather than refused.
void document(JsonWriter& w, const RteRun& run, const std::string& dateTime) {
  const RteResult& r = run.result;
  w.beginObject();
  w.member("schema", "rte-calculation");
  w.member("schemaVersion", schemaVersion);
  w.key("program");
  w.beginObject();
  w.member("name", "rte");
  w.member("version", TIE_VERSION);
  w.end();
  w.member("calculationDate", dateTime);
  w.member("ate", run.ate);
  w.key("reference");
  material(w, {run.referenceName, run.referenceDigest, run.referenceDescription, run.reference,
               r.referenceHalvingInterval, r.referenceExtrapolation, r.referenceFarExtrapolated});
  w.key("candidate");
  material(w, {run.candidateName, run.candidateDigest, run.candidateDescription, run.candidate,
               r.candidateHalvingInterval, r.candidateExtrapolation, r.candidateFarExtrapolated});
  w.key("correlation");
  w.beginObject();
  // 1/K at the ATE, then the natural logarithm of the time: 37146 h gives about 10.52.
  w.member("invTemp", r.correlationInvTemp);
  w.member("logTime", r.correlationLogTime);
  w.member("time", r.correlationTime);
  w.end();
  w.key("rte");
  w.beginObject();
  // The same temperature twice, as 1/K and in °C: 164.757 °C is 1/437.907, about 0.0022836. The
  // lower limit is the colder one, so its 1/K is the larger.
  w.member("invTemp", r.candidateInvTemp);
  w.member("value", r.relativeEndurance);
  w.member("referenceVariance", r.referenceVariance);
  w.member("candidateVariance", r.candidateVariance);
  w.member("degreesOfFreedom", r.degreesOfFreedom);
  w.member("studentT", r.studentT);
  w.member("lowerLimitInvTemp", r.lowerLimitInvTemp);
  w.member("lowerLimit", r.lowerLimit);
  w.end();
  // Closes the outermost object; the end before it closed "rte". Each beginObject needs its own
  // end before finish.
  w.end();
  w.finish();
}

}  // namespace

std::string rteJson(const RteRun& run, const std::string& dateTime) {
  std::string text;
  // The writer appends to `text` by reference, piece by piece, so the string is whole only once
  // document() has returned.
  JsonWriter w([&](std::string_view chunk) { text += chunk; });
  document(w, run, dateTime);
  return text;
}

void rteExport(const RteRun& run, const std::string& name, const std::string& dateTime) {
  platform::OutputFile file(name);
  // The same document as rteJson's, differing only in line ends; the pieces go straight to the
  // file.
  JsonWriter w([&](std::string_view chunk) { file.put(chunk); }, "\r\n");
  document(w, run, dateTime);
  // Only after document() has finished the writer, whose pieces still go to this file.
  file.close();
}

}  // namespace rte
