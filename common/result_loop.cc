// Report and graph in turn until Esc.
#include "common/result_loop.h"

#include <string>

#include "common/console_input.h"

namespace common {

void resultLoop(platform::Console& console, const std::function<void()>& showReport,
                const std::function<void()>& showGraph) {
  const std::string escKey(1, static_cast<char>(platform::keyEsc));
  for (;;) {
    showReport();
    // The key is read before `showGraph` is tested, so the report stays up for a key even without
    // a graph.
    if (waitKey(console) == escKey || !showGraph) return;
    showGraph();
    const std::string key = waitKey(console);
    // Set before the Esc test, so both ways on leave the graph in text mode.
    console.screen().setMode(platform::textMode);
    if (key == escKey) return;
  }
}

}  // namespace common
