// Reading a test data file into the workspace, one loader per kind of test.
#pragma once

#include "tieval/workspace/workspace.h"

namespace tieval {

// Reads `dataFileName` as a destructive test data file: the raw ageing times,
// specimen counts and property values in file order, and the end-point value.
// A count above its declared maximum or below 0 refuses the file.
void loadDestructiveData(Workspace& ws);

// Reads `dataFileName` as a non-destructive test data file: per temperature
// the specimen and known counts, the known times (in hours only when exportsAhead)
// and their logarithms.
void loadNonDestructiveData(Workspace& ws);

}  // namespace tieval
