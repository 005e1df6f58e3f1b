// The data export, written as it is made: keys in the order written here, so
// that the file reads like the analysis, and a large analysis never held as
// a whole document.
#include "tieval/output/analysis_export.h"

#include <cmath>
#include <utility>

#include "common/json_writer.h"
#include "platform/failure.h"
#include "tieval/output/flag_sentences.h"
#include "tieval/output/result_report.h"
#include "tieval/output/selected_groups.h"

namespace tieval {

namespace {

using common::JsonWriter;

// Written into the document beside the schema name, apart from TIE_VERSION, which is the version
// of the program.
constexpr int schemaVersion = 1;

// Decides which keys a document has: those of the other kind of test are left out, not written as
// null.
bool isDestructive(const Workspace& ws) { return ws.testKind == TestKind::destructive; }

// A double of the analysis, or null where it has none. NaN and infinities,
// which JSON cannot hold, are null as well (common/json_writer.h).
void numberOrNull(JsonWriter& w, bool given, double v) {
  if (given) {
    w.value(v);
  } else {
    w.value(nullptr);
  }
}

// The numbers value(1) .. value(n) as one array: a large analysis has
// thousands of times per temperature.
template <class Value>
void numbers(JsonWriter& w, long n, Value value) {
  w.beginArray();
  // Runs from 1 as the workspace arrays do; n = 0 gives an empty array.
  for (long j = 1; j <= n; ++j) w.value(value(j));
  w.end();
}

// One null stands for the whole set when no coefficients are there, so a reader never meets an
// object with some of the four missing.
void coefficients(JsonWriter& w, const std::optional<TableCoefficients>& c) {
  if (!c) {
    w.value(nullptr);
    return;
  }
  w.beginObject();
  w.member("alpha", c->alpha);
  w.member("beta", c->beta);
  w.member("mu", c->mu);
  w.member("epsilon", c->epsilon);
  w.end();
}

// Two numberings meet here: g counts groups in the selection's order, p is the group's place in
// the data file. Only the hours are looked up under p; the summary in s and the chosen run in r go
// by g. If the order's entry 1 is 3, the first object has filePosition 3 and the hours of file
// group 3.
void ageingTimeGroups(JsonWriter& w, const Workspace& ws, int i, const SelectedGroups& s,
                      const SelectionRecord& r) {
  w.beginArray();
  for (long g = 1; g <= s.groups.count; ++g) {
    // Indexed with g itself, not g - 1: entry 0 of the order is not used.
    const int p = ws.selectionOrder(i).at(static_cast<std::size_t>(g));
    w.beginObject();
    w.member("group", g);
    w.member("filePosition", p);
    w.member("ageingTimeHours", ws.ageTime.get(i, p));
    w.member("logAgeingTime", s.groups.groupLogTime(g));
    w.member("specimens", s.groups.groupSize(g));
    w.key("propertyValues");
    numbers(w, s.groups.groupSize(g), [&](long k) { return s.groups.groupProperty.get(g, k); });
    w.member("mean", s.groups.groupMean(g));
    w.member("variance", s.groups.groupVariance(g));
    // The run is half open: firstGroup 2 with groupsIncluded 3 marks groups 2, 3 and 4, and 5
    // fails the second test.
    w.member("chosen", g >= r.firstGroup && g < r.firstGroup + r.groupsIncluded);
    w.end();
  }
  w.end();
}

// The ageing-time groups in the selection's numbering, and the choice.
void destructiveTemperature(JsonWriter& w, const Workspace& ws, int i) {
  // Made once per temperature and used both for the list of groups and for the fitted line, so the
  // two describe the same grouping.
  const SelectedGroups s = selectedGroups(ws, i);
  const SelectionRecord& r = ws.selectionRecord(i);
  w.key("ageingTimeGroups");
  ageingTimeGroups(w, ws, i, s, r);
  w.key("selection");
  w.beginObject();
  w.member("firstGroup", r.firstGroup);
  w.member("groupsIncluded", r.groupsIncluded);
  w.member("F", r.selectionF);
  w.member("dfNum", r.selectionDfNum);
  w.member("dfDen", r.selectionDfDen);
  w.member("F95", r.selectionF95);
  w.member("tableF995", r.tableF995);
  w.member("extrapolation", r.extrapolation);
  // Strictly above 0: for chosen means 80, 70, 60 an end point of 50 gives 0.5 and true, while 60
  // gives 0 and false, as it still lies on the smallest mean.
  w.member("extrapolated", r.extrapolation > 0);
  w.key("fitIntercept");
  // The arguments are evaluated before numberOrNull looks at its flag, so the conditional keeps an
  // empty fit from being dereferenced. The 0.0 is never written, because the flag is then false
  // and the value null.
  numberOrNull(w, s.fit.has_value(), s.fit ? s.fit->fitIntercept : 0.0);
  w.key("fitSlope");
  numberOrNull(w, s.fit.has_value(), s.fit ? s.fit->fitSlope : 0.0);
  w.end();
}

// Both kinds of test share most keys; the hours of the known times appear only for a
// non-destructive test, the groups and their selection only for a destructive one.
void temperatures(JsonWriter& w, const Workspace& ws) {
  w.beginArray();
  for (int i = 1; i <= ws.groupCount; ++i) {
    w.beginObject();
    w.member("index", i);
    w.member("temperatureC", ws.temperatureC(i));
    w.member("invTemp", ws.invTemp(i));
    w.member("specimens", ws.specimenCount(i));
    w.member("knownTimes", ws.knownCount(i));
    if (!isDestructive(ws)) {
      w.key("knownTimesHours");
      // Needs exportsAhead to have been set before loading. Without it the loader keeps only the
      // logarithms, and these hours would all come out as zero.
      numbers(w, ws.knownCount(i), [&](long j) { return ws.ageTime.get(i, j); });
    }
    w.key("logTimes");
    numbers(w, ws.knownCount(i), [&](long j) { return ws.logTime.get(i, j); });
    w.member("meanLogTime", ws.meanLogTime(i));
    w.member("varLogTime", ws.varLogTime(i));
    w.member("complete", ws.knownCount(i) == ws.specimenCount(i));
    w.key("coefficients");
    // The list of typed coefficients may be shorter than the list of temperatures, so its upper
    // bound is tested before it is indexed; a temperature beyond it gets null.
    coefficients(w, ws.typedCoefficients.upper() >= i ? ws.typedCoefficients(i) : std::nullopt);
    if (isDestructive(ws)) destructiveTemperature(w, ws, i);
    w.end();
  }
  w.end();
}

// Nothing is computed here: the regression must already be in the workspace. N counts the known
// values, totalSpecimens all the specimens.
void regression(JsonWriter& w, const Workspace& ws) {
  w.beginObject();
  w.member("a", ws.regressionIntercept);
  w.member("b", ws.regressionSlope);
  w.member("xbar", ws.meanInvTemp);
  w.member("ybar", ws.grandMeanLogTime);
  w.member("invTempVariance", ws.invTempVariance);
  w.member("regressionVariance", ws.regressionVariance);
  w.member("N", ws.totalKnown);
  w.member("totalSpecimens", ws.totalSpecimens);
  w.member("meanEpsilon", ws.meanEpsilon);
  w.end();
}

void tests(JsonWriter& w, const Workspace& ws) {
  w.beginObject();
  w.key("chiSquared");
  w.beginObject();
  w.member("value", ws.chiSquared);
  w.member("df", ws.chiSquaredDf);
  // Always null for chi-squared; the key stays so that both tests have a value95.
  w.member("value95", nullptr);
  w.end();
  w.key("linearityF");
  w.beginObject();
  w.member("value", ws.linearityF);
  w.member("dfNum", ws.linearityDfNum);
  w.member("dfDen", ws.linearityDfDen);
  w.member("value95", ws.linearityF95);
  w.end();
  w.end();
}

// TI here is the index as held in ws.temperatureIndex. The result object writes the stated TI of
// the outcome instead, so the two can differ.
void characteristics(JsonWriter& w, const Workspace& ws) {
  w.beginObject();
  w.member("TI", ws.temperatureIndex);
  w.member("HIC", ws.halvingInterval);
  w.member("TC", ws.tiLowerLimit);
  w.member("lowestTemperatureC", ws.lowestTemperature);
  w.member("longestMeanTimeHours", ws.longestMeanTime);
  w.end();
}

void result(JsonWriter& w, const Workspace& ws, const std::vector<std::string>& lines) {
  const ResultOutcome& r = ws.outcome;
  w.beginObject();
  w.member("qualified", r.qualified);
  w.member("adjusted", r.tiAdjusted);
  w.member("TI", r.statedTI);
  w.member("HIC", ws.halvingInterval);
  // The first line of the report, or an empty string when the report could not be made.
  w.member("line", lines.empty() ? std::string() : lines.front());
  w.end();
}

// Goes through the flagMeanings table in its order and writes each entry whether raised or not.
// The number is the enumerator's value, so renumbering the flags changes the export.
void flags(JsonWriter& w, const Workspace& ws) {
  w.beginObject();
  for (const FlagMeaning& f : flagMeanings) {
    w.key(f.name);
    w.beginObject();
    w.member("number", static_cast<int>(f.flag));
    w.member("value", isRaised(ws, f.flag));
    w.member("meaning", std::string_view(f.sentence));
    w.end();
  }
  w.end();
}

// The eight values of the RTE data file, in its order.
void rteData(JsonWriter& w, const Workspace& ws) {
  w.beginObject();
  w.member("meanInvTemp", ws.meanInvTemp);
  w.member("invTempVariance", ws.invTempVariance);
  w.member("grandMeanLogTime", ws.grandMeanLogTime);
  w.member("regressionVariance", ws.regressionVariance);
  w.member("totalKnown", ws.totalKnown);
  w.member("regressionSlope", ws.regressionSlope);
  w.member("regressionIntercept", ws.regressionIntercept);
  w.member("longestMeanTime", ws.longestMeanTime);
  w.end();
}

void reportLines(JsonWriter& w, const std::vector<std::string>& lines) {
  w.beginArray();
  for (const std::string& line : lines) w.value(line);
  w.end();
}

// A reason where there is one, else null.
void reasonOrNull(JsonWriter& w, bool given, const std::string& reason) {
  if (given) {
    w.value(reason);
  } else {
    w.value(nullptr);
  }
}

// The censored maximum-likelihood fit beside the standard's result; a
// number the fit did not give is null, and `reason` says why.
void likelihoodTemperatures(JsonWriter& w, const Workspace& ws) {
  const LikelihoodFit& f = ws.likelihoodFit;
  w.beginArray();
  for (std::size_t n = 0; n < f.groups.size(); ++n) {
    const CensoredGroupFit& g = f.groups[n];
    // The fits are counted from 0, the temperatures of the workspace from 1: fit 0 belongs to
    // temperature 1.
    const long i = static_cast<long>(n) + 1;
    w.beginObject();
    w.member("index", i);
    w.member("temperatureC", ws.temperatureC(i));
    w.member("censored", g.censored);
    w.key("censoredAtHours");
    // A time is written only if specimens are censored and the time is above 0; otherwise it is
    // null.
    numberOrNull(w, g.censored > 0 && g.censoredAtHours > 0, g.censoredAtHours);
    w.member("censoredAtGiven", g.censoredAtGiven);
    w.key("mean");
    numberOrNull(w, g.fitted, g.mean);
    w.key("sd");
    numberOrNull(w, g.fitted, g.sd);
    w.key("reason");
    reasonOrNull(w, !g.fitted, g.reason);
    w.end();
  }
  w.end();
}

// Three outcomes: a fit that was not computed is a single null; one that was computed but failed
// keeps all its keys, with the reason and the counts filled in and the fitted numbers null; a
// successful one has null as its reason.
void maximumLikelihood(JsonWriter& w, const Workspace& ws) {
  const LikelihoodFit& f = ws.likelihoodFit;
  if (!f.computed) {
    w.value(nullptr);
    return;
  }
  auto fitted = [&](const char* name, double v) {
    w.key(name);
    numberOrNull(w, f.fitted, v);
  };
  w.beginObject();
  w.member("fitted", f.fitted);
  w.key("reason");
  reasonOrNull(w, !f.fitted, f.reason);
  w.member("knownTimes", f.knownTimes);
  w.member("censored", f.censored);
  fitted("a", f.a);
  fitted("b", f.b);
  fitted("sigma", f.sigma);
  fitted("aStandardError", f.aError);
  fitted("bStandardError", f.bError);
  fitted("sigmaStandardError", f.sigmaError);
  fitted("logSigmaStandardError", f.logSigmaError);
  fitted("logLikelihood", f.logLikelihood);
  w.key("iterations");
  // Written apart from the lambda, which takes a double, so that the count goes out in its own
  // type.
  if (f.fitted) {
    w.value(f.iterations);
  } else {
    w.value(nullptr);
  }
  fitted("TI", f.temperatureIndex);
  fitted("HIC", f.halvingInterval);
  fitted("TIStandardError", f.tiError);
  w.key("TCProfile");
  numberOrNull(w, f.fitted && f.profileLimitFound, f.profileLimit);
  w.key("TCProfileReason");
  // Given only when the fit succeeded but its profile limit was not found. If the fit itself
  // failed, this is null too, and the reason above explains both.
  reasonOrNull(w, f.fitted && !f.profileLimitFound, f.profileReason);
  fitted("TCWald", f.waldLimit);
  // Taken against the stated TI of the outcome, not ws.temperatureIndex, so any adjustment of the
  // stated value is part of the difference.
  fitted("TIDifference", f.temperatureIndex - ws.outcome.statedTI);
  w.key("temperatures");
  likelihoodTemperatures(w, ws);
  w.end();
}

void document(JsonWriter& w, const Workspace& ws, const ExportInfo& info) {
  std::vector<std::string> lines;
  try {
    // Made before the first key because both result and report use the lines. If it fails, lines
    // stays empty: the report is then an empty array and the rest of the document is still
    // written.
    lines = resultReportLines(ws);
  } catch (const platform::Failure&) {
    // Values the report cannot show; it failed first in a run.
  }
  w.beginObject();
  w.member("schema", "tieval-analysis");
  w.member("schemaVersion", schemaVersion);
  w.key("program");
  w.beginObject();
  w.member("name", "tieval");
  w.member("version", TIE_VERSION);
  w.end();
  w.member("analysisDate", info.dateTime);
  w.key("dataFile");
  w.beginObject();
  w.member("name", ws.dataFileName);
  w.member("fileName", info.fileName);
  w.end();
  // Without a description the key is left out, not written as null.
  if (info.description) w.member("description", common::descriptionObject(*info.description));
  w.member("testKind", isDestructive(ws) ? "destructive" : "non-destructive");
  w.member("temperatureCount", ws.groupCount);
  if (isDestructive(ws)) w.member("endPointValue", ws.endPointValue);
  w.key("temperatures");
  temperatures(w, ws);
  w.key("regression");
  regression(w, ws);
  w.key("tests");
  tests(w, ws);
  w.key("characteristics");
  characteristics(w, ws);
  w.key("result");
  result(w, ws, lines);
  w.key("flags");
  flags(w, ws);
  w.key("rteData");
  rteData(w, ws);
  w.key("report");
  reportLines(w, lines);
  w.key("maximumLikelihood");
  maximumLikelihood(w, ws);
  w.end();
  w.finish();
}

}  // namespace

// Collects the whole text in memory. It shares document with putAnalysisExport, so both give the
// same keys in the same order.
std::string analysisExport(const Workspace& ws, const ExportInfo& info) {
  std::string text;
  JsonWriter w([&](std::string_view chunk) { text += chunk; });
  document(w, ws, info);
  return text;
}

// Passes each chunk on and flushes it at once, so the text never builds up here. A failure midway
// leaves the earlier chunks in the file, and closing the file is left to the caller.
void putAnalysisExport(const Workspace& ws, const ExportInfo& info, platform::OutputFile& file) {
  JsonWriter w([&](std::string_view chunk) {
    file.put(chunk);
    file.flush();
  });
  document(w, ws, info);
}

}  // namespace tieval
