// The destructive reduction (being written).
#include "tieval/destructive/destructive_reduction.h"

#include "platform/failure.h"

namespace tieval {

void destructiveReduction(Workspace&, platform::Console&) {
  platform::fail("Destructive test data sets are not supported yet");
}

}  // namespace tieval
