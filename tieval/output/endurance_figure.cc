// The print figure of the thermal endurance graph. The horizontal axis is
// linear in x = 1/K, mirrored so that temperature increases to the right as
// on the screen; the vertical axis is ln(hours), labelled in hours.
#include "tieval/output/endurance_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/arithmetic.h"
#include "common/utf8_text.h"
#include "figures/endurance_mapping.h"
#include "figures/figure_axes.h"
#include "figures/figure_heading.h"
#include "figures/figure_style.h"
#include "platform/failure.h"
#include "tieval/output/mark_places.h"
#include "tieval/output/stated_result.h"
#include "tieval/statistics/confidence_limits.h"

namespace tieval {

namespace {

using namespace figures::style;
using figures::decadesCovering;
using figures::fixedNumber;
using figures::hoursLabel;
using figures::inverseKelvin;
using figures::Occupied;
using figures::shortNumber;
using Box = Occupied::Box;
using Mapping = figures::EnduranceMapping;

constexpr double indexHours = 20000;   // TI is read at this time
constexpr double halvedHours = 10000;  // TI + HIC is read at this time
// The screen graph's width in 1/K, as the single it takes.
constexpr double screenXRange = figures::screenGraphWidthSingle;

constexpr const char* timeAxisTitle = "Time to end point in hours (log scale)";
// The plot lies this far inside the frame: the heading above, the axis
// title and the legend below.
constexpr double plotAbove = 22, plotBelow = 72;

// No text of the figure under 8 points: it is read on the signed report.
constexpr double tickSize = 8;    // points, tick labels
constexpr double legendSize = 8;  // the legend's and the marks' labels

constexpr double specimenRadius = 1.7;
constexpr double meanRadius = 2.7;
constexpr int curveSamples = 200;

const Pen linePen{1.1};
const Pen confidencePen{1.0, Dash::dashed};
const Pen likelihoodPen{0.45, Dash::solid, 0.3};  // thin and grey: a cross-check, not the result
const Pen guidePen{0.7, Dash::dotted, 0.25};
const Pen specimenPen{0.5};

// Above absolute zero by a degree at least.
bool validCelsius(double t) {
  return std::isfinite(t) && t > -static_cast<double>(common::kelvinOffset) + 1;
}

// The screen graph spans TI - 20 up to 0.0008 1/K further; empty when TI
// gives no such span.
struct Span {
  double xFrom = 0;  // 1/K, the low-temperature end
  double xTo = 0;    // 1/K, the high-temperature end
};
std::optional<Span> screenSpan(const Workspace& ws) {
  const double ti = ws.temperatureIndex;
  if (!validCelsius(ti - 20)) return std::nullopt;
  Span s{inverseKelvin(ti - 20), inverseKelvin(ti - 20) - screenXRange};
  if (!(s.xTo > 0)) return std::nullopt;
  return s;
}

// The lower 95% bound of y at x, or NaN where the data cannot give it.
double lowerBound(const Workspace& ws, double x) {
  try {
    return lowerLimitY(ws, x, ws.meanInvTemp, ws.invTempVariance);
  } catch (const platform::Failure&) {
    return NAN;
  }
}

// The temperatures, degrees Celsius, at which the regression line or the
// confidence curve lies within the decades shown, over the screen graph's span.
std::vector<double> visibleLineTemperatures(const Workspace& ws, const Mapping& m) {
  std::vector<double> visible;
  auto span = screenSpan(ws);
  if (!span) return visible;
  const double yLow = m.firstDecade * std::log(10.0), yHigh = m.lastDecade * std::log(10.0);
  for (int i = 0; i <= curveSamples; ++i) {
    const double x = span->xFrom + (span->xTo - span->xFrom) * i / curveSamples;
    const double line = ws.regressionIntercept + ws.regressionSlope * x;
    const double bound = lowerBound(ws, x);
    if ((line >= yLow && line <= yHigh) || (bound >= yLow && bound <= yHigh)) {
      visible.push_back(figures::celsiusAt(x));
    }
  }
  return visible;
}

// The temperatures, degrees Celsius, the axis must show: the data, TI and
// TI + HIC, and the lines where the screen graph shows them; far-off values
// of the result are left to the data's side of the figure.
std::vector<double> temperaturesShown(const Workspace& ws, const Mapping& m) {
  std::vector<double> data;
  for (long i = 1; i <= ws.groupCount; ++i) {
    if (validCelsius(ws.temperatureC(i))) data.push_back(ws.temperatureC(i));
  }
  std::vector<double> result = visibleLineTemperatures(ws, m);
  result.push_back(ws.temperatureIndex);
  result.push_back(ws.outcome.statedTI);
  result.push_back(ws.temperatureIndex + ws.halvingInterval);
  std::vector<double> shown = data;
  const double low = data.empty() ? -1e300 : *std::min_element(data.begin(), data.end()) - 250;
  const double high = data.empty() ? 1e300 : *std::max_element(data.begin(), data.end()) + 400;
  for (double t : result) {
    if (validCelsius(t) && t >= low && t <= high) shown.push_back(t);
  }
  if (shown.empty()) shown = {100, 200};
  return shown;
}

// Labels must keep this much room between them.
constexpr double labelGap = 5;

bool labelsFit(PrintPage& page, const Mapping& m, const std::vector<double>& ticks) {
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const double a = page.textWidth(shortNumber(ticks[i - 1], 1), Font::sans, tickSize);
    const double b = page.textWidth(shortNumber(ticks[i], 1), Font::sans, tickSize);
    if (m.pageXCelsius(ticks[i]) - m.pageXCelsius(ticks[i - 1]) < (a + b) / 2 + labelGap) {
      return false;
    }
  }
  return true;
}

// The smallest round step whose labels do not crowd; the axis ends at the
// first and last tick.
std::vector<double> temperatureTicks(PrintPage& page, Mapping& m,
                                     const std::vector<double>& shown) {
  const double low = *std::min_element(shown.begin(), shown.end());
  const double high = std::max(*std::max_element(shown.begin(), shown.end()), low + 1);
  std::vector<double> ticks;
  for (double step : figures::roundSteps(1, 16)) {
    if (step == 2.5) continue;  // quarter degrees make poor labels
    ticks = figures::roundTicks(low, high, step, 14);
    if (ticks.size() < 2 || !validCelsius(ticks.front())) continue;
    m.xCold = inverseKelvin(ticks.front());
    m.xHot = inverseKelvin(ticks.back());
    if (labelsFit(page, m, ticks)) return ticks;
  }
  if (ticks.size() < 2 || !validCelsius(ticks.front())) {  // no round step fits: the bare range
    ticks = {low, high};
    m.xCold = inverseKelvin(low);
    m.xHot = inverseKelvin(high);
  }
  return ticks;
}

// Decades covering 10 to 100000 h and every time shown, with room for a
// point's circle, within 10^-6 to 10^12.
void timeRange(const Workspace& ws, Mapping& m) {
  constexpr double room = 1.25;
  double low = 10, high = 100000;
  for (long i = 1; i <= ws.groupCount; ++i) {
    for (long j = 1; j <= ws.knownCount(i); ++j) {
      const double hours = std::exp(ws.logTime.get(i, j));
      if (std::isfinite(hours) && hours > 0) {
        low = std::min(low, hours / room);
        high = std::max(high, hours * room);
      }
    }
  }
  figures::DecadeRange d = decadesCovering(std::max(low, 1e-6), std::min(high, 1e12));
  m.firstDecade = d.first;
  m.lastDecade = d.last;
}

void drawTemperatureAxis(PrintPage& page, const Mapping& m, const std::vector<double>& ticks,
                         Occupied& occupied) {
  const PageBox& p = m.plot;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double x = m.pageXCelsius(ticks[i]);
    if (i > 0 && i + 1 < ticks.size()) page.line({x, p.top}, {x, p.bottom()}, gridPen);
    page.line({x, p.bottom()}, {x, p.bottom() - tickLength}, tickPen);
    page.line({x, p.top}, {x, p.top + tickLength}, tickPen);
    const std::string label = shortNumber(ticks[i], 1);
    page.text({x, p.bottom() + 11}, label, Font::sans, tickSize, Align::centre);
    const double w = page.textWidth(label, Font::sans, tickSize);
    occupied.add({x - w / 2, p.bottom() + 3, x + w / 2, p.bottom() + 13});
  }
  page.text({p.left + p.width / 2, p.bottom() + 25},
            "Ageing temperature θ in °C (scale linear in 1/(θ + 273.15 K))", Font::sans,
            titleSize, Align::centre);
}

