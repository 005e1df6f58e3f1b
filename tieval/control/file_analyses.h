// Analyses of the test data files named on the command line, one after the
// other, in a dialogue or in a batch run.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/program_runs.h"
#include "platform/terminal/console.h"
#include "tieval/control/analysis_driver.h"
#include "tieval/tieval_options.h"

namespace tieval {

// What the options settle for the analysis of `dataFile` (nothing: the
// dialogue asks for the name), its answers read and checked against the
// schema ("Bad answers file: ... in answers file").
AnalysisRequest requestFor(const Options& options, const std::optional<std::string>& dataFile);

// The files the analysis of each data file reads and writes under `options`.
common::RunFiles runFiles(const Options& options);

// Each file in turn with nothing waited for and nothing drawn on the
// terminal: the report goes to `out`, the files are written as in a dialogue,
// and each failure goes to `err` as "FILE: message in stage", as does the
// line naming an answers file found beside a data file. A file whose outputs
// are those of an earlier one is refused unanalysed. The exit status: 0 when
// every file was analysed, else 1.
int analyseFilesInBatch(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tieval
