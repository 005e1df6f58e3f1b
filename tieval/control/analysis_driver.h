// The main sequence of an analysis, from the file-name dialogue to the RTE
// data file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/data_file.h"
#include "platform/terminal/console.h"
#include "tieval/control/answers_file.h"
#include "tieval/tieval_options.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Runs one analysis on `ws`, a freshly created workspace. Returns false when
// no graphics mode works and the program ends without an analysis.
bool analysisDriver(Workspace& ws, platform::Console& console);

// What the command line settles before an analysis; whatever it leaves open
// the dialogue asks for.
struct AnalysisRequest {
  std::optional<std::string> dataFile;   // a host path: no name prompts
  std::optional<common::TestKind> kind;  // no kind question
  std::optional<Answers> answers;        // every answer beyond the file, checked first
  std::optional<std::string> answersFile;  // the file `answers` were read from
  // The answers file was found beside the data file, not named: a batch run
  // then says on `notice` where its answers came from, as a dialogue always
  // does, on the screen before the report and on `notice`.
  bool answersFound = false;
  // --f995=exact: the exact value in place of every table value, the
  // answers' included.
  F995Source f995 = F995Source::table;
  // Nothing waits for a key: the report and the graph are made once each and
  // nothing is asked; a missing answer fails before anything is computed.
  bool batch = false;
  // The answers given are written at the end, to `savedAnswersFile` or else
  // to NAME.answers.json beside the data file.
  bool saveAnswers = false;
  std::optional<std::string> savedAnswersFile;
  // Where the lines about the answers go that are no part of the screen's
  // text, for standard error: "Answers saved to OVEN1.answers.json" and
  // "Answers from OVEN1.answers.json" (in a batch run only for a file found).
  // Nothing: they are not said.
  std::function<void(const std::string& line)> notice;
  // Every showing of the report also writes the exports
  // (tieval/output/result_exports.h).
  bool exports = false;
};

// As above, with what `request` settles.
bool analysisDriver(Workspace& ws, platform::Console& console, const AnalysisRequest& request);

// The stage in which a mistake of the answers is reported.
inline constexpr std::string_view answersStage = "in answers file";

}  // namespace tieval