void drawTimeAxis(PrintPage& page, const Mapping& m) {
  const PageBox& p = m.plot;
  const double decadeHeight = p.height / (m.lastDecade - m.firstDecade);
  const int labelEvery = decadeHeight >= 11 ? 1 : decadeHeight >= 5.5 ? 2 : 3;
  double widest = 0;  // of the labels, for the axis title beside them
  for (int d = m.firstDecade; d <= m.lastDecade; ++d) {
    const double y = m.pageY(d * std::log(10.0));
    if (d > m.firstDecade && d < m.lastDecade) page.line({p.left, y}, {p.right(), y}, gridPen);
    page.line({p.left, y}, {p.left + tickLength, y}, tickPen);
    page.line({p.right(), y}, {p.right() - tickLength, y}, tickPen);
    if ((d - m.firstDecade) % labelEvery == 0) {
      const std::string label = hoursLabel(std::pow(10.0, d));
      page.text({p.left - 4, y + 2.7}, label, Font::sans, tickSize, Align::right);
      widest = std::max(widest, page.textWidth(label, Font::sans, tickSize));
    }
    if (d == m.lastDecade || decadeHeight < 14) continue;
    for (int k = 2; k <= 9; ++k) {  // minor ticks at 2..9 times the decade
      const double ym = m.pageY(std::log(k * std::pow(10.0, d)));
      page.line({p.left, ym}, {p.left + tickLength / 2, ym}, tickPen);
      page.line({p.right(), ym}, {p.right() - tickLength / 2, ym}, tickPen);
    }
  }
  page.text({p.left - 4 - widest - 5, p.top + p.height / 2}, timeAxisTitle, Font::sans, titleSize,
            Align::centre, true);
}

