// The thermal endurance graph. The horizontal world coordinate mirrors
// x = 1/K, u = xLeft + xRight - x, so that the lowest temperature stands at the
// left edge and temperature increases to the right; every point and line of
// data is drawn at its u. Labels go into the text cells, which lie over the
// pixels when the picture is shown or saved (a blank erases nothing), so
// writing some of them before the lines changes nothing.
#include "tieval/output/endurance_graph.h"

#include <cstdint>

#include "common/arithmetic.h"
#include "common/number_text.h"
#include "figures/endurance_mapping.h"
#include "figures/finish_prompt.h"
#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "tieval/output/output_names.h"
#include "tieval/statistics/confidence_limits.h"

namespace tieval {

namespace {

using common::kelvinOffset;
using common::naturalLog;
using common::quotient;
using common::Real;
using common::Separator;
using common::stored;
using common::storedInt16;
using platform::Graphics;
using platform::Screen;
using platform::backgroundColour;
using platform::dashedLine;
using platform::foregroundColour;
using platform::lightGreyColour;
using platform::ModeInfo;
using platform::solidLine;

// The temperature axis spans this much of x (1/K), as a single:
// 0.0007999999797903001308441162109375.
constexpr Real xRange = common::single(figures::screenGraphWidthSingle);
// The right end of the legend samples, as a share of the width:
// 0.85000002384185791015625.
constexpr Real legendEnd = common::single(0.85f);
constexpr int confidenceSegments = 50;
constexpr int legendColumn = 40;

// The axis ranges, fixed relative to TI.
struct GraphScale {
  std::int16_t tickStep = 0;  // degrees Celsius between temperature ticks
  double xRight = 0;          // 1/K at TI - 20, the lowest temperature (left edge)
  double xLeft = 0;           // 1/K at the highest temperature (right edge)
  double yBottom = 0;         // ln(10 hours)
  double yTop = 0;            // ln(100000 hours)
  double xSpan = 0;           // 1/K
  double ySpan = 0;           // ln(hours)
  std::int16_t tLow = 0;      // first temperature tick, degrees Celsius
  std::int16_t tHigh = 0;     // last temperature tick, degrees Celsius
};

// v rounded, then cut to tens toward zero: 179.5 -> 180, 175.4 -> 170,
// -14.6 -> -10.
std::int16_t roundedTens(Real v) {
  return common::checkedInt16(10L * (common::roundedInt32(v) / 10));
}

// The last temperature tick: the axis's highest temperature, 1/xLeft - 273.15,
// cut to tens. From a TI of about 955 degrees on it lies beyond what a tick
// can stand for, and the ticks stop at 32760, the last that can; where xLeft
// is below zero the axis reaches no temperature and no tick is drawn.
std::int16_t lastTick(double xLeft) {
  constexpr std::int16_t highestTick = 32760, noTick = -32768;
  if (xLeft == 0) return highestTick;
  const Real t = quotient(1, xLeft) - kelvinOffset;
  if (t > 32767) return highestTick;
  if (t < -32768) return noTick;
  return roundedTens(t);
}

// TI = 189.394: ticks every 20 from 170 to 410, the axis from 169.4 to about
// 411.9 degrees.
GraphScale graphScale(const Workspace& ws) {
  const Real ti = ws.temperatureIndex;  // degrees Celsius
  GraphScale s;
  s.tickStep = ti > 180 ? 20 : 10;
  s.xRight = stored(quotient(1, ti - 20 + kelvinOffset));
  s.xLeft = stored(s.xRight - xRange);
  s.yBottom = stored(naturalLog(10));
  s.yTop = stored(5 * naturalLog(10));
  s.xSpan = stored(Real(s.xRight) - s.xLeft);
  s.ySpan = stored(Real(s.yTop) - s.yBottom);
  s.tLow = roundedTens(ti - 10);
  s.tHigh = lastTick(s.xLeft);
  return s;
}

// World coordinates and radii reach the drawing operations in single precision.
float asSingle(Real v) { return static_cast<float>(v); }

// The plot position of x (1/K).
Real plotPosition(const GraphScale& s, Real x) { return s.xLeft - x + s.xRight; }

void clearGraphicsScreen(Screen& screen) {
  screen.locate(1, 1);
  screen.setCursorVisible(false);
  screen.clear();
}

// The plot area with margins scaled to the mode, framed in colour 7:
// (6, 22)-(633, 474) in 640 x 480, (7, 16)-(712, 344) in 720 x 348.
void drawPlotArea(const ModeInfo& mode, Graphics& graphics) {
  // The largest pixel column and row; products in double precision.
  const double maxX = mode.width - 1, maxY = mode.height - 1;
  // 0.04500000178813934326171875 and 0.9900000095367431640625
  const double topMargin = 0.045f, farEdge = 0.99f;
  graphics.viewport(storedInt16(maxX / 100), storedInt16(maxY * topMargin),
                    storedInt16(maxX * farEdge), storedInt16(maxY * farEdge), backgroundColour,
                    lightGreyColour);
}

void setWorldCoordinates(const GraphScale& s, Graphics& graphics) {
  graphics.world(asSingle(s.xLeft), asSingle(s.yBottom), asSingle(s.xRight), asSingle(s.yTop));
}

bool multipleOf50(double t) { return common::roundedInt32(t) % 50 == 0; }

// Multiples of 50 get a label in the row above the last, under their tick,
// but none right at the left edge; one near the right edge only moves the
// cursor. TI = 150: 150, 200, 250 and 300 in columns 11, 36, 56 and 73. A
// label that cannot be placed is left out: one whose tick lies past the right
// edge (the last tick, cut to tens toward zero, below 0 degrees), and one too
// long for the rest of its row (four or five digits near the right edge),
// which would otherwise wrap and scroll the screen.
void labelTemperature(const GraphScale& s, Screen& screen, double t, double u) {
  if (!multipleOf50(t) || !(u - Real(s.xLeft) > quotient(s.xSpan, 40))) return;
  const Real column = quotient(u - Real(s.xLeft), s.xSpan) * 80 - 1;
  if (!(column < platform::screenColumns + 0.5L)) return;
  screen.locate(screen.rows() - 1, storedInt16(column));
  const common::Number label = common::realNumber(t);
  // Its last character may not reach the last column: the cursor would wrap
  // past the window's last row.
  const bool fits = screen.column() + static_cast<int>(common::plainForm(label).size()) <=
                    platform::screenColumns;
  if (s.xRight - Real(u) > quotient(s.xSpan, 20) && fits) {
    common::printPlain(screen, label, Separator::none);
  }
}

// Ticks hang from the top edge and stand on the bottom edge, twice as long
// at multiples of 50.
void drawTemperatureTick(const GraphScale& s, Graphics& graphics, double t, double u) {
  const double length = stored(quotient(s.ySpan, multipleOf50(t) ? 25 : 50));  // ln(hours)
  graphics.line(asSingle(u), asSingle(s.yTop - Real(length)), asSingle(u), asSingle(s.yTop));
  graphics.line(asSingle(u), asSingle(s.yBottom), asSingle(u), asSingle(s.yBottom + Real(length)));
}

void drawTemperatureAxis(const GraphScale& s, Screen& screen) {
  for (double t = s.tLow; t <= s.tHigh; t += s.tickStep) {
    const double u = stored(plotPosition(s, quotient(1, t + kelvinOffset)));
    labelTemperature(s, screen, t, u);
    drawTemperatureTick(s, screen.graphics(), t, u);
  }
}

// 10^d as a single: 100, 1000, 10000.
float powerOfTen(int d) {
  float p = 1;
  for (int i = 0; i < d; ++i) p *= 10;
  return p;
}

// 100, 1000 and 10000 hours: ticks on both side edges, labels in column 3,
// rows 23, 15 and 8 of 30 (19, 13 and 7 of 25).
void drawTimeAxis(const GraphScale& s, Screen& screen) {
  Graphics& graphics = screen.graphics();
  const Real length = quotient(s.xSpan, 50);  // 1/K
  for (int d = 2; d <= 4; ++d) {
    const double y = stored(d * naturalLog(10));  // ln(hours)
    graphics.line(asSingle(s.xLeft), asSingle(y), asSingle(s.xLeft + length), asSingle(y));
    graphics.line(asSingle(s.xRight), asSingle(y), asSingle(s.xRight - length), asSingle(y));
    const auto q = static_cast<std::int16_t>((d - 1) * screen.rows() / 4);
    screen.locate(screen.rows() - q, 3);
    common::printPlain(screen, common::singleNumber(powerOfTen(d)), Separator::none);
  }
}

// y = a + b x, from the lowest temperature at the left to the highest.
void drawRegressionLine(const Workspace& ws, const GraphScale& s, Graphics& graphics) {
  const Real a = ws.regressionIntercept, b = ws.regressionSlope;
  graphics.line(asSingle(s.xLeft), asSingle(b * s.xRight + a), asSingle(s.xRight),
                asSingle(b * s.xLeft + a));
}

// The lower 95% confidence bound of y in 50 dashed pieces across the width,
// each starting its dash pattern afresh.
void drawConfidenceCurve(const Workspace& ws, const GraphScale& s, Graphics& graphics) {
  const double h = stored(quotient(s.xSpan, confidenceSegments));  // 1/K
  for (int m = 0; m < confidenceSegments; ++m) {
    const double x1 = stored(m * Real(h) + s.xLeft);
    const double x2 = stored(Real(x1) + h);
    graphics.line(asSingle(plotPosition(s, x1)),
                  asSingle(lowerLimitY(ws, x1, ws.meanInvTemp, ws.invTempVariance)),
                  asSingle(plotPosition(s, x2)),
                  asSingle(lowerLimitY(ws, x2, ws.meanInvTemp, ws.invTempVariance)),
                  foregroundColour, dashedLine);
  }
}

void drawMeanPoints(const Workspace& ws, const GraphScale& s, Graphics& graphics) {
  const float radius = asSingle(quotient(s.xSpan, 250));
  for (long i = 1; i <= ws.groupCount; ++i) {
    graphics.circle(asSingle(plotPosition(s, ws.invTemp(i))), asSingle(ws.meanLogTime(i)), radius);
  }
}

// A text cell sets only its glyph's pixels, so the blanks after "Regression"
// erase nothing under them.
void writeLegend(Screen& screen) {
  screen.locate(5, legendColumn);
  common::printText(screen, "Regression                         ", Separator::lineEnd);
  screen.locate(7, legendColumn);
  common::printText(screen, "95% Confidence", Separator::none);
}

// A sample of each line beside its legend text, at the heights of text rows
// 5 and 7.
void drawLegendSamples(const ModeInfo& mode, const GraphScale& s, Graphics& graphics) {
  const float from = asSingle(s.xLeft + 0.75L * s.xSpan);
  const float to = asSingle(s.xLeft + legendEnd * s.xSpan);
  const float solidY = asSingle((5 - quotient(14, mode.textRows)) * naturalLog(10));
  const float dashedY = asSingle((5 - quotient(22, mode.textRows)) * naturalLog(10));
  graphics.line(from, solidY, to, solidY, foregroundColour, solidLine);
  graphics.line(from, dashedY, to, dashedY, foregroundColour, dashedLine);
}

void drawIndividualPoints(const Workspace& ws, const GraphScale& s, Graphics& graphics) {
  const float radius = asSingle(quotient(s.xSpan, 640));
  for (long i = 1; i <= ws.groupCount; ++i) {
    const float u = asSingle(plotPosition(s, ws.invTemp(i)));
    for (long j = 1; j <= ws.knownCount(i); ++j) {
      graphics.circle(u, asSingle(ws.logTime.get(i, j)), radius);
    }
  }
}

// The picture as the screen shows it, one pixel per pixel, rewritten on
// every showing.
void saveGraphPicture(const Workspace& ws, const Screen& screen) {
  platform::writePng(platform::composeFrame(screen),
                     pictureFileName(ws.dataFileName));
}

}  // namespace

void enduranceGraph(Workspace& ws, platform::Console& console) {
  Screen& screen = console.screen();
  screen.setGraphicsMode();
  const GraphScale scale = graphScale(ws);
  clearGraphicsScreen(screen);
  drawPlotArea(screen.modeInfo(), screen.graphics());
  setWorldCoordinates(scale, screen.graphics());
  drawTemperatureAxis(scale, screen);
  drawTimeAxis(scale, screen);
  drawRegressionLine(ws, scale, screen.graphics());
  drawConfidenceCurve(ws, scale, screen.graphics());
  drawMeanPoints(ws, scale, screen.graphics());
  writeLegend(screen);
  drawLegendSamples(screen.modeInfo(), scale, screen.graphics());
  drawIndividualPoints(ws, scale, screen.graphics());
  figures::showFinishPrompt(screen);
  saveGraphPicture(ws, screen);
}

}  // namespace tieval
