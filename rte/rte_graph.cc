// The RTE graph. As in the thermal endurance graph, the horizontal world
// coordinate mirrors x = 1/K, u = xLeft + xRight - x, so that temperature
// increases to the right; labels go into the text cells over the pixels.
#include "rte/rte_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/arithmetic.h"
#include "common/number_text.h"
#include "figures/endurance_mapping.h"
#include "figures/finish_prompt.h"
#include "platform/failure.h"
#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "rte/rte_outputs.h"

namespace rte {

namespace {

using common::naturalLog;
using common::quotient;
using common::Real;
using common::Separator;
using common::stored;
using platform::dashedLine;
using platform::dottedLine;
using platform::foregroundColour;
using platform::Graphics;
using platform::Screen;
using platform::solidLine;

constexpr double xMargin = 0.0001;  // room beyond the hotter material's mean point, 1/K
constexpr int curveSegments = 50;
// The correlation time stays at least this many decades (a factor of 2) below
// the top edge, so that the construction never runs along the frame.
constexpr double topRoom = 0.3;
constexpr int legendColumn = 48;

// The axes and where the plot area lies on the screen.
struct GraphScale {
  double xRight = 0, xLeft = 0;  // 1/K at the left (coldest) and the right (hottest) edge
  double yBottom = 0, yTop = 0;  // ln(hours) at the bottom and the top edge
  int topDecade = 5;             // the top edge is 10^topDecade hours
  int left = 0, top = 0, right = 0, bottom = 0;  // the plot area, screen pixels
  int textRows = 25, cellWidth = 8, cellHeight = 16;
};

// From 20 K below the coldest of ATE, RTE and its lower limit over 0.0008 1/K,
// further when a mean point lies beyond; from 10 h up to a decade at least
// twice the correlation time, at least 100000 h: 37146 h -> 100000 h,
// 69188 h -> 1000000 h.
GraphScale graphScale(const RteRun& run, const platform::ModeInfo& mode) {
  const RteResult& r = run.result;
  GraphScale s;
  const double coldest = std::min({run.ate, r.relativeEndurance, r.lowerLimit});
  s.xRight = stored(quotient(1, figures::kelvin(coldest - 20)));
  // Below absolute zero there is nothing to draw.
  if (!(s.xRight > 0)) platform::fail("Illegal function call");
  s.xLeft = std::min({s.xRight - figures::screenGraphWidth, run.reference.meanInvTemp - xMargin,
                      run.candidate.meanInvTemp - xMargin});
  // A mean point at or beyond infinite temperature: the axis ends at twice
  // the coldest absolute temperature.
  if (!(s.xLeft > 0)) s.xLeft = s.xRight / 2;
  s.topDecade = std::max(5, static_cast<int>(std::ceil(std::log10(r.correlationTime) + topRoom)));
  s.yBottom = stored(naturalLog(10));
  s.yTop = stored(s.topDecade * naturalLog(10));
  s.left = common::roundedInt32(mode.width / 100.0);
  s.top = common::roundedInt32((mode.height - 1) * 0.045);
  s.right = common::roundedInt32((mode.width - 1) * 0.99);
  s.bottom = common::roundedInt32((mode.height - 1) * 0.99);
  s.textRows = mode.textRows;
  s.cellWidth = mode.cellWidth;
  s.cellHeight = mode.cellHeight;
  return s;
}

float asSingle(double v) { return static_cast<float>(v); }

double plotPosition(const GraphScale& s, double x) { return s.xLeft - x + s.xRight; }

// A cell index far off the screen for a point far off it (or not a number),
// so that it converts to int.
int cellIndex(double pixel, int cellSize) {
  const double cell = std::floor(pixel / cellSize) + 1;
  return cell > -1000 && cell < 1000 ? static_cast<int>(cell) : -1000;
}

// The text cell over a point of the plot: row and column from 1.
int rowAt(const GraphScale& s, double y) {
  return cellIndex(s.top + (s.yTop - y) / (s.yTop - s.yBottom) * (s.bottom - s.top), s.cellHeight);
}
int columnAt(const GraphScale& s, double u) {
  return cellIndex(s.left + (u - s.xLeft) / (s.xRight - s.xLeft) * (s.right - s.left), s.cellWidth);
}
// The world y at the middle of a text row.
double yOfRow(const GraphScale& s, int row) {
  const double pixel = (row - 0.5) * s.cellHeight;
  return s.yTop - (pixel - s.top) / (s.bottom - s.top) * (s.yTop - s.yBottom);
}

// Writes text at a cell when it fits inside the plot area's rows and columns
// and the cells are still blank, so that no label covers another; false when
// it did not.
bool label(Screen& screen, const GraphScale& s, int row, int column, std::string_view text) {
  const int lastColumn = s.right / s.cellWidth;
  const int end = column + static_cast<int>(text.size());
  if (row < 2 || row > s.textRows || column < 2 || end > lastColumn) return false;
  for (int c = column; c < end; ++c) {
    if (screen.cell(row, c) != ' ') return false;
  }
  screen.locate(row, column);
  common::printText(screen, text, Separator::none);
  return true;
}

void drawPlotArea(const GraphScale& s, Graphics& graphics) {
  graphics.viewport(s.left, s.top, s.right, s.bottom, platform::backgroundColour,
                    platform::lightGreyColour);
  graphics.world(asSingle(s.xLeft), asSingle(s.yBottom), asSingle(s.xRight), asSingle(s.yTop));
}

// Ticks every 10 K (every 20 K for a span above 250 K, and coarser for
// spans of thousands), twice as long at multiples of 50, which are labelled
// in the row above the last.
void drawTemperatureAxis(const GraphScale& s, Screen& screen) {
  const double coldest = figures::celsiusAt(s.xRight), hottest = figures::celsiusAt(s.xLeft);
  int step = hottest - coldest > 250 ? 20 : 10;
  for (int coarser : {50, 100, 500, 1000, 5000, 10000}) {
    if ((hottest - coldest) / step > 40) step = coarser;
  }
  if (!(hottest < 1e6)) return;  // no axis worth the name
  const double ySpan = s.yTop - s.yBottom;
  for (int t = step * static_cast<int>(std::ceil(coldest / step)); t <= hottest; t += step) {
    const double u = plotPosition(s, figures::inverseKelvin(t));
    const double length = ySpan / (t % 50 == 0 ? 25 : 50);
    screen.graphics().line(asSingle(u), asSingle(s.yTop - length), asSingle(u), asSingle(s.yTop));
    screen.graphics().line(asSingle(u), asSingle(s.yBottom), asSingle(u), asSingle(s.yBottom + length));
    if (t % 50 == 0) label(screen, s, s.textRows - 1, columnAt(s, u) - 1, std::to_string(t));
  }
}

// A tick at every decade on both side edges, labelled 100 up to the one
// below the top.
void drawTimeAxis(const GraphScale& s, Screen& screen) {
  const double length = (s.xRight - s.xLeft) / 50;
  double hours = 10;
  for (int d = 2; d < s.topDecade; ++d) {
    hours *= 10;
    const double y = d * std::log(10.0);
    screen.graphics().line(asSingle(s.xLeft), asSingle(y), asSingle(s.xLeft + length), asSingle(y));
    screen.graphics().line(asSingle(s.xRight), asSingle(y), asSingle(s.xRight - length), asSingle(y));
    screen.locate(std::min(rowAt(s, y), s.textRows), 3);
    common::printPlain(screen, common::realNumber(hours), Separator::none);
  }
}

double lineY(const RteData& m, double x) { return m.regressionIntercept + m.regressionSlope * x; }

// The line, its lower confidence curve in dashed pieces that each start the
// pattern afresh, and its mean point.
void drawMaterial(const GraphScale& s, Graphics& graphics, const RteData& m) {
  graphics.line(asSingle(s.xLeft), asSingle(lineY(m, s.xRight)), asSingle(s.xRight),
                asSingle(lineY(m, s.xLeft)));
  const double h = (s.xRight - s.xLeft) / curveSegments;
  for (int i = 0; hasConfidenceCurve(m) && i < curveSegments; ++i) {
    const double x1 = s.xLeft + i * h, x2 = x1 + h;
    graphics.line(asSingle(plotPosition(s, x1)), asSingle(lowerLineLimit(m, x1)),
                  asSingle(plotPosition(s, x2)), asSingle(lowerLineLimit(m, x2)), foregroundColour,
                  dashedLine);
  }
  graphics.circle(asSingle(plotPosition(s, m.meanInvTemp)), asSingle(m.grandMeanLogTime),
                  asSingle((s.xRight - s.xLeft) / 250));
}

// Each line's name beside its mean point: the line that lies higher there is
// named above and to the right of the point, the other below and to the left,
// both away from where the falling lines run; one row further out when a
// label stands there already.
void labelMaterial(const GraphScale& s, Screen& screen, const RteData& m, const RteData& other,
                   std::string_view name) {
  const double u = plotPosition(s, m.meanInvTemp);
  const int row = rowAt(s, m.grandMeanLogTime), column = columnAt(s, u);
  const int size = static_cast<int>(name.size());
  const bool above = lineY(m, m.meanInvTemp) >= lineY(other, m.meanInvTemp);
  for (int out = 1; out <= 3; ++out) {
    if (above ? label(screen, s, row - out, column + 1 + out, name)
              : label(screen, s, row + out, column - out - size, name)) {
      return;
    }
  }
}

// Up from ATE to the reference line, across at the correlation time from
// the left edge, where it is labelled beside the time axis, down from the
// candidate line to RTE; the two meeting points circled.
void drawConstruction(const GraphScale& s, Screen& screen, const RteRun& run) {
  const RteResult& r = run.result;
  Graphics& graphics = screen.graphics();
  const float uAte = asSingle(plotPosition(s, r.correlationInvTemp));
  const float uRte = asSingle(plotPosition(s, r.candidateInvTemp));
  const float yc = asSingle(r.correlationLogTime);
  graphics.line(uAte, asSingle(s.yBottom), uAte, yc, foregroundColour, dottedLine);
  graphics.line(asSingle(s.xLeft), yc, std::max(uAte, uRte), yc, foregroundColour, dottedLine);
  graphics.line(uRte, yc, uRte, asSingle(s.yBottom), foregroundColour, dottedLine);
  const float radius = asSingle((s.xRight - s.xLeft) / 160);
  graphics.circle(uAte, yc, radius);
  graphics.circle(uRte, yc, radius);
  const int labelRow = s.textRows - 3;
  label(screen, s, labelRow, columnAt(s, uAte) + 1, "ATE");
  label(screen, s, labelRow, columnAt(s, uRte) - 4, "RTE");
  const int tcRow = rowAt(s, yc);
  if (!label(screen, s, tcRow - 1, 3, "tc")) label(screen, s, tcRow + 1, 3, "tc");
}

// The legend in the upper right, a sample of each line style beside its text.
void drawLegend(const GraphScale& s, Screen& screen, const RteRun& run) {
  const struct {
    int row;
    const char* text;
    std::uint16_t style;
  } entries[] = {{5, "Regression", solidLine},
                 {7, "95% Confidence", dashedLine},
                 {9, "Construction", dottedLine}};
  const float from = asSingle(s.xLeft + 0.80 * (s.xRight - s.xLeft));
  const float to = asSingle(s.xLeft + 0.90 * (s.xRight - s.xLeft));
  for (const auto& e : entries) {
    label(screen, s, e.row, legendColumn, e.text);
    const float y = asSingle(yOfRow(s, e.row));
    screen.graphics().line(from, y, to, y, foregroundColour, e.style);
  }
  // A line without its curve says so under the legend.
  int noteRow = 11;
  for (const auto& [m, role] : {std::pair{&run.reference, "reference"},
                                std::pair{&run.candidate, "candidate"}}) {
    if (!hasConfidenceCurve(*m)) label(screen, s, noteRow++, legendColumn - 14, missingCurveNote(*m, role));
  }
  screen.locate(3, legendColumn);
  common::printTemplate(screen, "RTE ###.#_, lower limit ###.#",
                        {common::realNumber(run.result.relativeEndurance),
                         common::realNumber(run.result.lowerLimit)},
                        Separator::none);
}

}  // namespace

void rteGraph(const RteRun& run, Screen& screen) {
  screen.setGraphicsMode();
  const GraphScale scale = graphScale(run, screen.modeInfo());
  screen.locate(1, 1);
  screen.setCursorVisible(false);
  screen.clear();
  drawPlotArea(scale, screen.graphics());
  drawTemperatureAxis(scale, screen);
  drawTimeAxis(scale, screen);
  drawMaterial(scale, screen.graphics(), run.reference);
  drawMaterial(scale, screen.graphics(), run.candidate);
  drawLegend(scale, screen, run);
  drawConstruction(scale, screen, run);
  labelMaterial(scale, screen, run.reference, run.candidate, "Reference");
  labelMaterial(scale, screen, run.candidate, run.reference, "Candidate");
  figures::showFinishPrompt(screen);
  platform::writePng(platform::composeFrame(screen), graphFileName(run));
}

}  // namespace rte
