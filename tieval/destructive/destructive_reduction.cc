// The destructive reduction: per temperature the groups in ascending ageing
// time, their plot, the selection dialogue and the times to end point.
#include "tieval/destructive/destructive_reduction.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/arithmetic.h"
#include "common/console_input.h"
#include "common/number_text.h"
#include "tieval/destructive/ageing_order.h"
#include "tieval/destructive/property_group_summary.h"
#include "tieval/destructive/property_plot.h"
#include "tieval/destructive/selection_regression.h"
#include "tieval/statistics/exact_f995.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {

namespace {

using common::int16Number;
using common::Real;
using common::realNumber;
using common::Separator;
using platform::backgroundColour;
using platform::foregroundColour;

constexpr int fewestGroups = 3;  // two groups always lie on their line: nothing to test

// The accepted attempt of one temperature's dialogue.
struct Selection {
  std::int16_t firstGroup = 0;
  std::int16_t groupsIncluded = 0;  // m
  SelectionFit fit;
  double tableF995 = 0;  // as the user read it from a table
};

// The groups of temperature i numbered in `order` (file positions): group n
// is the file's ageing time order[n], with its logarithm from `logTimes`
// (file order). The workspace is read in file order, as it lies in memory.
PropertyGroups orderedGroups(const Workspace& ws, long i, const std::vector<int>& order,
                             const std::vector<double>& logTimes) {
  const std::int16_t t = ws.ageingTimeCount(i);
  PropertyGroups g(t, ws.propertyValue.upper3());
  std::vector<long> groupOf(order.size(), 0);  // file position -> group
  for (std::size_t n = 1; n < order.size(); ++n) groupOf.at(static_cast<std::size_t>(order[n])) = static_cast<long>(n);
  for (long j = 1; j <= t; ++j) {
    const long n = groupOf[static_cast<std::size_t>(j)];
    g.groupSize(n) = ws.specimensAged.get(i, j);
    g.groupLogTime(n) = logTimes[static_cast<std::size_t>(j)];
    for (long s = 1; s <= g.groupSize(n); ++s) {
      g.groupProperty.set(n, s, ws.propertyValue.get(i, j, s));
    }
  }
  return g;
}

// Groups first .. first + m - 1 all exist and are enough for a line and its
// departure from linearity.
bool computableChoice(int first, int m, int t) {
  return first >= 1 && m >= fewestGroups && first + m - 1 <= t;
}

std::string refusalMessage(int t) {
  return "Choose 3 or more groups from 1 to " + std::to_string(t);
}

void drawFittedLine(platform::Screen& screen, const PlotRange& range, const SelectionFit& fit,
                    int colour) {
  const Real left = range.plotLeft, right = range.plotRight;
  screen.graphics().line(static_cast<float>(left),
                         static_cast<float>(fit.fitIntercept + fit.fitSlope * left),
                         static_cast<float>(right),
                         static_cast<float>(fit.fitIntercept + fit.fitSlope * right), colour);
}

// A count of the dialogue: the preset shown as if typed, or the user's answer.
std::int16_t askCount(platform::Console& console, std::string_view prompt,
                      std::optional<std::int16_t> preset) {
  if (!preset) return common::promptedInput<std::int16_t>(console, prompt);
  common::showFilledInAnswer(console, prompt, std::to_string(*preset));
  return *preset;
}

// The table prompt for (m - 2, N - m) with the answer on the same line.
double askTableF995(platform::Console& console, int m, std::int16_t dfDen, const PresetSelection& preset) {
  const std::int16_t dfNum = common::checkedInt16(m - 2);
  common::printTemplate(console.screen(), "Enter the Table value of F995_,###_,#### ",
                        {int16Number(dfNum), int16Number(dfDen)}, Separator::none);
  std::optional<double> known = preset.tableF995;
  if (preset.exactF995) known = exactF995(dfNum, dfDen);
  if (!known) return common::promptedInput<double>(console, "    ");
  common::showFilledInAnswer(console, "    ", common::typedText(*known));
  return *known;
}

// The test values and the accept question, left on its line for the key.
void showResult(platform::Screen& screen, int m, const SelectionFit& fit) {
  const std::int16_t dfNum = common::checkedInt16(m - 2);
  const double f95 = approxF95({.numerator = dfNum, .denominator = fit.selectionDfDen});
  if (fit.extrapolation > 0) {
    common::printTemplate(
        screen, "Extrapolation = #.####_, F = ##.###: F95_,##_,### = ###.####: accept Y/N?",
        {realNumber(fit.extrapolation), realNumber(fit.selectionF), int16Number(dfNum),
         int16Number(fit.selectionDfDen), realNumber(f95)},
        Separator::none);
  } else {
    common::printTemplate(screen, "F = ##.###: F95_,##_,### = ###.####: accept Y/N?",
                          {realNumber(fit.selectionF), int16Number(dfNum),
                           int16Number(fit.selectionDfDen), realNumber(f95)},
                          Separator::none);
  }
}

// Attempts until one is accepted. A rejected attempt's line is drawn again in
// the background colour, which erases it. A choice that cannot be fitted is
// refused with a line above the prompts, so that the plot and the work of the
// earlier temperatures are kept.
Selection selectionDialogue(const Workspace& ws, platform::Console& console,
                            const PropertyGroups& g, const PlotRange& range,
                            const PresetSelection& preset) {
  platform::Screen& screen = console.screen();
  bool refused = false;
  for (;;) {
    screen.clearTextWindow();
    if (refused) common::printText(screen, refusalMessage(g.count), Separator::lineEnd);
    Selection a;
    a.firstGroup = askCount(console, "Enter the first property set for selection ", preset.firstGroup);
    a.groupsIncluded = askCount(console, "How many groups to be included?            ", preset.groupsIncluded);
    refused = !computableChoice(a.firstGroup, a.groupsIncluded, g.count);
    // The same preset would be refused for ever.
    if (refused && (preset.firstGroup || preset.groupsIncluded)) platform::fail(refusalMessage(g.count));
    if (refused) continue;
    a.fit = selectionRegression(ws, g, a.firstGroup, a.groupsIncluded);
    drawFittedLine(screen, range, a.fit, foregroundColour);
    a.tableF995 = askTableF995(console, a.groupsIncluded, a.fit.selectionDfDen, preset);
    showResult(screen, a.groupsIncluded, a.fit);
    if (preset.accepted || common::chooseKey(console, "YN") == 'Y') return a;
    drawFittedLine(screen, range, a.fit, backgroundColour);
  }
}

// Each specimen of the chosen groups moved parallel to the fitted line onto
// the end-point value, group by group in ascending time.
void timesToEndPoint(Workspace& ws, long i, const PropertyGroups& g, const Selection& a) {
  for (long k = 1; k <= a.groupsIncluded; ++k) {
    const long j = a.firstGroup + k - 1;
    for (long s = 1; s <= g.groupSize(j); ++s) {
      ws.knownCount(i) = common::checkedInt16(long{ws.knownCount(i)} + 1);
      ws.logTime.set(i, ws.knownCount(i),
                     common::stored(g.groupLogTime(j) -
                                    common::quotient(Real(g.groupProperty.get(j, s)) -
                                                         ws.endPointValue,
                                                     a.fit.fitSlope)));
    }
  }
}

void recordSelection(Workspace& ws, long i, const Selection& a) {
  SelectionRecord& r = ws.selectionRecord(i);
  r.firstGroup = a.firstGroup;
  r.groupsIncluded = a.groupsIncluded;
  r.selectionF = a.fit.selectionF;
  r.selectionDfNum = common::checkedInt16(a.groupsIncluded - 2);
  r.selectionDfDen = common::checkedInt16(long{ws.knownCount(i)} - a.groupsIncluded);
  r.tableF995 = a.tableF995;
  r.extrapolation = a.fit.extrapolation;
}

// Flags 6 to 8 are only ever set: each says "at one temperature at least".
// Equality sets none of them.
void raiseFlags(Workspace& ws, const SelectionRecord& r) {
  if (r.extrapolation > 0) raiseFlag(ws, ResultFlag::extrapolated);
  if (r.selectionF > approxF95({.numerator = r.selectionDfNum, .denominator = r.selectionDfDen})) {
    raiseFlag(ws, ResultFlag::selectionDepartsAt95);
  }
  if (r.selectionF > r.tableF995) raiseFlag(ws, ResultFlag::selectionDepartsAt995);
}

}  // namespace

