// The RTE graph: both materials' lines with their lower confidence curves and
// the construction of the RTE, in the style of the thermal endurance graph.
#pragma once

#include <string>

#include "platform/raster/screen.h"
#include "rte/rte_run.h"

namespace rte {

// Switches `screen` to its adapter's graphics mode (platform::graphicsModeOf)
// and draws ln(hours) against the temperature, increasing to the right from
// 20 K below the lowest of ATE, RTE and its lower limit: each material's line
// (solid) through its mean point (a circle), its lower 95% confidence curve
// (dashed), and the construction (dotted): up from ATE to the reference line,
// across at the correlation time, down from the candidate line to RTE. Leaves
// "Press ESC to finish" in a one-row text window at the top and writes the
// picture as NAME-rte.png.
void rteGraph(const RteRun& run, platform::Screen& screen);

}  // namespace rte
