// The property-versus-time plot. Its scale factors are single-precision
// constants; world coordinates and radii go to the screen as singles.
#include "tieval/destructive/property_plot.h"

#include <cstdint>

#include "common/arithmetic.h"
#include "common/number_text.h"

namespace tieval {

namespace {

using common::quotient;
using common::Real;
using common::single;
using common::stored;
using platform::backgroundColour;
using platform::lightGreyColour;
using platform::solidLine;

// A coordinate or radius as the drawing operations take it.
float singleOf(Real value) { return static_cast<float>(value); }

// A pixel or row position, to the nearest integer with halves to even.
int position(Real value) { return common::roundedInt32(value); }

struct PlotScale {
  PlotRange range;
  double circleUnit = 0;  // d, ln(hours): radius of a specimen's circle
  double top = 0;         // property at the viewport's top edge, user's unit
};

// The horizontal range widened around the shortest and longest ageing time,
// and the vertical range from 0 to a tenth above the largest value.
PlotScale plotScale(const PropertyGroups& g, double largestProperty) {
  PlotScale scale;
  scale.range.plotLeft = stored(single(0.98f) * g.groupLogTime(1));
  scale.range.plotRight = stored(single(1.05f) * g.groupLogTime(g.count));
  scale.circleUnit = stored(quotient(Real(scale.range.plotRight) - scale.range.plotLeft, 500));
  scale.top = stored(single(1.1f) * largestProperty);
  return scale;
}

// The framed viewport, from a twentieth of the width and a hundredth of the
// height to 95 % of the width and three quarters of the height.
void plotViewport(const platform::ModeInfo& mode, platform::Graphics& graphics) {
  const int maxX = mode.width - 1, maxY = mode.height - 1;  // the largest pixel column and row
  graphics.viewport(position(quotient(maxX, 20)), position(quotient(maxY, 100)),
                    position(maxX * single(0.95f)), position(maxY * Real(0.75)),
                    backgroundColour, lightGreyColour);
}

void drawGroups(platform::Graphics& graphics, const PropertyGroups& g, double circleUnit) {
  for (long j = 1; j <= g.count; ++j) {
    const float x = singleOf(g.groupLogTime(j));
    graphics.circle(x, singleOf(g.groupMean(j)), singleOf(3 * Real(circleUnit)),
                    lightGreyColour);
    for (long s = 1; s <= g.groupSize(j); ++s) {
      graphics.circle(x, singleOf(g.groupProperty.get(j, s)), singleOf(circleUnit),
                      lightGreyColour);
    }
  }
}

// The temperature on the first row of the band under the plot; the dialogue's
// text window is the rest of the band, so that clearing it keeps this line.
void temperatureLine(platform::Screen& screen, double temperature) {
  const int rows = screen.rows();
  const int firstRow = position(rows * single(0.8f));
  screen.setTextWindow(firstRow, rows);
  screen.locate(firstRow, 1);
  screen.setCursorVisible(false);
  common::printText(screen, "Temperature ", common::Separator::none);
  common::printPlain(screen, common::realNumber(temperature), common::Separator::none);
  screen.setTextWindow(position(rows * single(0.8f) + 1), rows);
}

}  // namespace

PlotRange propertyPlot(const Workspace& ws, platform::Screen& screen, double temperature,
                       const PropertyGroups& groups, double largestProperty) {
  screen.clear();
  const PlotScale scale = plotScale(groups, largestProperty);
  screen.setGraphicsMode();
  platform::Graphics& graphics = screen.graphics();
  plotViewport(screen.modeInfo(), graphics);
  graphics.world(singleOf(scale.range.plotLeft), 0, singleOf(scale.range.plotRight),
                 singleOf(scale.top));
  drawGroups(graphics, groups, scale.circleUnit);
  graphics.line(singleOf(scale.range.plotLeft), singleOf(ws.endPointValue),
                singleOf(scale.range.plotRight), singleOf(ws.endPointValue), lightGreyColour,
                solidLine);
  temperatureLine(screen, temperature);
  return scale.range;
}

}  // namespace tieval