// y = a + b x over the screen graph's span, or the whole axis without one.
Span lineSpan(const Workspace& ws, const Mapping& m) {
  if (auto span = screenSpan(ws)) return *span;
  return {m.xCold, m.xHot};
}

void drawRegressionLine(PrintPage& page, const Workspace& ws, const Mapping& m,
                        Occupied& occupied) {
  const Span s = lineSpan(ws, m);
  const double a = ws.regressionIntercept, b = ws.regressionSlope;
  const PagePoint from = m.at(s.xFrom, a + b * s.xFrom), to = m.at(s.xTo, a + b * s.xTo);
  if (!std::isfinite(from.y) || !std::isfinite(to.y)) return;
  page.line(from, to, linePen);
  for (int i = 0; i <= 40; ++i) {  // the line as boxes, for the labels to avoid
    const double f = i / 40.0;
    const double x = from.x + f * (to.x - from.x), y = from.y + f * (to.y - from.y);
    occupied.add({x - 2, y - 2, x + 2, y + 2});
  }
}

// The maximum-likelihood line of the cross-check, where a fit was found,
// over the regression line's span.
void drawLikelihoodLine(PrintPage& page, const Workspace& ws, const Mapping& m,
                        Occupied& occupied) {
  const LikelihoodFit& f = ws.likelihoodFit;
  if (!f.fitted) return;
  const Span s = lineSpan(ws, m);
  const PagePoint from = m.at(s.xFrom, f.a + f.b * s.xFrom), to = m.at(s.xTo, f.a + f.b * s.xTo);
  if (!std::isfinite(from.y) || !std::isfinite(to.y)) return;
  page.line(from, to, likelihoodPen);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
    occupied.add({x - 2, y - 2, x + 2, y + 2});
  }
}

