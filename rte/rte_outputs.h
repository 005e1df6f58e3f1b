// The files an RTE calculation writes beside the candidate's RTE data file,
// one row each. The names, the check against writing over an input, the
// exports and --no-export all walk the one table, and the help text and the
// manual page name every row of it (rte/rte_options_test.cc): a new output is
// a row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rte/rte_run.h"

namespace rte {

// Writes an export, the file `name`, for the calculation in `run`; `dateTime`
// ("2026-12-24T10:30:00") is the one every export of a showing gives.
using ExportWriter = void (*)(const RteRun& run, const std::string& name, const std::string& dateTime);

struct RteOutput {
  std::string_view suffix;  // after "-vs-" and the reference's name, in place of the
                            // candidate's extension: ".rte", "-rte.json"
  std::string_view what;    // as a refusal names it: "the report"
  // The writer of an export, written with the report unless --no-export;
  // none for a file that a stage writes itself (its row names the stage).
  ExportWriter exportWriter = nullptr;

  bool isExport() const { return exportWriter != nullptr; }
};

// Every output, in the order the exports are written.
std::span<const RteOutput> rteOutputs();

// The output's name beside the candidate's file, after both materials: the
// candidate "c:\.\OVEN1.int" against the reference "c:\.\REF.int" ->
// "c:\.\OVEN1-vs-REF.rte", "c:\.\OVEN1-vs-REF-rte.json", "c:\.\OVEN1-vs-REF.pdf".
std::string outputName(const RteRun& run, const RteOutput& output);

// The names of the files that the stages write: "c:\.\OVEN1-vs-REF.rte",
// "c:\.\OVEN1-vs-REF-rte.png".
std::string reportFileName(const RteRun& run);
std::string graphFileName(const RteRun& run);

// Refuses an output that would be written over one of the two RTE data files
// (with `exports`, the exports too), before anything is written: a candidate
// named X-vs-REF.rte, a reference named OVEN1-vs-REF-rte.json beside the candidate
// OVEN1.int. "Bad file name: the report c:\.\X-vs-REF.rte would be written over the
// candidate's RTE data file".
void refuseOutputsOverInputs(const RteRun& run, bool exports);

// Writes every export anew, in the order of the table.
void rteExports(const RteRun& run);

}  // namespace rte
