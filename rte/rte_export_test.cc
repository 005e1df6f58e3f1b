// The JSON export: every number reads back to the double computed, under the
// names of the schema, and the file beside the candidate.
#include "rte/rte_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rte/rte_fixtures.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

// Parses the text with an independent JSON library and compares the numbers exactly, without a
// tolerance.
TEST(RteExport, EveryNumberReadsBackToTheSameDouble) {
  const RteRun run = workedExample();
  const RteResult& r = run.result;
  const nlohmann::json json = nlohmann::json::parse(rteJson(run, "2026-12-24T10:30:00"));
  EXPECT_EQ("rte-calculation", json["schema"]);
  EXPECT_EQ(1, json["schemaVersion"]);
  EXPECT_EQ("rte", json["program"]["name"]);
  EXPECT_EQ(TIE_VERSION, json["program"]["version"]);
  EXPECT_EQ("2026-12-24T10:30:00", json["calculationDate"]);
  EXPECT_EQ(180.0, json["ate"].get<double>());
  // Most rows compare with the run itself, so they check key and place, not the calculation. The
  // literals 15, 20 and 31 are tied to the worked example and change with it.
  const struct {
    const char* pointer;
    double value;
  } cases[] = {
      {"/reference/rteData/meanInvTemp", run.reference.meanInvTemp},
      {"/reference/rteData/invTempVariance", run.reference.invTempVariance},
      {"/reference/rteData/meanLogTime", run.reference.grandMeanLogTime},
      {"/reference/rteData/regressionVariance", run.reference.regressionVariance},
      {"/reference/rteData/count", 15},
      {"/reference/rteData/slope", run.reference.regressionSlope},
      {"/reference/rteData/intercept", run.reference.regressionIntercept},
      {"/reference/rteData/longestMeanTime", run.reference.longestMeanTime},
      {"/candidate/rteData/count", 20},
      {"/candidate/rteData/slope", run.candidate.regressionSlope},
      {"/reference/halvingInterval", r.referenceHalvingInterval},
      {"/candidate/halvingInterval", r.candidateHalvingInterval},
      {"/reference/extrapolationFactor", r.referenceExtrapolation},
      {"/candidate/extrapolationFactor", r.candidateExtrapolation},
      {"/correlation/invTemp", r.correlationInvTemp},
      {"/correlation/logTime", r.correlationLogTime},
      {"/correlation/time", r.correlationTime},
      {"/rte/invTemp", r.candidateInvTemp},
      {"/rte/value", r.relativeEndurance},
      {"/rte/referenceVariance", r.referenceVariance},
      {"/rte/candidateVariance", r.candidateVariance},
      {"/rte/degreesOfFreedom", 31},
      {"/rte/studentT", r.studentT},
      {"/rte/lowerLimitInvTemp", r.lowerLimitInvTemp},
      {"/rte/lowerLimit", r.lowerLimit},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share one EXPECT_EQ.
    SCOPED_TRACE(c.pointer);
    // A pointer to a missing key throws and fails the test. Reading as double lets the
    // whole-number counts share the table with the rest.
    EXPECT_EQ(c.value, json.at(nlohmann::json::json_pointer(c.pointer)).get<double>());
  }
  // "file" keeps the name as the run holds it, while "fileName" drops everything up to the last
  // backslash.
  EXPECT_EQ("c:\\.\\REF.int", json["reference"]["file"]);
  EXPECT_EQ("c:\\.\\OVEN1.int", json["candidate"]["file"]);
  EXPECT_EQ("REF.int", json["reference"]["fileName"]);
  EXPECT_FALSE(json["reference"]["extrapolationAbove4"].get<bool>());
  EXPECT_FALSE(json["reference"].contains("description"));
}

TEST(RteExport, EachMaterialWithItsDescriptionAndDigest) {
  RteRun run = workedExample();
  // Only the candidate gets a description, so one document shows both cases: the key present and
  // the key absent.
  run.candidateDescription = common::TestDescription{.materialName = "Polyester film", .laboratory = "Lab 3"};
  // Two different digests, so that exchanged materials would be noticed. They are made up, which
  // works because the export copies a digest and does not compute it.
  run.referenceDigest = std::string(64, 'a');
  run.candidateDigest = std::string(64, 'b');
  const nlohmann::json json = nlohmann::json::parse(rteJson(run, ""));
  // Compared as parsed values, so key order and spacing do not count. Equality also shows that
  // description fields left unset add no keys.
  EXPECT_EQ(nlohmann::json::parse(R"({"material": {"name": "Polyester film"}, "laboratory": "Lab 3"})"),
            json["candidate"]["description"]);
  EXPECT_FALSE(json["reference"].contains("description"));
  EXPECT_EQ(std::string(64, 'a'), json["reference"]["sha256"]);
  EXPECT_EQ(std::string(64, 'b'), json["candidate"]["sha256"]);
}

TEST(RteExport, WrittenBesideTheCandidateWithCrLf) {
  const RteRun run = workedExample();
  testing_support::TempDirectory dir;
  rteExport(run, "c:\\.\\OVEN1-vs-REF-rte.json", "2026-12-24T10:30:00");
  std::string text = dir.read("OVEN1-vs-REF-rte.json");
  // Position 0 means the file starts with exactly this text, with nothing ahead of the brace.
  EXPECT_EQ(0u, text.find("{\r\n  \"schema\": \"rte-calculation\",\r\n"));
  // Turns each CR LF into LF: "{\r\n" becomes "{\n". Searching on from the same place is enough,
  // since the LF left there cannot match again.
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, "\n");
  }
  // Both calls need the same date, or the texts would differ in "calculationDate".
  EXPECT_EQ(rteJson(run, "2026-12-24T10:30:00"), text);
}

}  // namespace
}  // namespace rte
