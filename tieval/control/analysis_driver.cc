// One fixed sequence: probe, name the file, load, reduce (destructive only),
// statistics, then the loop between report and graph until Esc, and the RTE
// data file. A failure names the stage it happened in.
#include "tieval/control/analysis_driver.h"

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/console_input.h"
#include "common/result_loop.h"
#include "platform/beside.h"
#include "platform/digest/digest.h"
#include "platform/failure.h"
#include "platform/files/files.h"
#include "tieval/control/answers_names.h"
#include "tieval/control/coefficient_dialogue.h"
#include "tieval/control/graphics_mode_probe.h"
#include "tieval/destructive/destructive_reduction.h"
#include "tieval/input/data_loading.h"
#include "tieval/output/endurance_graph.h"
#include "tieval/output/output_names.h"
#include "tieval/output/result_exports.h"
#include "tieval/output/result_report.h"
#include "tieval/output/rte_data_output.h"
#include "tieval/statistics/censored_fit.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"
#include "tieval/statistics/result_outcome.h"

namespace tieval {

namespace {

using common::TestKind;
using platform::within;

TestKind askKind(platform::Console& console) {
  console.screen().put("Is this a destructive test data set? Y/N");
  console.screen().endLine();
  return common::chooseKey(console, "YN") == 'Y' ? TestKind::destructive : TestKind::nonDestructive;
}

// The kind the command line or the answers give, else the user's key.
TestKind kindOfTest(platform::Console& console, const AnalysisRequest& request) {
  std::optional<TestKind> kind = request.kind;
  if (request.answers) {
    within(answersStage, [&] {
      if (kind) checkKind(*request.answers, *kind);
      if (!kind) kind = request.answers->kind;
    });
  }
  if (kind) return *kind;
  // Said without a stage: no stage has begun, and no answers file may exist.
  if (request.batch && request.answers) {
    platform::fail("The kind of test is not known: give --kind=nd or --kind=destructive, "
                   "or \"kind\" in the answers file");
  }
  if (request.batch) {
    platform::fail("The kind of test is not known: give --kind=nd or --kind=destructive, "
                   "or an answers file");
  }
  return askKind(console);
}

void loadAs(Workspace& ws, TestKind kind) {
  ws.testKind = kind;
  if (kind == TestKind::destructive) {
    loadDestructiveData(ws);
  } else {
    loadNonDestructiveData(ws);
  }
}

TestKind otherKind(TestKind kind) {
  return kind == TestKind::destructive ? TestKind::nonDestructive : TestKind::destructive;
}

// Whether the data file loads without a failure as a test of `kind`.
bool loadsAs(const std::string& dataFileName, TestKind kind) {
  Workspace scratch;
  scratch.dataFileName = dataFileName;
  try {
    loadAs(scratch, kind);
    return true;
  } catch (const platform::Failure&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// The kind question is answered from the file alone, and a wrong answer makes
// the loader fail on numbers that mean something else: when the file loads as
// the other kind, the failure says so.
std::string wrongKindHint(const std::string& dataFileName, TestKind kind, bool keyAnswered) {
  const TestKind other = otherKind(kind);
  if (!loadsAs(dataFileName, other)) return "";
  const bool destructive = other == TestKind::destructive;
  std::string hint = destructive ? "The file reads as a destructive test"
                                 : "The file reads as a non-destructive test";
  if (keyAnswered) hint += destructive ? ": answer Y" : ": answer N";
  return hint;
}

// The size and digest that the documents name: of the bytes just loaded,
// read once for the analysis rather than on every showing of the report.
// The bytes are read here, so that a file that cannot be read again fails
// where it did; the digest is worked out beside the analysis and known
// (knowDigest) before the first document that names it.
std::future<std::string> digestOfDataFile(Workspace& ws) {
  std::string bytes;
  within("in test data loading", [&] { bytes = platform::wholeFile(ws.dataFileName); });
  ws.dataFileSize = bytes.size();
  return platform::beside([bytes = std::move(bytes)] { return platform::sha256Hex(bytes); });
}

void knowDigest(Workspace& ws, std::future<std::string>& digest) {
  if (digest.valid()) within("in test data loading", [&] { ws.dataFileSha256 = digest.get(); });
}

void load(Workspace& ws, TestKind kind, bool keyAnswered) {
  try {
    within("in test data loading", [&] { loadAs(ws, kind); });
  } catch (platform::Failure& failure) {
    failure.hint = wrongKindHint(ws.dataFileName, kind, keyAnswered);
    throw;
  }
}

// The statistics divide by r - 1 and by k - 2: too few known times at a
// temperature or too few temperatures end them on arithmetic ("Division by
// zero"), whose message does not tell why. The counts do.
std::string tooFewValuesHint(const Workspace& ws) {
  for (long i = 1; i <= ws.groupCount; ++i) {
    if (ws.knownCount(i) < 2) {
      return "An analysis needs at least 2 known times at each temperature; temperature " +
             temperatureText(ws.temperatureC(i)) + " has " + std::to_string(ws.knownCount(i));
    }
  }
  if (ws.groupCount < 3) {
    return "An analysis needs at least 3 test temperatures; the file has " + std::to_string(ws.groupCount);
  }
  return "";
}

bool isArithmeticFailure(const platform::Failure& failure) {
  return failure.message == "Division by zero" || failure.message == "Overflow" ||
         failure.message == "Illegal function call";
}

// Group statistics, then the regression and its outcome.
void analyse(Workspace& ws, const CoefficientSource& coefficients) {
  try {
    within("in group statistics", [&] { groupStatistics(ws, coefficients); });
    within("in regression analysis", [&] {
      regressionAnalysis(ws);
      decideOutcome(ws);
    });
  } catch (platform::Failure& failure) {
    if (isArithmeticFailure(failure)) failure.hint = tooFewValuesHint(ws);
    throw;
  }
}

// Every answer the analysis will need is there and fits, before anything is
// computed or written.
void checkAnswers(const Workspace& ws, TestKind kind, const Answers& answers) {
  within(answersStage, [&] {
    checkKind(answers, kind);
    if (kind == TestKind::destructive) {
      std::vector<DestructiveTemperature> temperatures;
      for (long i = 1; i <= ws.groupCount; ++i) {
        temperatures.push_back({ws.temperatureC(i), ws.ageingTimeCount(i)});
      }
      checkSelections(answers, temperatures);
    } else {
      // Incomplete as groupStatistics sees it: every group not complete.
      std::vector<double> incomplete;
      for (long i = 1; i <= ws.groupCount; ++i) {
        if (ws.knownCount(i) != ws.specimenCount(i)) incomplete.push_back(ws.temperatureC(i));
      }
      checkIncompleteAnswers(answers, incomplete);
    }
  });
}

SelectionPresets selectionPresets(const Workspace& ws, const AnalysisRequest& request) {
  return [&ws, &request](long i) {
    PresetSelection preset;
    const bool exactAsked = request.f995 == F995Source::exact;
    preset.exactF995 = exactAsked;
    if (!request.answers) return preset;
    (void)ws;
    const SelectionAnswer& a = request.answers->selections[static_cast<std::size_t>(i - 1)];
    preset.firstGroup = static_cast<std::int16_t>(a.first);
    preset.groupsIncluded = static_cast<std::int16_t>(a.count);
    // The command line wins over the file: --f995=exact replaces its table values.
    if (!exactAsked) preset.tableF995 = a.tableF995;
    preset.exactF995 = exactAsked || !a.tableF995;
    preset.accepted = true;
    return preset;
  };
}

// In a dialogue with the exports on, NAME-property.pdf holds the plots of the
// temperatures so far while each selection is made: the one being chosen
// without a choice, then with it. A batch run chooses nothing at the screen
// and writes the file once, with the other exports.
SelectionShown propertyPlotsWhileChoosing(const Workspace& ws, const AnalysisRequest& request) {
  if (!request.exports || request.batch) return {};
  return [&ws](long i) { within("in result exports", [&] { writePropertyPlots(ws, static_cast<int>(i)); }); };
}

void reduce(Workspace& ws, platform::Console& console, const AnalysisRequest& request) {
  within("in destructive reduction", [&] {
    destructiveReduction(ws, console, selectionPresets(ws, request), propertyPlotsWhileChoosing(ws, request));
  });
}

// The report on the screen and in its file, and the exports beside it.
void showReport(Workspace& ws, platform::Console& console, bool exports,
                std::shared_ptr<const MarkOrders> orders) {
  within("in result report", [&] { resultReport(ws, console); });
  if (exports) within("in result exports", [&] { resultExports(ws, orders); });
}

void showGraph(Workspace& ws, platform::Console& console) {
  within("in thermal endurance graph", [&] { enduranceGraph(ws, console); });
}

// The report and the graph once each, nothing waited for. A graph that
// cannot be drawn keeps no file from being written: its failure is handed
// back, to end the run once the RTE data file is written.
std::exception_ptr batchResults(Workspace& ws, platform::Console& console, bool exports,
                                std::shared_ptr<const MarkOrders> orders) {
  showReport(ws, console, exports, std::move(orders));
  std::exception_ptr graphFailure;
  try {
    showGraph(ws, console);
  } catch (const platform::Failure&) {
    graphFailure = std::current_exception();
  }
  console.screen().setMode(platform::textMode);
  return graphFailure;
}

// The coefficients of the answers (checked against the groups before), else
// the user's; each noted in `given` as it is supplied.
CoefficientSource coefficientSource(platform::Console& console, const AnalysisRequest& request,
                                    std::vector<IncompleteAnswer>& given) {
  CoefficientSource source = coefficientDialogue(console);
  if (request.answers) {
    source = filledInCoefficientDialogue(
        console, [&answers = request.answers->incomplete, &given](const IncompleteGroup&) {
          // `given` holds the groups before this one.
          return answers.at(given.size()).coefficients;
        });
  }
  return [source, &given](const IncompleteGroup& group) {
    const TableCoefficients c = source(group);
    given.push_back({group.celsius, c});
    return c;
  };
}

// Per temperature, the censoring time the answers give for its specimens
// without a known time (their entries stand in the order of the incomplete
// groups, as checked before).
std::vector<std::optional<double>> censoringTimes(const Workspace& ws, const AnalysisRequest& request) {
  std::vector<std::optional<double>> times(static_cast<std::size_t>(std::max<int>(ws.groupCount, 0)));
  if (!request.answers) return times;
  std::size_t next = 0;
  for (long i = 1; i <= ws.groupCount && next < request.answers->incomplete.size(); ++i) {
    if (ws.knownCount(i) == ws.specimenCount(i)) continue;
    times[static_cast<std::size_t>(i - 1)] = request.answers->incomplete[next++].censoredAt;
  }
  return times;
}

// The answers given in this run, so that a rerun with them reproduces it.
Answers answersGiven(const Workspace& ws, TestKind kind, const AnalysisRequest& request,
                     const std::vector<IncompleteAnswer>& coefficientsGiven) {
  Answers given;
  given.kind = kind;
  if (kind == TestKind::nonDestructive) given.incomplete = coefficientsGiven;
  if (kind == TestKind::nonDestructive && request.answers) {
    for (std::size_t n = 0; n < given.incomplete.size() && n < request.answers->incomplete.size(); ++n) {
      given.incomplete[n].censoredAt = request.answers->incomplete[n].censoredAt;
    }
  }
  if (kind == TestKind::destructive) {
    for (long i = 1; i <= ws.groupCount; ++i) {
      const SelectionRecord& r = ws.selectionRecord(i);
      const bool exact =
          request.f995 == F995Source::exact ||
          (request.answers && !request.answers->selections[static_cast<std::size_t>(i - 1)].tableF995);
      given.selections.push_back({ws.temperatureC(i), r.firstGroup, r.groupsIncluded,
                                  exact ? std::nullopt : std::optional<double>(r.tableF995)});
    }
  }
  return given;
}

// The --save-answers target: the file named, else NAME.answers.json.
std::string savedAnswersName(const Workspace& ws, const AnalysisRequest& request) {
  return request.savedAnswersFile.value_or(answersFileName(ws.dataFileName));
}

// Nothing the run reads or the user types is lost to a file of the wrong
// name: an answers file that an output would replace, a --save-answers
// target that is an input or an output or cannot be written, each fails
// before the first question.
void refuseFilesNamedAsOutputs(const Workspace& ws, const AnalysisRequest& request) {
  within("in test data loading", [&] { refuseDataFileNamedAsOutput(ws.dataFileName, request.exports); });
  if (request.answersFile) {
    within(answersStage,
           [&] { refuseAnswersFileNamedAsOutput(*request.answersFile, ws.dataFileName, request.exports); });
  }
  if (request.saveAnswers) {
    within("in answers file output",
           [&] { refuseSavedAnswersTarget(savedAnswersName(ws, request), ws.dataFileName, request.exports); });
  }
}

void tell(const AnalysisRequest& request, const std::string& line) {
  if (request.notice) request.notice(line);
}

// Answers that nobody typed are named before they are used: on the screen and
// on `notice` in a dialogue, on `notice` in a batch run when they were found,
// not named.
void sayWhereTheAnswersCameFrom(platform::Console& console, const AnalysisRequest& request) {
  if (!request.answersFile) return;
  if (!request.batch) {
    // The report clears a terminal's screen: the line is said again once the
    // terminal is the shell's.
    console.screen().put(answersFromLine(*request.answersFile));
    console.screen().endLine();
    tell(request, answersFromLine(*request.answersFile));
  } else if (request.answersFound) {
    tell(request, answersFromLine(*request.answersFile));
  }
}

// An existing answers file is kept as NAME.answers.BAK; both are said.
void saveAnswers(const std::string& name, const Answers& answers, const AnalysisRequest& request) {
  bool keptBackup = false;
  within("in answers file output", [&] {
    platform::OutputFile file(name, answersBackupName(name));
    const std::string text = answersJson(answers);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      file.put(std::string_view(text).substr(start, end - start));
      file.endLine();
      start = end + 1;
    }
    file.close();
    keptBackup = file.keptBackup();
  });
  tell(request, answersSavedLine(name));
  if (keptBackup) tell(request, "The existing file has been kept as " + answersBackupName(name));
}

}  // namespace

bool analysisDriver(Workspace& ws, platform::Console& console) {
  return analysisDriver(ws, console, AnalysisRequest{});
}

bool analysisDriver(Workspace& ws, platform::Console& console, const AnalysisRequest& request) {
  if (!graphicsModeProbe(console)) return false;
  platform::Screen& screen = console.screen();
  screen.clear();
  ws.dataFileName = request.dataFile ? *request.dataFile : common::askDataFileName(console);
  refuseFilesNamedAsOutputs(ws, request);
  const bool keyAnswered =
      !request.kind && !(request.answers && request.answers->kind) && !request.batch;
  const TestKind kind = kindOfTest(console, request);
  ws.exportsAhead = request.exports;
  load(ws, kind, keyAnswered);
  std::future<std::string> digest;
  if (request.exports) digest = digestOfDataFile(ws);
  if (request.answers) checkAnswers(ws, kind, *request.answers);
  if (request.batch && !request.answers) checkAnswers(ws, kind, Answers{});
  sayWhereTheAnswersCameFrom(console, request);
  if (kind == TestKind::destructive) {
    knowDigest(ws, digest);  // the property plots shown while choosing name it
    reduce(ws, console, request);
  }
  std::vector<IncompleteAnswer> coefficientsGiven;
  ws.coefficientSource = request.answers ? AnswerSource::answersFile : AnswerSource::typed;
  analyse(ws, coefficientSource(console, request, coefficientsGiven));
  // The second opinion of the exports, which never fails the run, and beside
  // it what every export shares: the order of the marks of their figures and
  // the print fonts.
  std::shared_ptr<const MarkOrders> orders;
  if (request.exports) {
    std::future<MarkOrders> ordering = platform::beside([&ws] {
      prepareExports();
      return markOrders(ws);
    });
    ws.likelihoodFit = censoredFit(censoredGroups(ws, censoringTimes(ws, request)));
    orders = std::make_shared<const MarkOrders>(ordering.get());
    knowDigest(ws, digest);
  }
  std::exception_ptr graphFailure;
  if (request.batch) {
    graphFailure = batchResults(ws, console, request.exports, orders);
  } else {
    common::resultLoop(
        console, [&] { showReport(ws, console, request.exports, orders); }, [&] { showGraph(ws, console); });
  }
  within("in RTE data output", [&] { rteDataOutput(ws, console); });
  if (graphFailure) std::rethrow_exception(graphFailure);
  if (request.saveAnswers) {
    saveAnswers(savedAnswersName(ws, request), answersGiven(ws, kind, request, coefficientsGiven), request);
  }
  return true;
}

}  // namespace tieval
