// The data export, built with nlohmann::json. Keys keep the order written
// here (ordered_json), so that the file reads like the analysis.
#include "tieval/output/analysis_export.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/failure.h"
#include "tieval/output/flag_sentences.h"
#include "tieval/output/result_report.h"
#include "tieval/output/selected_groups.h"

namespace tieval {

namespace {

using Json = nlohmann::ordered_json;

constexpr int schemaVersion = 1;

// A double as a JSON number; NaN and infinities, which JSON cannot hold, as null.
Json number(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

bool isDestructive(const Workspace& ws) { return ws.testKind == TestKind::destructive; }

// The numbers value(1) .. value(n) as one array, made in place: a large
// analysis has thousands of times per temperature.
template <class Value>
Json numbers(long n, Value value) {
  Json list = Json::array();
  auto& items = list.get_ref<Json::array_t&>();
  items.reserve(static_cast<std::size_t>(std::max(n, 0L)));
  for (long j = 1; j <= n; ++j) items.push_back(number(value(j)));
  return list;
}

Json coefficients(const std::optional<TableCoefficients>& c) {
  if (!c) return nullptr;
  return Json{{"alpha", number(c->alpha)},
              {"beta", number(c->beta)},
              {"mu", number(c->mu)},
              {"epsilon", number(c->epsilon)}};
}

// The ageing-time groups in the selection's numbering, and the choice.
void destructiveTemperature(const Workspace& ws, int i, Json& t) {
  const SelectedGroups s = selectedGroups(ws, i);
  const SelectionRecord& r = ws.selectionRecord(i);
  Json groups = Json::array();
  for (long g = 1; g <= s.groups.count; ++g) {
    Json values = numbers(s.groups.groupSize(g), [&](long k) { return s.groups.groupProperty.get(g, k); });
    const int p = ws.selectionOrder(i).at(static_cast<std::size_t>(g));
    groups.push_back(Json{{"group", g},
                          {"filePosition", p},
                          {"ageingTimeHours", number(ws.ageTime.get(i, p))},
                          {"logAgeingTime", number(s.groups.groupLogTime(g))},
                          {"specimens", s.groups.groupSize(g)},
                          {"propertyValues", std::move(values)},
                          {"mean", number(s.groups.groupMean(g))},
                          {"variance", number(s.groups.groupVariance(g))},
                          {"chosen", g >= r.firstGroup && g < r.firstGroup + r.groupsIncluded}});
  }
  t["ageingTimeGroups"] = std::move(groups);
  Json selection{{"firstGroup", r.firstGroup},
                 {"groupsIncluded", r.groupsIncluded},
                 {"F", number(r.selectionF)},
                 {"dfNum", r.selectionDfNum},
                 {"dfDen", r.selectionDfDen},
                 {"F95", number(r.selectionF95)},
                 {"tableF995", number(r.tableF995)},
                 {"extrapolation", number(r.extrapolation)},
                 {"extrapolated", r.extrapolation > 0}};
  if (s.fit) {
    selection["fitIntercept"] = number(s.fit->fitIntercept);
    selection["fitSlope"] = number(s.fit->fitSlope);
  } else {
    selection["fitIntercept"] = nullptr;
    selection["fitSlope"] = nullptr;
  }
  t["selection"] = std::move(selection);
}

Json temperatures(const Workspace& ws) {
  Json list = Json::array();
  for (int i = 1; i <= ws.groupCount; ++i) {
    Json t{{"index", i},
           {"temperatureC", number(ws.temperatureC(i))},
           {"invTemp", number(ws.invTemp(i))},
           {"specimens", ws.specimenCount(i)},
           {"knownTimes", ws.knownCount(i)}};
    if (!isDestructive(ws)) {
      t["knownTimesHours"] = numbers(ws.knownCount(i), [&](long j) { return ws.ageTime.get(i, j); });
    }
    t["logTimes"] = numbers(ws.knownCount(i), [&](long j) { return ws.logTime.get(i, j); });
    t["meanLogTime"] = number(ws.meanLogTime(i));
    t["varLogTime"] = number(ws.varLogTime(i));
    t["complete"] = ws.knownCount(i) == ws.specimenCount(i);
    t["coefficients"] = coefficients(ws.typedCoefficients.upper() >= i ? ws.typedCoefficients(i)
                                                                       : std::nullopt);
    if (isDestructive(ws)) destructiveTemperature(ws, i, t);
    list.push_back(std::move(t));
  }
  return list;
}

Json regression(const Workspace& ws) {
  return Json{{"a", number(ws.regressionIntercept)},
              {"b", number(ws.regressionSlope)},
              {"xbar", number(ws.meanInvTemp)},
              {"ybar", number(ws.grandMeanLogTime)},
              {"invTempVariance", number(ws.invTempVariance)},
              {"regressionVariance", number(ws.regressionVariance)},
              {"N", ws.totalKnown},
              {"totalSpecimens", ws.totalSpecimens},
              {"meanEpsilon", number(ws.meanEpsilon)}};
}

Json tests(const Workspace& ws) {
  return Json{{"chiSquared", {{"value", number(ws.chiSquared)}, {"df", ws.chiSquaredDf}, {"value95", nullptr}}},
              {"linearityF",
               {{"value", number(ws.linearityF)},
                {"dfNum", ws.linearityDfNum},
                {"dfDen", ws.linearityDfDen},
                {"value95", number(ws.linearityF95)}}}};
}

Json characteristics(const Workspace& ws) {
  return Json{{"TI", number(ws.temperatureIndex)},
              {"HIC", number(ws.halvingInterval)},
              {"TC", number(ws.tiLowerLimit)},
              {"lowestTemperatureC", number(ws.lowestTemperature)},
              {"longestMeanTimeHours", number(ws.longestMeanTime)}};
}

Json result(const Workspace& ws, const std::vector<std::string>& lines) {
  const ResultOutcome& r = ws.outcome;
  return Json{{"qualified", r.qualified},
              {"adjusted", r.tiAdjusted},
              {"TI", number(r.statedTI)},
              {"HIC", number(ws.halvingInterval)},
              {"line", lines.empty() ? std::string() : lines.front()}};
}

Json flags(const Workspace& ws) {
  Json all = Json::object();
  for (const FlagMeaning& f : flagMeanings) {
    all[std::string(f.name)] = Json{{"number", static_cast<int>(f.flag)},
                                    {"value", isRaised(ws, f.flag)},
                                    {"meaning", std::string(f.sentence)}};
  }
  return all;
}

// The eight values of the RTE data file, in its order.
Json rteData(const Workspace& ws) {
  return Json{{"meanInvTemp", number(ws.meanInvTemp)},
              {"invTempVariance", number(ws.invTempVariance)},
              {"grandMeanLogTime", number(ws.grandMeanLogTime)},
              {"regressionVariance", number(ws.regressionVariance)},
              {"totalKnown", ws.totalKnown},
              {"regressionSlope", number(ws.regressionSlope)},
              {"regressionIntercept", number(ws.regressionIntercept)},
              {"longestMeanTime", number(ws.longestMeanTime)}};
}

// The censored maximum-likelihood fit beside the standard's result; a
// number the fit did not give is null, and `reason` says why.
Json likelihoodTemperatures(const Workspace& ws) {
  const LikelihoodFit& f = ws.likelihoodFit;
  Json list = Json::array();
  for (std::size_t n = 0; n < f.groups.size(); ++n) {
    const CensoredGroupFit& g = f.groups[n];
    const long i = static_cast<long>(n) + 1;
    Json t{{"index", i}, {"temperatureC", number(ws.temperatureC(i))}, {"censored", g.censored}};
    t["censoredAtHours"] = g.censored > 0 && g.censoredAtHours > 0 ? number(g.censoredAtHours) : Json(nullptr);
    t["censoredAtGiven"] = g.censoredAtGiven;
    t["mean"] = g.fitted ? number(g.mean) : Json(nullptr);
    t["sd"] = g.fitted ? number(g.sd) : Json(nullptr);
    t["reason"] = g.fitted ? Json(nullptr) : Json(g.reason);
    list.push_back(std::move(t));
  }
  return list;
}

Json maximumLikelihood(const Workspace& ws) {
  const LikelihoodFit& f = ws.likelihoodFit;
  if (!f.computed) return nullptr;
  auto fitted = [&](double v) { return f.fitted ? number(v) : Json(nullptr); };
  auto limit = [&](double v) { return f.fitted && f.profileLimitFound ? number(v) : Json(nullptr); };
  Json fit{{"fitted", f.fitted},
           {"reason", f.fitted ? Json(nullptr) : Json(f.reason)},
           {"knownTimes", f.knownTimes},
           {"censored", f.censored},
           {"a", fitted(f.a)},
           {"b", fitted(f.b)},
           {"sigma", fitted(f.sigma)},
           {"aStandardError", fitted(f.aError)},
           {"bStandardError", fitted(f.bError)},
           {"sigmaStandardError", fitted(f.sigmaError)},
           {"logSigmaStandardError", fitted(f.logSigmaError)},
           {"logLikelihood", fitted(f.logLikelihood)},
           {"iterations", f.fitted ? Json(f.iterations) : Json(nullptr)},
           {"TI", fitted(f.temperatureIndex)},
           {"HIC", fitted(f.halvingInterval)},
           {"TIStandardError", fitted(f.tiError)},
           {"TCProfile", limit(f.profileLimit)},
           {"TCProfileReason", f.fitted && !f.profileLimitFound ? Json(f.profileReason) : Json(nullptr)},
           {"TCWald", fitted(f.waldLimit)},
           {"TIDifference", f.fitted ? number(f.temperatureIndex - ws.outcome.statedTI) : Json(nullptr)}};
  fit["temperatures"] = likelihoodTemperatures(ws);
  return fit;
}

}  // namespace

std::string analysisExport(const Workspace& ws, const ExportInfo& info) {
  std::vector<std::string> lines;
  try {
    lines = resultReportLines(ws);
  } catch (const platform::Failure&) {
    // Values the report cannot show; it failed first in a run.
  }
  Json doc;
  doc["schema"] = "tieval-analysis";
  doc["schemaVersion"] = schemaVersion;
  doc["program"] = Json{{"name", "tieval"}, {"version", TIE_VERSION}};
  doc["analysisDate"] = info.dateTime;
  doc["dataFile"] = Json{{"name", ws.dataFileName}, {"fileName", info.fileName}};
  if (info.description) doc["description"] = common::descriptionObject(*info.description);
  doc["testKind"] = isDestructive(ws) ? "destructive" : "non-destructive";
  doc["temperatureCount"] = ws.groupCount;
  if (isDestructive(ws)) doc["endPointValue"] = number(ws.endPointValue);
  doc["temperatures"] = temperatures(ws);
  doc["regression"] = regression(ws);
  doc["tests"] = tests(ws);
  doc["characteristics"] = characteristics(ws);
  doc["result"] = result(ws, lines);
  doc["flags"] = flags(ws);
  doc["rteData"] = rteData(ws);
  doc["report"] = lines;
  doc["maximumLikelihood"] = maximumLikelihood(ws);
  // Names and report lines are the program's bytes, which need not be UTF-8.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tieval
