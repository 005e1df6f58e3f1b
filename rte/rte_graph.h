// The RTE graph: both materials' lines with their lower confidence curves and
// the construction of the RTE, in the style of the thermal endurance graph.
#pragma once

#include <optional>
#include <string>

#include "platform/raster/screen.h"
#include "rte/rte_run.h"

namespace rte {

// The first of the graphics modes 11, 9, 8 and 3 that the adapter offers;
// nothing for one without graphics (text, Hercules without its driver).
std::optional<int> graphicsModeOf(platform::Adapter adapter);

// Switches `screen` to `mode` and draws ln(hours) against the temperature,
// increasing to the right from 20 K below the lowest of ATE, RTE and its
// lower limit: each material's line (solid) through its mean point (a
// circle), its lower 95% confidence curve (dashed), and the construction
// (dotted): up from ATE to the reference line, across at the correlation time,
// down from the candidate line to RTE. Leaves "Press ESC to finish" in a
// one-row text window at the top and writes the picture as NAME-rte.png.
void rteGraph(const RteRun& run, platform::Screen& screen, int mode);

}  // namespace rte
