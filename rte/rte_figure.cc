// The print figure of the RTE graph. The horizontal axis is linear in
// x = 1/K, mirrored so that temperature increases to the right as on the
// screen; the vertical axis is ln(hours), labelled in hours. Its spans are
// the screen graph's.
#include "rte/rte_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/sibling_name.h"
#include "common/utf8_text.h"
#include "figures/endurance_mapping.h"
#include "figures/figure_axes.h"
#include "figures/figure_heading.h"
#include "figures/figure_style.h"
#include "platform/clock.h"
#include "platform/failure.h"

namespace rte {

namespace {

using namespace figures::style;
using figures::signedFixed;
using Mapping = figures::EnduranceMapping;

constexpr double xMargin = 0.0001;  // room beyond the hotter mean point, 1/K
constexpr double topRoom = 0.3;     // decades between the correlation time and the top
constexpr int curveSamples = 160;

constexpr double headingSize = 9;
constexpr double labelSize = 7.5;

const Pen referencePen{1.1};
const Pen candidatePen{1.1, Dash::solid, 0.45};
const Pen referenceLimitPen{0.9, Dash::dashed};
const Pen candidateLimitPen{0.9, Dash::dashed, 0.45};
const Pen constructionPen{0.7, Dash::dotted};

// The plot area on the page, points.
constexpr double plotLeft = 58, plotTop = 34, plotRight = 462, plotBottom = 256;

// The screen graph's spans: from 20 K below the coldest of ATE, RTE and its
// limit over 0.0008 1/K (further for a mean point beyond), from 10 h to a
// decade at least twice the correlation time.
Mapping mappingOf(const RteRun& run) {
  const RteResult& r = run.result;
  Mapping m;
  m.plot = {plotLeft, plotTop, plotRight - plotLeft, plotBottom - plotTop};
  m.heldNearPage = true;
  const double coldest = std::min({run.ate, r.relativeEndurance, r.lowerLimit});
  m.xCold = figures::inverseKelvin(coldest - 20);
  m.xHot = std::min({m.xCold - figures::screenGraphWidth, run.reference.meanInvTemp - xMargin,
                     run.candidate.meanInvTemp - xMargin});
  if (!(m.xHot > 0)) m.xHot = m.xCold / 2;
  m.firstDecade = 1;
  m.lastDecade = std::max(5, static_cast<int>(std::ceil(std::log10(r.correlationTime) + topRoom)));
  m.lastDecade = std::min(m.lastDecade, 40);
  return m;
}

// A material as titles name it: by its description, else by its file's
// plain name ("OVEN1.int", not "c:\.\OVEN1.int").
std::string materialName(const std::optional<common::TestDescription>& description, const std::string& file) {
  const std::string title = description ? common::materialTitle(*description) : "";
  return title.empty() ? common::plainFileName(file) : title;
}

double lineY(const RteData& m, double x) { return m.regressionIntercept + m.regressionSlope * x; }

// The title over the whole width, the date and the program at its right.
void drawHeading(PrintPage& page, const RteRun& run, const std::string& dateTime,
                 const std::string& program) {
  const std::string title = "Relative thermal endurance of " + candidateTitle(run) + " against " +
                            referenceTitle(run);
  figures::drawHeading(page, {plotLeft - 40, 7, plotRight - plotLeft + 40, plotTop - 7}, title,
                       dateTime.substr(0, 10) + "  " + program, {headingSize, 5, 0.5},
                       figures::HeadingOrder::noteFirst);
}

// Round ticks inside the span, at most twelve intervals.
void drawTemperatureAxis(PrintPage& page, const Mapping& m) {
  const figures::TickRange ticks =
      figures::ticksInside(figures::celsiusAt(m.xCold), figures::celsiusAt(m.xHot), 12);
  for (double t = ticks.first; ticks.step > 0 && t <= ticks.last + ticks.step / 2; t += ticks.step) {
    const double x = m.pageXCelsius(t);
    if (x < plotLeft - 0.01 || x > plotRight + 0.01) continue;
    page.line({x, plotTop}, {x, plotBottom}, gridPen);
    page.line({x, plotBottom}, {x, plotBottom + tickLength}, tickPen);
    page.text({x, plotBottom + tickLength + 8}, signedFixed(t, 0), Font::sans, tickSize,
              Align::centre);
  }
  page.text({(plotLeft + plotRight) / 2, plotBottom + 29},
            "Temperature (\u00b0C), on a scale of 1/(absolute temperature)", Font::sans, titleSize,
            Align::centre);
}

void drawTimeAxis(PrintPage& page, const Mapping& m) {
  for (int d = m.firstDecade; d <= m.lastDecade; ++d) {
    const double y = m.pageY(d * std::log(10.0));
    page.line({plotLeft, y}, {plotRight, y}, gridPen);
    page.line({plotLeft - tickLength, y}, {plotLeft, y}, tickPen);
    page.text({plotLeft - tickLength - 2, y + 2.6}, figures::hoursLabel(std::pow(10.0, d)),
              Font::sans, tickSize, Align::right);
  }
  page.text({14, (plotTop + plotBottom) / 2}, "Time to end point (h)", Font::sans, titleSize,
            Align::centre, true);
}

// The line, solid across the plot, and its lower confidence curve; a curve
// the data cannot give (a failure) is left out.
void drawMaterial(PrintPage& page, const Mapping& m, const RteData& d, const Pen& line,
                  const Pen& limit) {
  page.line(m.at(m.xCold, lineY(d, m.xCold)), m.at(m.xHot, lineY(d, m.xHot)), line);
  std::vector<PagePoint> curve;
  try {
    for (int i = 0; i <= curveSamples; ++i) {
      const double x = m.xCold + (m.xHot - m.xCold) * i / curveSamples;
      curve.push_back(m.at(x, lowerLineLimit(d, x)));
    }
  } catch (const platform::Failure&) {
    curve.clear();
  }
  if (curve.size() > 1) page.polyline(curve, limit);
  page.circle(m.at(d.meanInvTemp, d.grandMeanLogTime), 2.4, Pen{0.6, Dash::solid, line.grey}, 1);
}

// The label of a mark at `x`: to its right, or to its left where an upright
// would cross it there (and it fits), else to the right of every upright.
void drawMarkLabel(PrintPage& page, double x, double baseline, const std::string& label,
                   const std::vector<double>& uprights) {
  const double width = page.textWidth(label, Font::sans, labelSize);
  const auto crossed = [&](double from, double to) {
    return std::any_of(uprights.begin(), uprights.end(),
                       [&](double u) { return u > from - 1 && u < to + 1; });
  };
  if (!crossed(x + 3, x + 3 + width)) {
    page.text({x + 3, baseline}, label, Font::sans, labelSize, Align::left);
  } else if (!crossed(x - 3 - width, x - 3) && x - 3 - width > plotLeft) {
    page.text({x - 3, baseline}, label, Font::sans, labelSize, Align::right);
  } else {  // past the uprights: the value names its mark
    const double past = *std::max_element(uprights.begin(), uprights.end());
    page.text({std::max(x, past) + 3, baseline}, label, Font::sans, labelSize, Align::left);
  }
}

// Up from ATE, across at the correlation time from the time axis, down to RTE;
// the lower limit of RTE marked on the temperature axis.
void drawConstruction(PrintPage& page, const Mapping& m, const RteRun& run) {
  const RteResult& r = run.result;
  const double xAte = m.pageX(r.correlationInvTemp), xRte = m.pageX(r.candidateInvTemp);
  const double yc = m.pageY(r.correlationLogTime);
  page.line({xAte, plotBottom}, {xAte, yc}, constructionPen);
  page.line({plotLeft, yc}, {std::max(xAte, xRte), yc}, constructionPen);
  page.line({xRte, yc}, {xRte, plotBottom}, constructionPen);
  page.circle({xAte, yc}, 2.2, Pen{0.7}, 1);
  page.circle({xRte, yc}, 2.2, Pen{0.7}, 1);
  const double xLimit = m.pageX(r.lowerLimitInvTemp);
  page.line({xLimit, plotBottom - 6}, {xLimit, plotBottom}, Pen{0.9});
  // Low temperatures and short times, the lower left, hold no line: each
  // label on a row of its own there, beside its mark on the side that no
  // upright of the construction crosses.
  const std::vector<double> uprights{xAte, xRte};
  drawMarkLabel(page, xAte, plotBottom - 4, "ATE " + signedFixed(run.ate, 1) + " \u00b0C", uprights);
  drawMarkLabel(page, xRte, plotBottom - 14, "RTE " + signedFixed(r.relativeEndurance, 1) + " \u00b0C",
                uprights);
  drawMarkLabel(page, xLimit, plotBottom - 24, "lower 95 % limit " + signedFixed(r.lowerLimit, 1) + " \u00b0C",
                uprights);
  // Above the line across: the uprights run down from it.
  page.text({plotLeft + 4, yc - 4}, "tc = " + hoursText(r.correlationTime) + " h", Font::sans, labelSize,
            Align::left);
}

// The confidence curves' entry; a line without its curve says so.
std::string limitLegend(const RteRun& run) {
  if (!hasConfidenceCurve(run.reference)) return missingCurveNote(run.reference, "reference");
  if (!hasConfidenceCurve(run.candidate)) return missingCurveNote(run.candidate, "candidate");
  return "Lower 95 % confidence limit of each line";
}

// Two rows under the axis title: the materials, then the kinds of line.
void drawLegend(PrintPage& page, const RteRun& run) {
  const struct {
    Pen pen;
    std::string text;
  } entries[] = {
      {referencePen, "Reference " + referenceTitle(run)},
      {candidatePen, "Candidate " + candidateTitle(run)},
      {referenceLimitPen, limitLegend(run)},
      {constructionPen, "Construction of the RTE"},
  };
  for (int i = 0; i < 4; ++i) {
    const double x = plotLeft + (i % 2) * (plotRight - plotLeft) / 2;
    const double y = plotBottom + 46 + (i / 2) * 11;
    page.line({x, y - 2.5}, {x + 18, y - 2.5}, entries[i].pen);
    page.text({x + 22, y}, entries[i].text, Font::sans, legendSize, Align::left);
  }
}

}  // namespace

std::string referenceTitle(const RteRun& run) {
  return common::validUtf8(materialName(run.referenceDescription, run.referenceName));
}

std::string candidateTitle(const RteRun& run) {
  return common::validUtf8(materialName(run.candidateDescription, run.candidateName));
}

std::string hoursText(double hours) {
  if (hours >= 1e6) {
    return figures::powerOfTenLabel(static_cast<int>(std::lround(std::log10(hours))));
  }
  return figures::thousandsApart(signedFixed(hours, 0));
}

void drawRteFigure(PrintPage& page, const RteRun& run, const std::string& dateTime,
                   const std::string& program) {
  const Mapping m = mappingOf(run);
  drawHeading(page, run, dateTime, program);
  drawTemperatureAxis(page, m);
  drawTimeAxis(page, m);
  page.clip({plotLeft, plotTop}, plotRight - plotLeft, plotBottom - plotTop);
  drawMaterial(page, m, run.reference, referencePen, referenceLimitPen);
  drawMaterial(page, m, run.candidate, candidatePen, candidateLimitPen);
  drawConstruction(page, m, run);
  page.unclip();
  page.rectangle({plotLeft, plotTop}, plotRight - plotLeft, plotBottom - plotTop, framePen,
                 platform::noFill);
  drawLegend(page, run);
}

void writeRteFigureSvg(const RteRun& run, const std::string& name, const std::string& dateTime) {
  if (!platform::printFiguresBuilt()) return;
  const std::string program = std::string("rte ") + TIE_VERSION;
  platform::writeSvg(name, rteFigureSize,
                     [&](PrintPage& page) { drawRteFigure(page, run, dateTime, program); });
}

void writeRteFigurePdf(const RteRun& run, const std::string& name, const std::string& dateTime) {
  if (!platform::printFiguresBuilt()) return;
  const std::string program = std::string("rte ") + TIE_VERSION;
  platform::writePdf(name, rteFigureSize, 1,
                     [&](PrintPage& page, int) { drawRteFigure(page, run, dateTime, program); },
                     {"Relative thermal endurance of " + candidateTitle(run), program, dateTime});
}

}  // namespace rte
