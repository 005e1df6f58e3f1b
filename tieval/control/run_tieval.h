// One run of tieval on a console, with its failure policy: what main, the
// analysis fuzz target and the picture tool all call.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "tieval/tieval_options.h"

namespace tieval {

// Runs what `options` ask for on `console` (the analysis through the dialogue,
// or the dialogue for each file named, its name and what the options settle
// not asked for) and returns the exit status: 0 after a complete analysis of
// each, 1 when the adapter offers no graphics mode or after a failure. A
// failure is shown in its form, the message with the stage it happened in,
// then "Hit any key to return to system" and one key, and the next file
// follows; an error no stage expected shows as "Internal error:
// std::bad_alloc in group statistics". The last failure shown is also left in
// `shown` when given (a session says it on standard error when the transcript
// reached no one). The lines about the answers that are no part of the
// screen ("Answers saved to OVEN1.answers.json") are added to `notices` when
// given, for standard error once the console is closed. The batch use
// (options.batch), which has no console, is analyseFilesInBatch.
int runTieval(platform::Console& console, const Options& options, platform::Failure* shown = nullptr,
              std::vector<std::string>* notices = nullptr);

}  // namespace tieval
