// The property-versus-time plot. Its scale factors are single-precision
// constants; world coordinates and radii go to the screen as singles.
#include "tieval/destructive/property_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/arithmetic.h"
#include "common/number_text.h"
#include "figures/figure_axes.h"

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

// Where the viewport lies, in pixels and in the world coordinates drawn into it.
struct PlotPlace {
  int left = 0, top = 0, right = 0, bottom = 0;  // viewport corners, pixels
  int cellWidth = 8, cellHeight = 16;            // pixels of a text cell
  PlotScale scale;
};

PlotPlace plotPlace(const platform::ModeInfo& mode, const PlotScale& scale) {
  const int maxX = mode.width - 1, maxY = mode.height - 1;
  return {position(quotient(maxX, 20)), position(quotient(maxY, 100)),
          position(maxX * single(0.95f)), position(maxY * Real(0.75)),
          mode.cellWidth, mode.cellHeight, scale};
}

// The text row over the pixel row of property value v.
int rowOf(const PlotPlace& p, double v) {
  const double y = p.top + (1 - v / p.scale.top) * (p.bottom - p.top);
  return static_cast<int>(std::floor(y / p.cellHeight)) + 1;
}

// The text column over the pixel column of ln(hours) u.
int columnOf(const PlotPlace& p, double u) {
  const PlotRange& r = p.scale.range;
  const double x = p.left + (u - r.plotLeft) / (r.plotRight - r.plotLeft) * (p.right - p.left);
  return static_cast<int>(std::floor(x / p.cellWidth)) + 1;
}

// The columns left and right of the viewport: 1 to 4 and 77 to 80 in every mode.
int leftMarginEnd(const PlotPlace& p) { return p.left / p.cellWidth; }
int rightMarginStart(const PlotPlace& p) { return (p.right + 1) / p.cellWidth + 1; }

// A value as its label shows it: 67.5 -> "67.5", 0.25 -> "0.25".
std::string valueLabel(double v) { return figures::shortNumber(v, 4); }

// Round property values up the left edge, each with a tick into the plot and
// its value in the margin beside it (right-aligned, spilling over the frame
// only when wider than the margin): top = 112.2 -> 0, 20, ..., 100.
void propertyScale(platform::Screen& screen, const PlotPlace& p) {
  const double step = figures::niceStep(0, p.scale.top, 6);
  const PlotRange& r = p.scale.range;
  const float tickEnd = singleOf(r.plotLeft + (Real(r.plotRight) - r.plotLeft) / 80);
  int lastRow = 0;
  for (int n = 0; n * step <= p.scale.top * (1 + 1e-9); ++n) {
    const double v = n * step;
    const int row = rowOf(p, v);
    if (row == lastRow) continue;
    lastRow = row;
    if (v > 0 && v < p.scale.top) {  // 0 and the top lie on the frame
      screen.graphics().line(singleOf(r.plotLeft), singleOf(v), tickEnd, singleOf(v),
                             lightGreyColour, solidLine);
    }
    const std::string label = valueLabel(v);
    const int width = static_cast<int>(label.size());
    screen.putLabel(row, std::max(1, leftMarginEnd(p) - width + 1), label);
  }
}

// Each group's number, as the selection dialogue counts them, in the last
// text row wholly inside the viewport, under the group's column of circles;
// a number that would touch the one before it moves right.
void groupNumbers(platform::Screen& screen, const PlotPlace& p, const PropertyGroups& g) {
  const int row = (p.bottom + 1) / p.cellHeight;
  const int lastColumn = (p.right + 1) / p.cellWidth;
  int nextFree = p.left / p.cellWidth + 1;  // the first column inside
  for (long j = 1; j <= g.count; ++j) {
    const std::string label = std::to_string(j);
    const int width = static_cast<int>(label.size());
    const int column = std::max(nextFree, columnOf(p, g.groupLogTime(j)) - (width - 1) / 2);
    if (column + width - 1 > lastColumn) break;
    screen.putLabel(row, column, label);
    nextFree = column + width + 1;
  }
}

// The end-point value in the right margin, on the row of its line; none when
// the line lies outside the plot.
void endPointLabel(platform::Screen& screen, const PlotPlace& p, double endPoint) {
  if (!(endPoint >= 0 && endPoint <= p.scale.top)) return;
  const std::string label = valueLabel(endPoint);
  const int width = static_cast<int>(label.size());
  const int column = std::min(rightMarginStart(p), platform::screenColumns - width + 1);
  screen.putLabel(rowOf(p, endPoint), std::max(1, column), label);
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
  // The numbers lie in the text cells over the picture and stay out of the
  // transcript, which holds the dialogue.
  const PlotPlace place = plotPlace(screen.modeInfo(), scale);
  propertyScale(screen, place);
  groupNumbers(screen, place, groups);
  endPointLabel(screen, place, ws.endPointValue);
  temperatureLine(screen, temperature);
  return scale.range;
}

}  // namespace tieval
