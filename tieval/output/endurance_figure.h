// The thermal endurance graph for print: time to end point on a log scale
// against 1/T, temperature labels in degrees Celsius, black on white.
#pragma once

#include <vector>

#include "platform/print/print_page.h"
#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// The figure's own page, 170 x 120 mm.
constexpr platform::PrintSize enduranceFigureSize{482, 340};

// The axes the figure draws: round temperature ticks, degrees Celsius, that
// cover the data, TI, TI + HIC and the lines where they fall within the
// decades of hours 10^firstDecade .. 10^lastDecade, which cover 10 to
// 100000 h and every time to end point.
struct EnduranceAxes {
  std::vector<double> temperatureTicks;
  int firstDecade = 0;
  int lastDecade = 0;
};
EnduranceAxes enduranceAxes(platform::PrintPage& page, const Workspace& ws, const PageBox& frame);

// The least height of a frame whose plot still holds the time axis's title;
// in a lower one the title would run into the heading.
double leastEnduranceFigureHeight(platform::PrintPage& page);

// Draws the figure into `frame`: every specimen's time, each temperature's
// mean, the regression line and the lower 95% confidence curve over the
// temperatures the screen graph spans (TI - 20 up to 0.0008 1/K further),
// the maximum-likelihood line of the cross-check thin beside them where the
// fit was found,
// TI at 20000 h and HIC marked, axis titles, a legend below the plot, and the
// data file's name and the date above it. Round temperature ticks cover the
// data, TI and the lines; decade ticks cover the times and 10 to 100000 h.
// Values the data cannot give (a confidence bound that fails) are left out.
void drawEnduranceFigure(platform::PrintPage& page, const Workspace& ws, const PageBox& frame,
                         const ExportInfo& info);

}  // namespace tieval
