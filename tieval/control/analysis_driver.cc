// One fixed sequence: probe, name the file, load, reduce (destructive only),
// statistics, then the loop between report and graph until Esc, and the RTE
// data file. A failure names the stage it happened in.
#include "tieval/control/analysis_driver.h"

#include "common/console_input.h"
#include "tieval/control/graphics_mode_probe.h"
#include "tieval/destructive/destructive_reduction.h"
#include "tieval/input/data_loading.h"
#include "tieval/output/endurance_graph.h"
#include "tieval/output/result_report.h"
#include "tieval/output/rte_data_output.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"
#include "tieval/statistics/result_outcome.h"

namespace tieval {

namespace {

using platform::within;

const std::string escKey(1, static_cast<char>(platform::keyEsc));

void loadAndReduce(Workspace& ws, platform::Console& console, bool destructive) {
  if (destructive) {
    ws.testKind = TestKind::destructive;
    within("in test data loading", [&] { loadDestructiveData(ws); });
    within("in destructive reduction", [&] { destructiveReduction(ws, console); });
  } else {
    ws.testKind = TestKind::nonDestructive;
    within("in test data loading", [&] { loadNonDestructiveData(ws); });
  }
}

// Report and graph alternate; Esc after either leaves the loop.
void resultLoop(Workspace& ws, platform::Console& console) {
  for (;;) {
    within("in result report", [&] { resultReport(ws, console); });
    std::string lastKey = common::waitKey(console);
    if (lastKey == escKey) return;
    within("in thermal endurance graph", [&] { enduranceGraph(ws, console); });
    lastKey = common::waitKey(console);
    console.screen().setMode(platform::textMode);
    if (lastKey == escKey) return;
  }
}

}  // namespace

bool analysisDriver(Workspace& ws, platform::Console& console) {
  if (!graphicsModeProbe(ws, console)) return false;
  platform::Screen& screen = console.screen();
  screen.clear();
  ws.dataFileName = common::askDataFileName(console);
  screen.put("Is this a destructive test data set? Y/N");
  screen.endLine();
  bool destructive = common::chooseKey(console, "YN") == 'Y';
  loadAndReduce(ws, console, destructive);
  within("in group statistics", [&] { groupStatistics(ws, console); });
  within("in regression analysis", [&] {
    regressionAnalysis(ws);
    decideOutcome(ws);
  });
  resultLoop(ws, console);
  within("in RTE data output", [&] { rteDataOutput(ws, console); });
  return true;
}

}  // namespace tieval
