// The JSON export: every number reads back to the double computed, under the
// names of the schema, and the file beside the candidate.
#include "rte/rte_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rte/rte_fixtures.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

TEST(RteExport, EveryNumberReadsBackToTheSameDouble) {
  const RteRun run = workedExample();
  const RteResult& r = run.result;
  const nlohmann::json json = nlohmann::json::parse(rteJson(run));
  EXPECT_EQ("rte", json["program"]);
  EXPECT_EQ(180.0, json["ate"].get<double>());
  const struct {
    const char* pointer;
    double value;
  } cases[] = {
      {"/reference/rte_data/mean_inv_temp", run.reference.meanInvTemp},
      {"/reference/rte_data/inv_temp_variance", run.reference.invTempVariance},
      {"/reference/rte_data/mean_log_time", run.reference.grandMeanLogTime},
      {"/reference/rte_data/regression_variance", run.reference.regressionVariance},
      {"/reference/rte_data/count", 15},
      {"/reference/rte_data/slope", run.reference.regressionSlope},
      {"/reference/rte_data/intercept", run.reference.regressionIntercept},
      {"/reference/rte_data/longest_mean_time", run.reference.longestMeanTime},
      {"/candidate/rte_data/count", 20},
      {"/candidate/rte_data/slope", run.candidate.regressionSlope},
      {"/reference/halving_interval", r.referenceHalvingInterval},
      {"/candidate/halving_interval", r.candidateHalvingInterval},
      {"/reference/extrapolation_factor", r.referenceExtrapolation},
      {"/candidate/extrapolation_factor", r.candidateExtrapolation},
      {"/correlation/inv_temp", r.correlationInvTemp},
      {"/correlation/log_time", r.correlationLogTime},
      {"/correlation/time", r.correlationTime},
      {"/rte/inv_temp", r.candidateInvTemp},
      {"/rte/value", r.relativeEndurance},
      {"/rte/reference_variance", r.referenceVariance},
      {"/rte/candidate_variance", r.candidateVariance},
      {"/rte/degrees_of_freedom", 31},
      {"/rte/student_t", r.studentT},
      {"/rte/lower_limit_inv_temp", r.lowerLimitInvTemp},
      {"/rte/lower_limit", r.lowerLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointer);
    EXPECT_EQ(c.value, json.at(nlohmann::json::json_pointer(c.pointer)).get<double>());
  }
  EXPECT_EQ("c:\\.\\REF.int", json["reference"]["file"]);
  EXPECT_EQ("c:\\.\\OVEN1.int", json["candidate"]["file"]);
  EXPECT_FALSE(json["reference"]["extrapolation_above_4"].get<bool>());
}

TEST(RteExport, WrittenBesideTheCandidateWithCrLf) {
  const RteRun run = workedExample();
  testing_support::TempDirectory dir;
  rteExport(run, "c:\\.\\OVEN1-rte.json", "");
  std::string text = dir.read("OVEN1-rte.json");
  EXPECT_EQ(0u, text.find("{\r\n  \"program\": \"rte\",\r\n"));
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, "\n");
  }
  EXPECT_EQ(rteJson(run), text);
}

}  // namespace
}  // namespace rte
