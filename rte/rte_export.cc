// The JSON export, written with nlohmann::json in the order a reader meets
// the calculation: inputs, correlation time, RTE and its limit.
#include "rte/rte_export.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "common/sibling_name.h"
#include "common/test_description.h"
#include "platform/files/files.h"

namespace rte {

namespace {

using Json = nlohmann::ordered_json;

// Raised when a key changes its meaning or goes; new keys keep it.
constexpr int schemaVersion = 1;

Json rteDataJson(const RteData& d) {
  return Json{{"meanInvTemp", d.meanInvTemp},
              {"invTempVariance", d.invTempVariance},
              {"meanLogTime", d.grandMeanLogTime},
              {"regressionVariance", d.regressionVariance},
              {"count", d.totalKnown},
              {"slope", d.regressionSlope},
              {"intercept", d.regressionIntercept},
              {"longestMeanTime", d.longestMeanTime}};
}

struct MaterialResult {
  const std::string& file;
  const std::string& digest;
  const std::optional<common::TestDescription>& description;
  const RteData& data;
  double halvingInterval;
  double extrapolation;
  bool farExtrapolated;
};

Json materialJson(const MaterialResult& m) {
  Json json{{"file", m.file}, {"fileName", common::plainFileName(m.file)}, {"sha256", m.digest}};
  if (m.description) json["description"] = common::descriptionObject(*m.description);
  json["rteData"] = rteDataJson(m.data);
  json["halvingInterval"] = m.halvingInterval;
  json["extrapolationFactor"] = m.extrapolation;
  json["extrapolationAbove4"] = m.farExtrapolated;
  return json;
}

}  // namespace

std::string rteJson(const RteRun& run, const std::string& dateTime) {
  const RteResult& r = run.result;
  Json json;
  json["schema"] = "rte-calculation";
  json["schemaVersion"] = schemaVersion;
  json["program"] = Json{{"name", "rte"}, {"version", TIE_VERSION}};
  json["calculationDate"] = dateTime;
  json["ate"] = run.ate;
  json["reference"] = materialJson({run.referenceName, run.referenceDigest, run.referenceDescription,
                                    run.reference, r.referenceHalvingInterval, r.referenceExtrapolation,
                                    r.referenceFarExtrapolated});
  json["candidate"] = materialJson({run.candidateName, run.candidateDigest, run.candidateDescription,
                                    run.candidate, r.candidateHalvingInterval, r.candidateExtrapolation,
                                    r.candidateFarExtrapolated});
  json["correlation"] = Json{{"invTemp", r.correlationInvTemp},
                             {"logTime", r.correlationLogTime},
                             {"time", r.correlationTime}};
  json["rte"] = Json{{"invTemp", r.candidateInvTemp},
                     {"value", r.relativeEndurance},
                     {"referenceVariance", r.referenceVariance},
                     {"candidateVariance", r.candidateVariance},
                     {"degreesOfFreedom", r.degreesOfFreedom},
                     {"studentT", r.studentT},
                     {"lowerLimitInvTemp", r.lowerLimitInvTemp},
                     {"lowerLimit", r.lowerLimit}};
  // File names and descriptions need not be UTF-8 where a name comes from an
  // old system: such bytes are replaced rather than refused.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void rteExport(const RteRun& run, const std::string& name, const std::string& dateTime) {
  const std::string text = rteJson(run, dateTime);
  platform::OutputFile file(name);
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    file.put(std::string_view(text).substr(start, end - start));
    file.endLine();
    start = end + 1;
  }
  file.close();
}

}  // namespace rte