void destructiveReduction(Workspace& ws, platform::Console& console) {
  destructiveReduction(ws, console, [](long) { return PresetSelection{}; });
}

void destructiveReduction(Workspace& ws, platform::Console& console, const SelectionPresets& presets) {
  platform::Screen& screen = console.screen();
  ws.selectionOrder.redim(ws.groupCount);
  for (long i = 1; i <= ws.groupCount; ++i) {
    // No choice could ever be accepted: say so rather than ask for ever.
    if (ws.ageingTimeCount(i) < fewestGroups) {
      platform::fail("Fewer than 3 ageing times to choose from at temperature " + std::to_string(i));
    }
    // Ascending ageing time, found once: the report numbers the groups alike.
    const std::vector<double> logTimes = ageingLogTimes(ws, static_cast<int>(i));
    ws.selectionOrder(i) = selectionOrder(logTimes);
    PropertyGroups groups = orderedGroups(ws, i, ws.selectionOrder(i), logTimes);
    const double largestProperty = propertyGroupSummary(groups);
    const PlotRange range = propertyPlot(ws, screen, ws.temperatureC(i), groups, largestProperty);
    const Selection accepted = selectionDialogue(ws, console, groups, range, presets(i));
    timesToEndPoint(ws, i, groups, accepted);
    recordSelection(ws, i, accepted);
    ws.specimenCount(i) = ws.knownCount(i);
    raiseFlags(ws, ws.selectionRecord(i));
  }
  screen.setMode(platform::textMode);
  screen.setTextWindow();
  screen.clear();
}

}  // namespace tieval
