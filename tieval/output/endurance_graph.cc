// The thermal endurance graph (the drawing joins with the graphics layer).
#include "tieval/output/endurance_graph.h"

namespace tieval {

void enduranceGraph(Workspace& ws, platform::Console& console) {
  console.screen().setMode(ws.screenMode);
}

}  // namespace tieval
