// The exports of the largest destructive analysis a data file can hold: 3
// temperatures of 32767 ageing times of 2 specimens, 196602 property values.
// The data export is written as it is made; the property figures draw every
// specimen of every ageing time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/large_test_data.h"
#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/control/coefficient_dialogue.h"
#include "tieval/control/graphics_mode_probe.h"
#include "tieval/destructive/destructive_reduction.h"
#include "tieval/input/data_loading.h"
#include "tieval/output/analysis_export.h"
#include "tieval/output/result_exports.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval {
namespace {

using namespace tieval::bench;

constexpr int mostGroups = 32767;  // the int16 ceiling of the ageing times at one temperature

// Ageing times from a tenth of the mean life to ten times it, shuffled as a
// laboratory's file may hold them, two specimens each.
AgeingTemperature longAgeing(LifeSampler& sampler, std::mt19937& order, double celsius) {
  std::vector<double> shares;
  for (int j = 0; j < mostGroups; ++j) shares.push_back(0.1 * std::pow(100.0, j / (mostGroups - 1.0)));
  std::shuffle(shares.begin(), shares.end(), order);
  return ageingTemperature(sampler, celsius, shares, 2);
}

void writeFiles() {
  LifeSampler sampler(11);
  std::mt19937 order(3);
  DestructiveData largest;
  for (double celsius : {200, 220, 240})
    largest.temperatures.push_back(longAgeing(sampler, order, celsius));
  writeDestructiveFile("c:\\.\\LARGEST.DAT", largest);
}

// Groups 1 to 3 chosen at each temperature, F995 9.5, accepted.
Workspace analysedWorkspace() {
  Workspace ws;
  platform::MemoryConsole probe("");
  graphicsModeProbe(probe.console());
  ws.dataFileName = "c:\\.\\LARGEST.DAT";
  ws.testKind = TestKind::destructive;
  loadDestructiveData(ws);
  platform::MemoryConsole mc("1\n3\n9.5\nY\n1\n3\n9.5\nY\n1\n3\n9.5\nY\n");
  destructiveReduction(ws, mc.console());
  platform::MemoryConsole none("");
  groupStatistics(ws, coefficientDialogue(none.console()));
  regressionAnalysis(ws);
  return ws;
}

const ExportInfo info{"tieval bench", "LARGEST.DAT", "2027-01-02", "2027-01-02T00:00:00"};

template <class Body>
void measure(benchmark::State& state, Body body) {
  try {
    const Workspace ws = analysedWorkspace();
    for (auto _ : state) body(ws);
    state.SetItemsProcessed(state.iterations() * 3 * mostGroups * 2);
  } catch (const platform::Failure& failure) {
    state.SkipWithError((failure.message + " " + failure.where).c_str());
  }
}

// NAME.json, 36 MB, from the analysis to the file in place.
void BM_DataExportLargestDestructive(benchmark::State& state) {
  measure(state, [](const Workspace& ws) {
    platform::OutputFile file("c:\\.\\LARGEST.json");
    putAnalysisExport(ws, info, file);
    file.close();
  });
}
BENCHMARK(BM_DataExportLargestDestructive)->Unit(benchmark::kMillisecond);

// The same text, taken chunk by chunk and dropped: the writer alone.
void BM_DataExportTextOnly(benchmark::State& state) {
  measure(state, [](const Workspace& ws) { benchmark::DoNotOptimize(analysisExport(ws, info).size()); });
}
BENCHMARK(BM_DataExportTextOnly)->Unit(benchmark::kMillisecond);

// The SVG of the thermal endurance graph, and the three property pages.
void BM_GraphSvgLargestDestructive(benchmark::State& state) {
  measure(state, [](const Workspace& ws) { writeGraphSvg(ws, info, "c:\\.\\LARGEST-graph.svg"); });
}
BENCHMARK(BM_GraphSvgLargestDestructive)->Unit(benchmark::kMillisecond);

void BM_PropertyFiguresLargestDestructive(benchmark::State& state) {
  measure(state,
          [](const Workspace& ws) { writePropertyFigures(ws, info, "c:\\.\\LARGEST-property.pdf"); });
}
BENCHMARK(BM_PropertyFiguresLargestDestructive)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tieval

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tieval::bench::ScratchDirectory scratch;
  tieval::writeFiles();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
