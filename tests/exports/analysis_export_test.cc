// The data export: read back to the very doubles of the analysis, its flags
// and selections, and null for what JSON cannot hold.
#include "tieval/output/analysis_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/exports/exports_test_support.h"
#include "tests/failure_of.h"
#ifndef _WIN32
#include "tests/file_size_limit.h"
#endif
#include "tieval/output/flag_sentences.h"
#include "tieval/output/result_report.h"

namespace tieval {
namespace {

using nlohmann::json;

// Call it only after run(), whose request turns the exports on. A broken export makes json::parse
// throw, which fails the test with the parser's message.
json document(const testing_support::TempDirectory& dir, const std::string& name) {
  return json::parse(dir.read(name));
}

// Exact equality of doubles: the export must read back bit for bit.
void expectSame(double want, const json& got, const char* what) {
  // A failure inside this helper would be reported at the helper's own line; the trace adds which
  // value was compared.
  SCOPED_TRACE(what);
  // Checked first because get<double>() throws on null. ASSERT returns from this helper alone, so
  // the calling test goes on to its next value.
  ASSERT_TRUE(got.is_number()) << got;
  // EXPECT_EQ is meant here: EXPECT_DOUBLE_EQ would accept values up to 4 units in the last place
  // apart and hide lost digits.
  EXPECT_EQ(want, got.get<double>());
}

TEST_F(ExportsTest, TheDataExportReadsBackToTheDoublesOfTheAnalysis) {
  Workspace ws = run(referenceRun);
  json doc = document(dir_, "REF.json");
  EXPECT_EQ("non-destructive", doc["testKind"]);
  EXPECT_EQ("c:\\.\\REF.DAT", doc["dataFile"]["name"]);
  EXPECT_EQ("REF.DAT", doc["dataFile"]["fileName"]);
  EXPECT_EQ(TIE_VERSION, doc["program"]["version"]);
  const json& rte = doc["rteData"];
  expectSame(ws.meanInvTemp, rte["meanInvTemp"], "xbar");
  expectSame(ws.invTempVariance, rte["invTempVariance"], "variance of x");
  expectSame(ws.grandMeanLogTime, rte["grandMeanLogTime"], "ybar");
  expectSame(ws.regressionVariance, rte["regressionVariance"], "variance about the line");
  EXPECT_EQ(ws.totalKnown, rte["totalKnown"]);
  expectSame(ws.regressionSlope, rte["regressionSlope"], "b");
  expectSame(ws.regressionIntercept, rte["regressionIntercept"], "a");
  expectSame(ws.longestMeanTime, rte["longestMeanTime"], "longest mean time");
  expectSame(ws.temperatureIndex, doc["characteristics"]["TI"], "TI");
  expectSame(ws.halvingInterval, doc["characteristics"]["HIC"], "HIC");
  expectSame(ws.tiLowerLimit, doc["characteristics"]["TC"], "TC");
  expectSame(ws.chiSquared, doc["tests"]["chiSquared"]["value"], "chi-squared");
  expectSame(ws.linearityF, doc["tests"]["linearityF"]["value"], "F");
  expectSame(ws.linearityF95, doc["tests"]["linearityF"]["value95"], "F95");
  EXPECT_EQ(ws.linearityDfDen, doc["tests"]["linearityF"]["dfDen"]);
  // The size must be settled before indexing: operator[] on a non-const json array fills a missing
  // element with null instead of failing.
  ASSERT_EQ(3u, doc["temperatures"].size());
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // The workspace numbers temperatures and specimens from 1, JSON arrays from 0: temperature 3
    // is element 2.
    const json& t = doc["temperatures"][static_cast<std::size_t>(i - 1)];
    expectSame(ws.temperatureC(i), t["temperatureC"], "temperature");
    expectSame(ws.meanLogTime(i), t["meanLogTime"], "mean");
    expectSame(ws.varLogTime(i), t["varLogTime"], "variance");
    // Fatal because t is const, and reading past the end of a const json array is undefined.
    ASSERT_EQ(5u, t["logTimes"].size());
    for (int j = 1; j <= 5; ++j) {
      expectSame(ws.logTime.get(i, j), t["logTimes"][static_cast<std::size_t>(j - 1)], "ln time");
      expectSame(ws.ageTime.get(i, j), t["knownTimesHours"][static_cast<std::size_t>(j - 1)], "time");
    }
    // The script of this run types no coefficients, so the export holds null in their place.
    EXPECT_TRUE(t["coefficients"].is_null());
  }
  EXPECT_EQ(resultReportLines(ws), doc["report"].get<std::vector<std::string>>());
  EXPECT_EQ("The result is TI (HIC): 189.4 ( 11.0)", doc["result"]["line"]);
  EXPECT_FALSE(doc["result"]["qualified"].get<bool>());
}

TEST_F(ExportsTest, FlagsAreNamedAndFollowTheWorkspace) {
  Workspace ws = run(incompleteRun);
  // ordered_json keeps the keys in the order of the file. Plain json sorts them by name, and
  // counting the flags from 1 in the loop would no longer match their numbers.
  auto doc = nlohmann::ordered_json::parse(dir_.read("INCOMPL.json"));
  ASSERT_EQ(9u, doc["flags"].size());
  int number = 1;
  for (const auto& [name, f] : doc["flags"].items()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(number, f["number"]);
    EXPECT_EQ(ws.resultFlag(number) != flagFalse, f["value"].get<bool>());
    // resultFlag counts from 1 and flagMeanings from 0, so flag 9 is compared with entry 8.
    EXPECT_EQ(name, flagMeanings[number - 1].name);
    EXPECT_FALSE(f["meaning"].get<std::string>().empty());
    ++number;
  }
  EXPECT_TRUE(doc["flags"].contains("qualifiedResult"));
  // The incomplete group at 180 °C: the coefficients as typed.
  const json& t = doc["temperatures"][0];
  EXPECT_FALSE(t["complete"].get<bool>());
  // The script types 0.1, 0.05, 0.8 and 1.2 in this order, and the comparison with each literal is
  // exact.
  EXPECT_EQ(0.1, t["coefficients"]["alpha"]);
  EXPECT_EQ(0.05, t["coefficients"]["beta"]);
  EXPECT_EQ(0.8, t["coefficients"]["mu"]);
  EXPECT_EQ(1.2, t["coefficients"]["epsilon"]);
  EXPECT_TRUE(doc["temperatures"][1]["coefficients"].is_null());
}

TEST_F(ExportsTest, DestructiveSelectionsAreExported) {
  Workspace ws = run(destructiveRun);
  json doc = document(dir_, "DESTRUCT.json");
  EXPECT_EQ("destructive", doc["testKind"]);
  expectSame(ws.endPointValue, doc["endPointValue"], "end point");
  for (int i = 1; i <= ws.groupCount; ++i) {
    SCOPED_TRACE(i);
    const json& t = doc["temperatures"][static_cast<std::size_t>(i - 1)];
    const SelectionRecord& r = ws.selectionRecord(i);
    const json& s = t["selection"];
    EXPECT_EQ(r.firstGroup, s["firstGroup"]);
    EXPECT_EQ(r.groupsIncluded, s["groupsIncluded"]);
    expectSame(r.selectionF, s["F"], "F");
    expectSame(r.tableF995, s["tableF995"], "table F");
    expectSame(r.extrapolation, s["extrapolation"], "extrapolation");
    // Only the type is checked; the slope is not compared with a value of the workspace.
    EXPECT_TRUE(s["fitSlope"].is_number());
    ASSERT_EQ(6u, t["ageingTimeGroups"].size());
    int chosen = 0;
    // Starting from 0 also requires the first time to be positive, and the strict comparison
    // rejects two groups with equal times.
    double previous = 0;
    for (const json& g : t["ageingTimeGroups"]) {
      chosen += g["chosen"].get<bool>() ? 1 : 0;
      EXPECT_LT(previous, g["ageingTimeHours"].get<double>());  // numbered by ascending time
      previous = g["ageingTimeHours"].get<double>();
    }
    // Only the count is compared, not which groups carry the mark: with groupsIncluded 4, exactly
    // four must be marked as chosen.
    EXPECT_EQ(r.groupsIncluded, chosen);
    EXPECT_EQ(ws.knownCount(i), static_cast<int>(t["logTimes"].size()));
  }
}

TEST_F(ExportsTest, TheDescriptionBesideTheDataFileIsExported) {
  // Written before the run, because the run itself writes the export. The name is the data file's
  // stem with .description.json.
  dir_.write("DESTRUCT.description.json",
             "{\"material\": {\"name\": \"Polyester film\"},\r\n"
             " \"property\": {\"name\": \"Tensile strength\", \"unit\": \"MPa\"},\r\n"
             " \"operator\": \"A. M\u00fcller\"}\r\n");
  run(destructiveRun);
  json doc = document(dir_, "DESTRUCT.json");
  // Parsed values are compared, so line ends, spacing and the order of keys do not matter.
  EXPECT_EQ(json::parse(R"({"material": {"name": "Polyester film"},
                            "property": {"name": "Tensile strength", "unit": "MPa"},
                            "operator": "A. Müller"})"),
            doc["description"]);
  // After the data file it describes.
  const std::string text = dir_.read("DESTRUCT.json");
  // The order is looked up in the raw text because parsing into json sorts the keys. If the
  // description were absent, find would give npos, the largest position, and the second comparison
  // would fail.
  EXPECT_LT(text.find("\"dataFile\""), text.find("\"description\""));
  EXPECT_LT(text.find("\"description\""), text.find("\"testKind\""));
}

