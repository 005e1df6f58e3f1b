// The two ways through an RTE calculation, the dialogue and the batch run of
// the command line, and the runs of each candidate named.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/text_channel.h"
#include "rte/rte_run.h"

namespace rte {

// What the command line gives; the dialogue asks for whatever is missing.
struct RteRequest {
  std::optional<std::string> referenceName;  // a DOS-style name or a host path
  std::optional<std::string> candidateName;
  std::optional<double> ate;                 // degrees Celsius
  bool exports = true;                       // NAME-rte.json, .svg and .pdf; false after --no-export
};

// The stages a failure can name.
constexpr std::string_view referenceLoading = "in reference data loading";
constexpr std::string_view candidateLoading = "in candidate data loading";

// Before anything is written, an output that would be written over one of the
// two RTE data files is refused (rte_outputs.h): "Bad file name: the report
// c:\.\X.rte would be written over the candidate's RTE data file".
//
// The dialogue: the reference's file (three prompts, ".int" added when the
// name has no extension), the candidate's, "Enter the ATE of the reference
// material ", then the report (NAME.rte and the exports NAME-rte.json,
// NAME-rte.svg and NAME-rte.pdf written anew on every showing) and the graph
// in turn until Esc, and the closing message. Each answer is kept in
// `request` as soon as it is given, so that a next run asks only for what it
// still lacks.
void rteDialogue(RteRun& run, RteRequest& request, platform::Console& console);

// The batch run: nothing waits for a key and nothing is shown; the report's
// lines go to `out` and the files are written as in the dialogue (the graph
// when the adapter has a graphics mode).
void rteBatch(RteRun& run, const RteRequest& request, platform::TextChannel& out,
              platform::Adapter adapter);

// Each of `candidates` in turn against the reference, as rteBatch: each report
// goes to `out`, after a line "==> CANDIDATE <==" when there are several, and
// each failure to `err` as "FILE: message in stage", FILE being the reference
// for a failure in its loading. The exit status: 0 when every calculation
// gave its report, else 1.
int rteBatchRuns(const RteRequest& request, const std::vector<std::string>& candidates,
                 platform::Adapter adapter, std::ostream& out, std::ostream& err);

// The dialogue once, or once for each of `candidates`; the reference and the
// ATE given in the first are not asked for again. A failure is shown in its
// form and the next candidate follows; the last one shown is kept in `shown`
// when given. The exit status: 0 when every calculation ended, else 1.
int rteDialogueRuns(RteRequest& request, const std::vector<std::string>& candidates,
                    platform::Console& console, platform::Failure* shown = nullptr);

}  // namespace rte
