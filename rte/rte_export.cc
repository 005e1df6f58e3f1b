// The JSON export, written with nlohmann::json in the order a reader meets
// the calculation: inputs, correlation time, RTE and its limit.
#include "rte/rte_export.h"

#include <nlohmann/json.hpp>

#include "platform/files/files.h"

namespace rte {

namespace {

using Json = nlohmann::ordered_json;

Json rteDataJson(const RteData& d) {
  return Json{{"mean_inv_temp", d.meanInvTemp},
              {"inv_temp_variance", d.invTempVariance},
              {"mean_log_time", d.grandMeanLogTime},
              {"regression_variance", d.regressionVariance},
              {"count", d.totalKnown},
              {"slope", d.regressionSlope},
              {"intercept", d.regressionIntercept},
              {"longest_mean_time", d.longestMeanTime}};
}

Json materialJson(const std::string& file, const RteData& d, double halvingInterval,
                  double extrapolation, bool farExtrapolated) {
  return Json{{"file", file},
              {"rte_data", rteDataJson(d)},
              {"halving_interval", halvingInterval},
              {"extrapolation_factor", extrapolation},
              {"extrapolation_above_4", farExtrapolated}};
}

}  // namespace

std::string rteJson(const RteRun& run) {
  const RteResult& r = run.result;
  Json json = {
      {"program", "rte"},
      {"version", TIE_VERSION},
      {"ate", run.ate},
      {"reference", materialJson(run.referenceName, run.reference, r.referenceHalvingInterval,
                                 r.referenceExtrapolation, r.referenceFarExtrapolated)},
      {"candidate", materialJson(run.candidateName, run.candidate, r.candidateHalvingInterval,
                                 r.candidateExtrapolation, r.candidateFarExtrapolated)},
      {"correlation",
       {{"inv_temp", r.correlationInvTemp},
        {"log_time", r.correlationLogTime},
        {"time", r.correlationTime}}},
      {"rte",
       {{"inv_temp", r.candidateInvTemp},
        {"value", r.relativeEndurance},
        {"reference_variance", r.referenceVariance},
        {"candidate_variance", r.candidateVariance},
        {"degrees_of_freedom", r.degreesOfFreedom},
        {"student_t", r.studentT},
        {"lower_limit_inv_temp", r.lowerLimitInvTemp},
        {"lower_limit", r.lowerLimit}}},
  };
  return json.dump(2) + "\n";
}

void rteExport(const RteRun& run, const std::string& name, const std::string&) {
  const std::string text = rteJson(run);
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
