// The loop between a program's report and its graph, the same in every
// program that draws one.
#pragma once

#include <functional>

#include "platform/terminal/console.h"

namespace common {

// Shows the report, waits for a key, shows the graph, waits for a key and
// goes back to text mode, and so on: Esc after either ends the loop. Without
// `showGraph` (no graphics mode) any key after the report ends it.
void resultLoop(platform::Console& console, const std::function<void()>& showReport,
                const std::function<void()>& showGraph);

}  // namespace common