// The bound in pieces: a point the data cannot give ends one piece.
void drawConfidenceCurve(PrintPage& page, const Workspace& ws, const Mapping& m) {
  const Span s = lineSpan(ws, m);
  std::vector<PagePoint> piece;
  for (int i = 0; i <= curveSamples; ++i) {
    const double x = s.xFrom + (s.xTo - s.xFrom) * i / curveSamples;
    const PagePoint p = m.at(x, lowerBound(ws, x));
    if (std::isfinite(p.y) && std::fabs(p.y) < 1e6) {
      piece.push_back(p);
    } else {
      page.polyline(piece, confidencePen);
      piece.clear();
    }
  }
  page.polyline(piece, confidencePen);
}

// Circles closer than samePlace print as one: each is drawn once.
void drawPoints(PrintPage& page, const Workspace& ws, const Mapping& m, const MarkOrders* orders,
                Occupied& occupied) {
  std::vector<PagePoint> specimens;
  std::vector<double> heights;  // of this temperature's circles; not finite: not drawn
  std::vector<char> drawn;
  std::vector<std::int32_t> own;  // the order where the run found none
  for (long i = 1; i <= ws.groupCount; ++i) {
    if (!validCelsius(ws.temperatureC(i))) continue;
    const double x = m.pageX(ws.invTemp(i));
    heights.clear();
    for (long j = 1; j <= ws.knownCount(i); ++j) {
      const double y = m.pageY(ws.logTime.get(i, j));
      heights.push_back(std::isfinite(y) && std::fabs(y) <= 1e6 ? y : NAN);
    }
    const std::size_t t = static_cast<std::size_t>(i - 1);
    const bool found = orders != nullptr && t < orders->logTimes.size() && orders->logTimes[t].size() == heights.size();
    if (!found) own = logTimeOrder(ws, static_cast<int>(i));
    firstAtEachPlace(std::span<const double>(heights), std::span<const std::int32_t>(found ? orders->logTimes[t] : own),
                     drawn);
    for (std::size_t n = 0; n < heights.size(); ++n) {
      if (!drawn[n]) continue;
      const double y = heights[n];
      specimens.push_back({x, y});
      occupied.add({x - 3, y - 3, x + 3, y + 3});
    }
  }
  page.circles(specimens, specimenRadius, specimenPen, 1);
  std::vector<PagePoint> means;
  for (long i = 1; i <= ws.groupCount; ++i) {
    if (!validCelsius(ws.temperatureC(i))) continue;
    const PagePoint c = m.at(ws.invTemp(i), ws.meanLogTime(i));
    if (std::isfinite(c.y)) means.push_back(c);
  }
  page.circles(means, meanRadius, Pen{0}, 0);
}

// A small diamond on a characteristic point.
void drawMarker(PrintPage& page, PagePoint p) {
  page.polyline({{p.x, p.y - 3.5}, {p.x + 3.5, p.y}, {p.x, p.y + 3.5}, {p.x - 3.5, p.y},
                 {p.x, p.y - 3.5}},
                Pen{0.9});
}

// A label beside `anchor` where it covers nothing already drawn.
void placeLabel(PrintPage& page, const Mapping& m, Occupied& occupied, PagePoint anchor,
                const std::string& text) {
  const double w = page.textWidth(text, Font::sans, legendSize), h = 8;
  std::vector<Box> candidates;
  for (double dy : {-6.0, 6.0 + h, -14.0, 14.0 + h, -22.0, 22 + h, -32.0, 32 + h, -44.0, 44 + h,
                    -58.0, 58 + h}) {
    candidates.push_back({anchor.x + 5, anchor.y + dy - h, anchor.x + 5 + w, anchor.y + dy});
    candidates.push_back({anchor.x - 5 - w, anchor.y + dy - h, anchor.x - 5, anchor.y + dy});
  }
  const PageBox& p = m.plot;
  Box free = occupied.firstFree(candidates, {p.left + 2, p.top + 2, p.right() - 2, p.bottom() - 2});
  const double nearY = std::clamp(anchor.y, free.top, free.bottom);
  const double nearX = std::clamp(anchor.x, free.left, free.right);
  if (std::hypot(nearX - anchor.x, nearY - anchor.y) > 16) {  // far off: a leader to its point
    page.line(anchor, {nearX, nearY}, Pen{0.4, Dash::solid, 0.35});
  }
  if (occupied.overlaps(free)) {  // nowhere free: the label on white paper over the marks
    page.rectangle({free.left - 2, free.top - 1}, free.right - free.left + 4,
                   free.bottom - free.top + 2, Pen{0.4}, 1);
  }
  page.text({free.left, free.bottom - 1.5}, text, Font::sans, legendSize, Align::left);
  occupied.add(free);
}

