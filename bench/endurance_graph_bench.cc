// The thermal endurance graph of the most known times a data file can hold
// (32767): drawn, composed and written as a PNG beside the data file, per
// adapter.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "bench/large_test_data.h"
#include "platform/failure.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/control/coefficient_dialogue.h"
#include "tieval/control/graphics_mode_probe.h"
#include "tieval/input/data_loading.h"
#include "tieval/output/endurance_graph.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval {
namespace {

using namespace tieval::bench;

struct AdapterCase {
  const char* name;
  platform::Adapter adapter;
};
// The benchmark argument is an index into this array, so argument 1 draws on the EGA adapter;
// reordering the entries changes what each argument means.
const AdapterCase adapters[] = {
    {"vga", platform::Adapter::vga},
    {"ega", platform::Adapter::ega},
    {"hercules", platform::Adapter::hercules},
};

// Needs the scratch directory in place, since the drive letter stands for it. Both sets hold 32767
// known times: 2767 * 11 + 233 * 10, and 32761 + 2 * 3.
void writeFiles() {
  writeNonDestructiveFile("c:\\.\\MANY.DAT", manyTemperatures());
  writeNonDestructiveFile("c:\\.\\BIG.DAT", oneLargeGroup());
}

// The analysis of `name` with the geometry the probe finds on `adapter`.
Workspace analysedWorkspace(const char* name, platform::MemoryConsole& mc) {
  Workspace ws;
  graphicsModeProbe(mc.console());
  ws.dataFileName = std::string("c:\\.\\") + name;
  loadNonDestructiveData(ws);
  // The console has no answers to give; both files have as many specimens as known times in every
  // group, so no coefficients are asked for.
  groupStatistics(ws, coefficientDialogue(mc.console()));
  regressionAnalysis(ws);
  return ws;
}

// Loading and statistics run once, before the timed loop, so an iteration costs only the graph.
// The same console serves the probe and the drawing, which keeps both on one adapter.
void graph(benchmark::State& state, const char* name) {
  const AdapterCase& a = adapters[state.range(0)];
  platform::MemoryConsole mc("", a.adapter);
  try {
    Workspace ws = analysedWorkspace(name, mc);
    for (auto _ : state) {
      enduranceGraph(ws, mc.console());
      benchmark::DoNotOptimize(mc.screen().graphics().pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * ws.totalKnown);
  } catch (const platform::Failure& failure) {
    state.SkipWithError((failure.message + " " + failure.where).c_str());
  }
  // Set outside the try block, so a skipped run is labelled with its adapter too.
  state.SetLabel(a.name);
}

// Registers arguments 0 to 2, following the array's size.
void forEachAdapter(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(adapters)); ++i) b->Arg(i);
}

void BM_EnduranceGraphManyTemperatures(benchmark::State& state) { graph(state, "MANY.DAT"); }
BENCHMARK(BM_EnduranceGraphManyTemperatures)->Apply(forEachAdapter)->Unit(benchmark::kMillisecond);

void BM_EnduranceGraphOneLargeGroup(benchmark::State& state) { graph(state, "BIG.DAT"); }
BENCHMARK(BM_EnduranceGraphOneLargeGroup)->Apply(forEachAdapter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tieval

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Must be constructed before the files are written and outlive the runs: its destructor removes
  // the directory with everything in it.
  tieval::bench::ScratchDirectory scratch;
  tieval::writeFiles();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