#ifndef _WIN32
// The disk fills while the export is written piece by piece: the failure is
// the file's, and the name keeps the export of the run before.
TEST_F(ExportsTest, AFullDiskWhileTheExportIsWrittenLeavesTheOldOne) {
  const Workspace ws = run(destructiveRun);
  const std::string old = dir_.read("DESTRUCT.json");
  // Built by hand so that the last check can form the expected text from the same workspace and
  // info.
  const ExportInfo info{"tieval 1.0.0", "DESTRUCT.DAT", "2027-01-02", "2027-01-02T00:00:00"};
  {
    // Half the old size lets the writing begin but not finish. The limit belongs to this block, so
    // the second attempt below runs without it.
    testing_support::FileSizeLimit limit(old.size() / 2);
    platform::OutputFile file("c:\\.\\DESTRUCT.json");
    EXPECT_EQ("Disk full", testing_support::failureOf([&] { putAnalysisExport(ws, info, file); }));
  }
  EXPECT_EQ(old, dir_.read("DESTRUCT.json"));
  platform::OutputFile file("c:\\.\\DESTRUCT.json");
  putAnalysisExport(ws, info, file);
  // The file is closed before it is read back. The failed attempt above never reached a close().
  file.close();
  // The piecewise writer and the function that returns a string must produce the same text.
  EXPECT_EQ(analysisExport(ws, info), dir_.read("DESTRUCT.json"));
}
#endif