bool insidePlot(const Mapping& m, PagePoint q) {
  return q.x >= m.plot.left && q.x <= m.plot.right() && q.y >= m.plot.top &&
         q.y <= m.plot.bottom();
}

// The labels of the marks: the result as the report states it. Where TI is
// adjusted for dispersion, the regression line's own points are named as
// such, and the stated TI has a mark of its own on the 20000 h guide.
std::string crossingLabel(const Workspace& ws) {
  if (ws.outcome.tiAdjusted) {
    return "Regression line at 20 000 h: " + fixedNumber(ws.temperatureIndex, 1) + " °C";
  }
  return statedTIText(ws) + " at 20 000 h";
}

std::string halvedLabel(const Workspace& ws) {
  if (ws.outcome.tiAdjusted) return "Regression line at 10 000 h, " + statedHICText(ws);
  return statedTIName(ws) + " + " + statedHICName(ws) + " at 10 000 h, " + statedHICText(ws);
}

// Dotted guides from the axes to the regression line at 20000 h and at
// 10000 h, and to an adjusted TI, a diamond on each and their values beside
// them. Returns whether the stated TI is shown.
bool markCharacteristics(PrintPage& page, const Workspace& ws, const Mapping& m,
                         Occupied& occupied) {
  const double ti = ws.temperatureIndex, hic = ws.halvingInterval;
  if (!validCelsius(ti)) return false;
  auto shownAt = [&](double celsius, double hours) -> std::optional<PagePoint> {
    if (!validCelsius(celsius)) return std::nullopt;
    const PagePoint q{m.pageXCelsius(celsius), m.pageY(std::log(hours))};
    return insidePlot(m, q) ? std::optional(q) : std::nullopt;
  };
  const std::optional<PagePoint> tiPoint = shownAt(ti, indexHours);
  const std::optional<PagePoint> hicPoint = shownAt(ti + hic, halvedHours);
  const std::optional<PagePoint> adjustedPoint =
      ws.outcome.tiAdjusted ? shownAt(ws.outcome.statedTI, indexHours) : std::nullopt;
  const PageBox& p = m.plot;
  for (const std::optional<PagePoint>& q : {tiPoint, hicPoint, adjustedPoint}) {
    if (!q) continue;
    page.line({p.left, q->y}, *q, guidePen);
    page.line({q->x, p.bottom()}, *q, guidePen);
    drawMarker(page, *q);
    occupied.add({q->x - 4, q->y - 4, q->x + 4, q->y + 4});
  }
  if (adjustedPoint) placeLabel(page, m, occupied, *adjustedPoint, statedTIText(ws));
  if (tiPoint) placeLabel(page, m, occupied, *tiPoint, crossingLabel(ws));
  if (hicPoint) placeLabel(page, m, occupied, *hicPoint, halvedLabel(ws));
  return ws.outcome.tiAdjusted ? adjustedPoint.has_value() : tiPoint.has_value();
}

