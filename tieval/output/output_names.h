// The files an analysis writes beside its test data file, one row each. The
// names, the check against writing over the data file, the exports and
// --no-export all walk the one table, and the help text and the manual page
// name every row of it (tieval/tieval_options_test.cc): a new output is a row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tieval/output/export_info.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// Writes an export, the file `name`, for the analysis in `ws` once the report
// is made; `info` is what every export of one showing says about the run.
using ExportWriter = void (*)(const Workspace& ws, const ExportInfo& info, const std::string& name);

struct OutputFile {
  std::string_view suffix;  // in place of the data file's extension: ".rep", "-graph.svg"
  std::string_view what;    // as a refusal names it: "the report"
  // The writer of an export, written with the report unless --no-export;
  // none for a file that a stage writes itself (its row names the stage).
  ExportWriter exportWriter = nullptr;

  bool isExport() const { return exportWriter != nullptr; }
};

// Every output, in the order the exports are written.
std::span<const OutputFile> outputFiles();

// The output's name beside the data file: "c:\.\REF.DAT" -> "c:\.\REF.rep",
// "c:\.\REF-graph.svg".
std::string outputName(std::string_view dataFileName, const OutputFile& file);

// The names of the files that the stages write, and of the answers file:
// "c:\.\REF.DAT" -> "c:\.\REF.rep", "c:\.\REF.int", "c:\.\REF.png",
// "c:\.\REF.answers.json".
std::string reportFileName(std::string_view dataFileName);
std::string rteDataFileName(std::string_view dataFileName);
std::string pictureFileName(std::string_view dataFileName);
std::string answersFileName(std::string_view dataFileName);

// Refuses a test data file that an output would be written over (with
// `exports`, the exports too), because its extension is theirs in some letter
// case: "c:\.\Y.REP" fails with "Bad file name: the report would be written
// over the test data file", and with `exports` so does "c:\.\Y.JSON" with
// "Bad file name: the data export would be written over the test data file".
void refuseDataFileNamedAsOutput(std::string_view dataFileName, bool exports);

}  // namespace tieval
