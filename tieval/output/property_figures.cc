// A destructive temperature's property values for print: the log time axis
// runs over the ageing times and, where the fitted line reaches the end
// point beyond them, on to that time.
#include "tieval/output/property_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "common/utf8_text.h"
#include "figures/figure_axes.h"
#include "figures/figure_heading.h"
#include "figures/figure_style.h"
#include "tieval/destructive/ageing_order.h"
#include "tieval/output/mark_places.h"
#include "tieval/output/selected_groups.h"

namespace tieval {

namespace {

using namespace figures::style;
using figures::fixedNumber;
using figures::hoursLabel;
using figures::shortNumber;

constexpr double specimenRadius = 1.7;
constexpr double meanRadius = 2.7;
constexpr double otherGrey = 0.55;  // groups that were not chosen
constexpr double bandGrey = 0.92;   // behind the chosen groups

const Pen fitPen{1.2};
const Pen fitBeyondPen{0.9, Dash::dashed};
const Pen endPointPen{0.9, Dash::dashed, 0.2};

// Where the plot puts ln(hours) across and the property up.
struct PropertyMapping {
  PageBox plot;
  double logLeft = 0, logRight = 0;  // ln(hours) at the edges
  double low = 0, high = 0;          // property at the bottom and top edges
  double pageX(double logHours) const {
    return plot.left + (logHours - logLeft) / (logRight - logLeft) * plot.width;
  }
  double pageY(double property) const {
    // Page y grows downwards, so the height is taken off the bottom edge: with 0 to 200 on the
    // axis, 50 lies a quarter of the way up.
    return plot.bottom() - (property - low) / (high - low) * plot.height;
  }
};

// The specimens of all the groups.
std::size_t specimenCount(const PropertyGroups& g) {
  std::size_t count = 0;
  for (long j = 1; j <= g.count; ++j) count += static_cast<std::size_t>(std::max<long>(g.groupSize(j), 0));
  return count;
}

// Hours at 1, 2 and 5 times the decades, or the decades alone over a wide range.
std::vector<double> timeTicks(double lowHours, double highHours) {
  const figures::DecadeRange d = figures::decadesCovering(lowHours, highHours);
  const bool wide = d.last - d.first > 3;
  std::vector<double> ticks;
  for (int e = d.first; e <= d.last; ++e) {
    for (double m : {1.0, 2.0, 5.0}) {
      if (wide && m > 1) continue;
      ticks.push_back(m * std::pow(10.0, e));
    }
  }
  // Keep one tick at or below the range and one at or above it.
  auto firstKept = std::upper_bound(ticks.begin(), ticks.end(), lowHours * (1 + 1e-12));
  if (firstKept != ticks.begin()) --firstKept;
  auto lastKept = std::lower_bound(ticks.begin(), ticks.end(), highHours * (1 - 1e-12));
  if (lastKept != ticks.end()) ++lastKept;
  return {firstKept, lastKept};
}

// ln(hours) where the fitted line reaches the end point, when it is finite.
double endPointLogTime(const Workspace& ws, const SelectionFit& fit) {
  // Solves end point = intercept + slope * ln(hours): for 50 = 150 - 10 t, t is 10, about 22 026
  // h. A slope of zero gives an infinity or NaN, so callers must test the result before using it.
  return (ws.endPointValue - fit.fitIntercept) / fit.fitSlope;
}

struct Axes {
  std::vector<double> hours;       // time ticks
  std::vector<double> properties;  // property ticks
};

Axes axesFor(const Workspace& ws, const SelectedGroups& s, PropertyMapping& m) {
  const PropertyGroups& g = s.groups;
  double lowT = INFINITY, highT = 0;
  double lowP = std::min(0.0, ws.endPointValue), highP = ws.endPointValue;
  for (long j = 1; j <= g.count; ++j) {
    const double hours = std::exp(g.groupLogTime(j));
    if (!std::isfinite(hours) || !(hours > 0)) continue;
    lowT = std::min(lowT, hours);
    highT = std::max(highT, hours);
    for (long k = 1; k <= g.groupSize(j); ++k) {
      lowP = std::min(lowP, g.groupProperty.get(j, k));
      highP = std::max(highP, g.groupProperty.get(j, k));
    }
  }
  if (!(highT > 0)) lowT = 1, highT = 10;
  if (s.fit) {
    const double reach = std::exp(endPointLogTime(ws, *s.fit));
    if (std::isfinite(reach) && reach > lowT / 100 && reach < highT * 100) {
      lowT = std::min(lowT, reach);
      highT = std::max(highT, reach);
    }
  }
  Axes a;
  a.hours = timeTicks(lowT / 1.15, highT * 1.15);
  m.logLeft = std::log(a.hours.front());
  m.logRight = std::log(a.hours.back());
  if (!std::isfinite(lowP) || !std::isfinite(highP)) lowP = 0, highP = 1;
  if (highP <= lowP) highP = lowP + 1;
  const double step = figures::niceStep(lowP, highP + (highP - lowP) * 0.05, 8);
  a.properties = figures::roundTicks(lowP, highP + (highP - lowP) * 0.05, step, 40);
  if (a.properties.size() < 2) a.properties = {lowP, highP};
  m.low = a.properties.front();
  m.high = a.properties.back();
  return a;
}

// The property and its unit as the description names them: "Tensile
// strength (MPa)"; without them, what the data file holds.
std::string propertyAxisTitle(const ExportInfo& info) {
  constexpr std::string_view unnamed = "Property value (the data file's unit)";
  return info.description ? common::propertyAxisTitle(*info.description, unnamed) : std::string(unnamed);
}

std::string celsius(double t) { return shortNumber(t, 2) + " °C"; }

void drawAxes(PrintPage& page, const PropertyMapping& m, const Axes& a, const ExportInfo& info) {
  const PageBox& p = m.plot;
  double lastRight = -INFINITY;
  for (std::size_t n = 0; n < a.hours.size(); ++n) {
    const double x = m.pageX(std::log(a.hours[n]));
    if (n > 0 && n + 1 < a.hours.size()) page.line({x, p.top}, {x, p.bottom()}, gridPen);
    page.line({x, p.bottom()}, {x, p.bottom() - tickLength}, tickPen);
    page.line({x, p.top}, {x, p.top + tickLength}, tickPen);
    const std::string label = hoursLabel(a.hours[n]);
    const double w = page.textWidth(label, Font::sans, tickSize);
    if (x - w / 2 < lastRight + 4) continue;  // crowded at the narrow end: skip the label
    page.text({x, p.bottom() + 11}, label, Font::sans, tickSize, Align::centre);
    lastRight = x + w / 2;
  }
  page.text({p.left + p.width / 2, p.bottom() + 25}, "Ageing time in hours (log scale)",
            Font::sans, titleSize, Align::centre);
  const double step = a.properties.size() > 1 ? a.properties[1] - a.properties[0] : 1;
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  for (std::size_t n = 0; n < a.properties.size(); ++n) {
    const double y = m.pageY(a.properties[n]);
    if (n > 0 && n + 1 < a.properties.size()) page.line({p.left, y}, {p.right(), y}, gridPen);
    page.line({p.left, y}, {p.left + tickLength, y}, tickPen);
    page.line({p.right(), y}, {p.right() - tickLength, y}, tickPen);
    page.text({p.left - 4, y + 2.7}, shortNumber(a.properties[n], std::min(decimals, 6)),
              Font::sans, tickSize, Align::right);
  }
  page.text({p.left - 40, p.top + p.height / 2}, propertyAxisTitle(info), Font::sans, titleSize,
            Align::centre, true);
}

bool chosen(const SelectionRecord& r, long j) {
  return j >= r.firstGroup && j < r.firstGroup + r.groupsIncluded;
}

// A light band behind the chosen groups, half-way to their neighbours.
void drawChosenBand(PrintPage& page, const PropertyMapping& m, const SelectedGroups& s,
                    const SelectionRecord& r) {
  const PropertyGroups& g = s.groups;
  if (r.groupsIncluded < 1 || r.firstGroup < 1 || r.firstGroup + r.groupsIncluded - 1 > g.count) return;
  const long first = r.firstGroup, last = r.firstGroup + r.groupsIncluded - 1;
  const double halfBefore = first > 1 ? (g.groupLogTime(first) - g.groupLogTime(first - 1)) / 2
                                      : (g.groupLogTime(last) - g.groupLogTime(first)) / 20 + 0.05;
  const double halfAfter = last < g.count ? (g.groupLogTime(last + 1) - g.groupLogTime(last)) / 2
                                          : halfBefore;
  const double x1 = m.pageX(g.groupLogTime(first) - halfBefore);
  const double x2 = m.pageX(g.groupLogTime(last) + halfAfter);
  page.rectangle({x1, m.plot.top}, x2 - x1, m.plot.height, Pen{0}, bandGrey);
}

void drawEndPoint(PrintPage& page, const Workspace& ws, const PropertyMapping& m) {
  const double y = m.pageY(ws.endPointValue);
  page.line({m.plot.left, y}, {m.plot.right(), y}, endPointPen);
  page.text({m.plot.right() - 4, y - 3}, "End point " + shortNumber(ws.endPointValue, 4),
            Font::sans, legendSize, Align::right);
}

// Solid over the chosen groups, dashed on to where it reaches the end point.
void drawFit(PrintPage& page, const Workspace& ws, const PropertyMapping& m,
             const SelectedGroups& s, const SelectionRecord& r) {
  if (!s.fit) return;
  const SelectionFit& f = *s.fit;
  const double from = s.groups.groupLogTime(r.firstGroup);
  const double to = s.groups.groupLogTime(r.firstGroup + r.groupsIncluded - 1);
  auto at = [&](double lt) { return PagePoint{m.pageX(lt), m.pageY(f.fitIntercept + f.fitSlope * lt)}; };
  page.line(at(from), at(to), fitPen);
  const double reach = endPointLogTime(ws, f);
  if (std::isfinite(reach) && reach > to) page.line(at(to), at(std::min(reach, m.logRight)), fitBeyondPen);
  if (std::isfinite(reach) && reach < from) page.line(at(std::max(reach, m.logLeft)), at(from), fitBeyondPen);
}

// Every specimen and every group mean, in four passes: the groups not chosen
// first, grey, then the chosen ones in black over them; in each, the
// specimens' rings before the means' discs. A plot of thousands of ageing
// times draws each pass as one set of circles.
void drawGroups(PrintPage& page, const PropertyMapping& m, const SelectedGroups& s,
                const SelectionRecord& r, std::span<const std::int16_t> ascending) {
  const PropertyGroups& g = s.groups;
  struct Marks {
    std::vector<PagePoint> specimens, means;
  };
  Marks others, chosenOnes;
  std::vector<double> heights;  // of a group's specimens; not finite: not drawn
  std::vector<char> drawn;      // circles closer than samePlace print as one: each drawn once
  std::size_t from = 0;         // the group's specimens in `ascending`
  for (long j = 1; j <= g.count; ++j) {
    const double x = m.pageX(g.groupLogTime(j));
    Marks& marks = chosen(r, j) ? chosenOnes : others;
    heights.clear();
    for (long k = 1; k <= g.groupSize(j); ++k) heights.push_back(m.pageY(g.groupProperty.get(j, k)));
    firstAtEachPlace(std::span<const double>(heights), ascending.subspan(from, heights.size()), drawn);
    from += heights.size();
    for (std::size_t n = 0; n < heights.size(); ++n) {
      if (drawn[n]) marks.specimens.push_back({x, heights[n]});
    }
    const double mean = m.pageY(g.groupMean(j));
    if (std::isfinite(mean)) marks.means.push_back({x, mean});
  }
  for (const auto& [marks, grey] : {std::pair<const Marks&, double>{others, otherGrey},
                                    std::pair<const Marks&, double>{chosenOnes, 0.0}}) {
    page.circles(marks.specimens, specimenRadius, Pen{0.5, Dash::solid, grey}, 1);
    page.circles(marks.means, meanRadius, Pen{0}, grey);
  }
}

// The group numbers above the plot, in the selection dialogue's counting.
void numberGroups(PrintPage& page, const PropertyMapping& m, const SelectedGroups& s,
                  const SelectionRecord& r) {
  const PropertyGroups& g = s.groups;
  constexpr double row = 7;  // above the plot, clear of the top property label
  page.text({m.plot.left - 4, m.plot.top - row}, "Group", Font::sans, legendSize, Align::right);
  double lastRight = -INFINITY;
  for (long j = 1; j <= g.count; ++j) {
    const double x = m.pageX(g.groupLogTime(j));
    const std::string label = std::to_string(j);
    const Font font = chosen(r, j) ? Font::sansBold : Font::sans;
    const double w = page.textWidth(label, font, tickSize);
    if (x - w / 2 < lastRight + 2) continue;
    page.text({x, m.plot.top - row}, label, font, tickSize, Align::centre);
    lastRight = x + w / 2;
  }
}

// The choice, its F test and the extrapolation in words.
std::vector<std::string> captionLines(const Workspace& ws, const SelectedGroups& s,
                                      const SelectionRecord& r) {
  const PropertyGroups& g = s.groups;
  std::vector<std::string> lines;
  const long last = r.firstGroup + r.groupsIncluded - 1;
  if (r.firstGroup < 1 || last > g.count) return {"No groups were chosen."};
  lines.push_back("Groups " + std::to_string(r.firstGroup) + " to " + std::to_string(last) +
                  " chosen, ageing times " + hoursLabel(std::exp(g.groupLogTime(r.firstGroup))) +
                  " to " + hoursLabel(std::exp(g.groupLogTime(last))) + " h.");
  lines.push_back("F for departure from linearity " + fixedNumber(r.selectionF, 3) + " with " +
                  std::to_string(r.selectionDfNum) + " and " + std::to_string(r.selectionDfDen) +
                  " degrees of freedom; 95 % value " + fixedNumber(r.selectionF95, 3) +
                  "; table value F(0.995) entered " + shortNumber(r.tableF995, 4) + ".");
  if (r.extrapolation > 0) {
    lines.push_back("Extrapolation " + fixedNumber(r.extrapolation, 4) +
                    ": the end point lies below the chosen groups' means, by that share of their range.");
  } else {
    lines.push_back("No extrapolation: the end point lies within the chosen groups' means.");
  }
  (void)ws;
  return lines;
}

void drawCaption(PrintPage& page, const Workspace& ws, const PageBox& frame,
                 const PropertyMapping& m, const SelectedGroups& s, const SelectionRecord& r) {
  double y = m.plot.bottom() + 39;
  for (const std::string& line : captionLines(ws, s, r)) {
    double size = legendSize;
    while (size > 5 && page.textWidth(line, Font::sans, size) > frame.width) size -= 0.25;
    page.text({frame.left, y}, line, Font::sans, size, Align::left);
    y += 10;
  }
  // The legend, one row.
  double x = frame.left;
  y += 3;
  auto entry = [&](const std::string& text) {
    page.text({x + 22, y}, text, Font::sans, legendSize, Align::left);
    x += 22 + page.textWidth(text, Font::sans, legendSize) + 12;
  };
  page.circle({x + 9, y - 2.5}, specimenRadius, Pen{0.5}, 1);
  entry("Specimen");
  page.circle({x + 9, y - 2.5}, meanRadius, Pen{0}, 0);
  entry("Group mean");
  page.rectangle({x + 2, y - 7}, 14, 9, Pen{0}, bandGrey);
  entry("Chosen groups");
  page.line({x, y - 2.5}, {x + 18, y - 2.5}, fitPen);
  entry("Fitted line");
  page.line({x, y - 2.5}, {x + 18, y - 2.5}, endPointPen);
  entry("End point");
}

}  // namespace

void drawPropertyFigure(PrintPage& page, const Workspace& ws, int i, const PageBox& frame,
                        const ExportInfo& info) {
  const SelectedGroups s = selectedGroups(ws, i);
  const SelectionRecord& r = ws.selectionRecord(i);
  PropertyMapping m;
  m.plot = {frame.left + 54, frame.top + 32, frame.width - 54 - 8, frame.height - 32 - 90};
  const Axes a = axesFor(ws, s, m);
  figures::drawHeading(page, frame,
                       "Property against ageing time at " + celsius(ws.temperatureC(i)) + ": " +
                           headingSubject(info),
                       headingNote(info));
  page.clip({m.plot.left, m.plot.top}, m.plot.width, m.plot.height);
  drawChosenBand(page, m, s, r);
  page.unclip();
  drawAxes(page, m, a, info);
  page.clip({m.plot.left, m.plot.top}, m.plot.width, m.plot.height);
  drawEndPoint(page, ws, m);
  drawFit(page, ws, m, s, r);
  // The analysis's order of the specimens, where it kept one for these groups.
  const bool kept = ws.specimenOrder.upper() >= i && ws.specimenOrder(i).size() == specimenCount(s.groups);
  const std::vector<std::int16_t> own = kept ? std::vector<std::int16_t>() : specimenOrder(s.groups);
  drawGroups(page, m, s, r, kept ? ws.specimenOrder(i) : own);
  page.unclip();
  page.rectangle({m.plot.left, m.plot.top}, m.plot.width, m.plot.height, framePen, platform::noFill);
  numberGroups(page, m, s, r);
  drawCaption(page, ws, frame, m, s, r);
}

}  // namespace tieval