// The samples and texts of the legend in rows under the axis title, each
// entry as wide as its text.
void drawLegend(PrintPage& page, const PageBox& frame, const Mapping& m, const Workspace& ws,
                bool tiShown) {
  enum Sample { specimen, mean, regression, confidence, characteristic, likelihood };
  struct Entry {
    Sample sample;
    const char* text;
  };
  const std::string characteristics =
      ws.outcome.tiAdjusted ? "Regression line at 20 000 h and 10 000 h, TI adjusted for dispersion"
                            : statedTIName(ws) + " at 20 000 h and " + statedHICName(ws);
  std::vector<Entry> entries = {{specimen, "Time to end point of a specimen"},
                                {mean, "Mean of ln(time) at a temperature"},
                                {regression, "Regression line"},
                                {confidence, "Lower 95 % confidence limit"},
                                {characteristic, characteristics.c_str()}};
  if (ws.likelihoodFit.fitted) entries.push_back({likelihood, "Maximum-likelihood fit (cross-check)"});
  constexpr double sampleWidth = 18, sampleGap = 5, entryGap = 14, rowHeight = 12;
  double x = frame.left + 4, y = m.plot.bottom() + 42;
  for (const Entry& e : entries) {
    const double width = sampleWidth + sampleGap + page.textWidth(e.text, Font::sans, legendSize);
    if (x + width > frame.right() && x > frame.left + 4) {
      x = frame.left + 4;
      y += rowHeight;
    }
    const double mid = y - 2.5;
    switch (e.sample) {
      case specimen: page.circle({x + 9, mid}, specimenRadius, specimenPen, 1); break;
      case mean: page.circle({x + 9, mid}, meanRadius, Pen{0}, 0); break;
      case regression: page.line({x, mid}, {x + sampleWidth, mid}, linePen); break;
      case confidence: page.line({x, mid}, {x + sampleWidth, mid}, confidencePen); break;
      case likelihood: page.line({x, mid}, {x + sampleWidth, mid}, likelihoodPen); break;
      case characteristic:
        page.line({x, mid}, {x + sampleWidth, mid}, guidePen);
        drawMarker(page, {x + 9, mid});
        break;
    }
    page.text({x + sampleWidth + sampleGap, y}, e.text, Font::sans, legendSize, Align::left);
    x += width + entryGap;
  }
  if (!tiShown) {
    const std::string note = statedTIText(ws) + ": outside the figure.";
    page.text({frame.left + 4, y + rowHeight}, note, Font::sans, legendSize, Align::left);
  }
}

// The axes within `frame`, with the mapping onto the page they give.
EnduranceAxes axesAndMapping(PrintPage& page, const Workspace& ws, const PageBox& frame,
                             Mapping& m) {
  m.plot = {frame.left + 54, frame.top + plotAbove, frame.width - 54 - 8,
            frame.height - plotAbove - plotBelow};
  timeRange(ws, m);
  EnduranceAxes axes;
  axes.temperatureTicks = temperatureTicks(page, m, temperaturesShown(ws, m));
  axes.firstDecade = m.firstDecade;
  axes.lastDecade = m.lastDecade;
  return axes;
}

}  // namespace

double leastEnduranceFigureHeight(PrintPage& page) {
  return plotAbove + plotBelow + page.textWidth(timeAxisTitle, Font::sans, titleSize) + 4;
}

EnduranceAxes enduranceAxes(PrintPage& page, const Workspace& ws, const PageBox& frame) {
  Mapping m;
  return axesAndMapping(page, ws, frame, m);
}

void drawEnduranceFigure(PrintPage& page, const Workspace& ws, const PageBox& frame,
                         const ExportInfo& info) {
  Mapping m;
  const std::vector<double> ticks = axesAndMapping(page, ws, frame, m).temperatureTicks;
  Occupied occupied;
  figures::drawHeading(page, frame, "Thermal endurance graph: " + headingSubject(info), headingNote(info),
                       figureHeadingSizes);
  drawTemperatureAxis(page, m, ticks, occupied);
  drawTimeAxis(page, m);
  page.clip({m.plot.left, m.plot.top}, m.plot.width, m.plot.height);
  drawConfidenceCurve(page, ws, m);
  drawLikelihoodLine(page, ws, m, occupied);
  drawRegressionLine(page, ws, m, occupied);
  drawPoints(page, ws, m, info.markOrders.get(), occupied);
  const bool tiShown = markCharacteristics(page, ws, m, occupied);
  page.unclip();
  page.rectangle({m.plot.left, m.plot.top}, m.plot.width, m.plot.height, framePen, platform::noFill);
  drawLegend(page, frame, m, ws, tiShown);
}

}  // namespace tieval
