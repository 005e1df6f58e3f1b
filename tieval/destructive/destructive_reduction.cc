// The destructive reduction: per temperature the groups in ascending ageing
// time, their plot, the selection dialogue and the times to end point.
#include "tieval/destructive/destructive_reduction.h"

#include <cstdint>
#include <string>

#include "common/arithmetic.h"
#include "common/console_input.h"
#include "common/number_text.h"
#include "tieval/destructive/ageing_order.h"
#include "tieval/destructive/group_choice.h"
#include "tieval/destructive/property_group_summary.h"
#include "tieval/destructive/property_plot.h"
#include "tieval/destructive/selection_regression.h"
#include "tieval/statistics/exact_f995.h"

namespace tieval {

namespace {

using common::int16Number;
using common::Real;
using common::realNumber;
using common::Separator;
using platform::backgroundColour;
using platform::foregroundColour;

// The accepted attempt of one temperature's dialogue.
struct Selection {
  std::int16_t firstGroup = 0;
  std::int16_t groupsIncluded = 0;  // m
  SelectionFit fit;
  double tableF995 = 0;  // as the user read it from a table
  AnswerSource tableF995Source = AnswerSource::typed;
};

std::string refusalMessage(int t) { return "Choose " + fittableChoicesText(t); }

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

// The table prompt for the fit's (m - 2, N - m) with the answer on the same line.
double askTableF995(platform::Console& console, const SelectionFit& fit, const PresetSelection& preset) {
  common::printTemplate(console.screen(), "Enter the Table value of F995_,###_,#### ",
                        {int16Number(fit.selectionDfNum), int16Number(fit.selectionDfDen)},
                        Separator::none);
  std::optional<double> known = preset.tableF995;
  if (preset.exactF995) known = exactF995(fit.selectionDfNum, fit.selectionDfDen);
  if (!known) return common::promptedInput<double>(console, "    ");
  common::showFilledInAnswer(console, "    ", common::typedText(*known));
  return *known;
}

// Where askTableF995 takes the value from.
AnswerSource tableF995Source(const PresetSelection& preset) {
  if (preset.exactF995) return AnswerSource::exact;
  return preset.tableF995 ? AnswerSource::answersFile : AnswerSource::typed;
}

// The test values and the accept question, left on its line for the key.
void showResult(platform::Screen& screen, const SelectionFit& fit) {
  if (fit.extrapolation > 0) {
    common::printTemplate(
        screen, "Extrapolation = #.####_, F = ##.###: F95_,##_,### = ###.####: accept Y/N?",
        {realNumber(fit.extrapolation), realNumber(fit.selectionF), int16Number(fit.selectionDfNum),
         int16Number(fit.selectionDfDen), realNumber(fit.selectionF95)},
        Separator::none);
  } else {
    common::printTemplate(screen, "F = ##.###: F95_,##_,### = ###.####: accept Y/N?",
                          {realNumber(fit.selectionF), int16Number(fit.selectionDfNum),
                           int16Number(fit.selectionDfDen), realNumber(fit.selectionF95)},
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
    refused = !fittableChoice(a.firstGroup, a.groupsIncluded, g.count);
    // The same preset would be refused for ever.
    if (refused && (preset.firstGroup || preset.groupsIncluded)) platform::fail(refusalMessage(g.count));
    if (refused) continue;
    a.fit = selectionRegression(ws, g, a.firstGroup, a.groupsIncluded);
    drawFittedLine(screen, range, a.fit, foregroundColour);
    a.tableF995 = askTableF995(console, a.fit, preset);
    a.tableF995Source = tableF995Source(preset);
    showResult(screen, a.fit);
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

// The accepted attempt as the outputs read it, its test values as the
// dialogue showed them.
void recordSelection(Workspace& ws, long i, const Selection& a) {
  SelectionRecord& r = ws.selectionRecord(i);
  r.firstGroup = a.firstGroup;
  r.groupsIncluded = a.groupsIncluded;
  r.selectionF = a.fit.selectionF;
  r.selectionDfNum = a.fit.selectionDfNum;
  r.selectionDfDen = a.fit.selectionDfDen;
  r.tableF995 = a.tableF995;
  r.tableF995Source = a.tableF995Source;
  r.extrapolation = a.fit.extrapolation;
  r.selectionF95 = a.fit.selectionF95;
}

// Flags 6 to 8 are only ever set: each says "at one temperature at least".
// Equality sets none of them.
void raiseFlags(Workspace& ws, const SelectionRecord& r) {
  if (r.extrapolation > 0) raiseFlag(ws, ResultFlag::extrapolated);
  if (r.selectionF > r.selectionF95) raiseFlag(ws, ResultFlag::selectionDepartsAt95);
  if (r.selectionF > r.tableF995) raiseFlag(ws, ResultFlag::selectionDepartsAt995);
}

}  // namespace

void destructiveReduction(Workspace& ws, platform::Console& console) {
  destructiveReduction(ws, console, [](long) { return PresetSelection{}; });
}

void destructiveReduction(Workspace& ws, platform::Console& console, const SelectionPresets& presets,
                          const SelectionShown& shown) {
  platform::Screen& screen = console.screen();
  ws.selectionOrder.redim(ws.groupCount);
  ws.specimenOrder.redim(ws.groupCount);
  for (long i = 1; i <= ws.groupCount; ++i) {
    // No choice could ever be accepted: say so rather than ask for ever.
    if (!offersChoice(ws.ageingTimeCount(i))) {
      platform::fail("Fewer than " + std::to_string(fewestChosenGroups) +
                     " ageing times to choose from at temperature " + std::to_string(i));
    }
    // Ascending ageing time, found once: every output numbers the groups alike.
    ws.selectionOrder(i) = ageingOrder(ws, static_cast<int>(i));
    PropertyGroups groups = orderedGroups(ws, static_cast<int>(i));
    if (ws.exportsAhead) ws.specimenOrder(i) = specimenOrder(groups);
    const double largestProperty = propertyGroupSummary(groups);
    const PlotRange range = propertyPlot(ws, screen, ws.temperatureC(i), groups, largestProperty);
    // Whatever is shown of this temperature meanwhile sees no choice.
    ws.selectionRecord(i) = SelectionRecord{};
    if (shown) shown(i);
    const Selection accepted = selectionDialogue(ws, console, groups, range, presets(i));
    timesToEndPoint(ws, i, groups, accepted);
    recordSelection(ws, i, accepted);
    ws.specimenCount(i) = ws.knownCount(i);
    raiseFlags(ws, ws.selectionRecord(i));
    if (shown) shown(i);
  }
  screen.setMode(platform::textMode);
  screen.setTextWindow();
  screen.clear();
}

}  // namespace tieval
