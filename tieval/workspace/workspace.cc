// Creation of the analysis workspace.
#include "tieval/workspace/workspace.h"

namespace tieval {

// Every array starts with its provisional bounds 0..1, all zero; the flags 0..9.
Workspace::Workspace() { resultFlag.redim(9); }

}  // namespace tieval