TEST_F(ExportsTest, WithoutADescriptionTheExportHasNone) {
  // Each test gets a fresh fixture and so its own scratch directory; the description written by
  // another test cannot be found here.
  run(destructiveRun);
  EXPECT_FALSE(document(dir_, "DESTRUCT.json").contains("description"));
}

TEST(AnalysisExport, NumbersJsonCannotHoldAreNull) {
  // No analysis is run: apart from the fields set below, the workspace keeps its initial values.
  Workspace ws;
  ws.dataFileName = "c:\\.\\X.DAT";
  ws.testKind = TestKind::nonDestructive;
  ws.linearityF95 = NAN;
  ws.meanEpsilon = INFINITY;
  // Tiny but finite, so it must come back as this very number, neither null nor rounded to 0.
  ws.halvingInterval = 1e-300;
  std::string text;
  try {
    text = analysisExport(ws, {"tieval 1.0.0", "X.DAT", "2026-12-24", "2026-12-24T00:00:00"});
  } catch (const platform::Failure& f) {
    // Shows the failure's own message and leaves the test, so that the empty text is not parsed.
    FAIL() << f.message;
  }
  json doc = json::parse(text);
  EXPECT_TRUE(doc["tests"]["linearityF"]["value95"].is_null());
  EXPECT_TRUE(doc["regression"]["meanEpsilon"].is_null());
  EXPECT_TRUE(doc["tests"]["chiSquared"]["value95"].is_null());  // no such value is used
  EXPECT_EQ(1e-300, doc["characteristics"]["HIC"].get<double>());
  // Comes from the last field of the info, with the time of day, not from the plain date before
  // it.
  EXPECT_EQ("2026-12-24T00:00:00", doc["analysisDate"]);
}

}  // namespace
}  // namespace tieval
