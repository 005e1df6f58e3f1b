// The property values of one temperature against ln(ageing time), with the
// end-point line, and the text window under the plot for the selection
// dialogue.
#pragma once

#include "platform/raster/screen.h"
#include "tieval/workspace/workspace.h"
#include "tieval/destructive/property_groups.h"

namespace tieval {

// The horizontal axis of the plot, ln(hours): fitted lines are drawn from
// plotLeft to plotRight in the plot's world coordinates.
struct PlotRange {
  double plotLeft = 0;
  double plotRight = 0;
};

// Clears the screen, switches to the adapter's graphics mode
// (platform::graphicsModeOf) and draws every group's mean (large circle) and
// specimens (small circles) and the end-point line in a framed viewport;
// labels it in the text cells (Screen::putLabel, kept out of a transcript):
// round property values with their ticks left of the plot, the end point's
// value right of it on its line's row, and each group's number, as the
// selection dialogue counts them, at the foot of its column of circles;
// writes "Temperature " and the temperature under it and leaves the text
// window on the rows below that line (rows 25 to 30 with 30 text rows, 21 to
// 25 with 25). Needs largestProperty > 0 and the longest
// ageing time above 1 hour; otherwise the world coordinates or the circles
// fail with "Illegal function call".
PlotRange propertyPlot(const Workspace& ws, platform::Screen& screen, double temperature,
                       const PropertyGroups& groups, double largestProperty);

}  // namespace tieval
