// Loading and statistics on the largest inputs a test data file allows: every
// count is an int16 and so is their sum N, so at most 32767 known times in
// all. The files are written into a scratch directory before the first run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/large_test_data.h"
#include "platform/failure.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/control/coefficient_dialogue.h"
#include "tieval/control/graphics_mode_probe.h"
#include "tieval/destructive/destructive_reduction.h"
#include "tieval/input/data_loading.h"
#include "tieval/statistics/group_statistics.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval {
namespace {

using namespace tieval::bench;

constexpr int mostKnown = 32767;  // the int16 ceiling of N

// The coefficients of the one incomplete group: alpha about 1/(r - 1), so
// that the variance stays near the squared distances' mean; beta 0, mu 1,
// epsilon 1.
const std::string incompleteAnswers = "3.05e-5\n0\n1\n1\n";

// The answers of one temperature's selection: groups 1 to 3, F995 9.5, accepted.
const std::string acceptFirstThree = "1\n3\n9.5\nY\n";

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

void writeFiles() {
  // All 32767 at 240 degrees Celsius: complete, no question asked.
  writeNonDestructiveFile("c:\\.\\ONE.DAT", completeData(1, 240, 0, mostKnown));

  writeNonDestructiveFile("c:\\.\\BIG.DAT", oneLargeGroup());
  writeNonDestructiveFile("c:\\.\\MANY.DAT", manyTemperatures());

  // As BIG, but at 240 only 32755 of 32759 specimens reached the end point:
  // the group is ordered and its coefficients asked for. N = 32763 and the
  // specimens sum to 32767.
  NonDestructiveData incomplete = completeData(1, 240, 0, 32755, 0, 5);
  incomplete.temperatures[0].specimens = 32759;
  const NonDestructiveData small = completeData(2, 200, 20, 4, 0, 6);
  incomplete.temperatures.insert(incomplete.temperatures.end(), small.temperatures.begin(),
                                 small.temperatures.end());
  writeNonDestructiveFile("c:\\.\\INCOMPL.DAT", incomplete);

  LifeSampler sampler(7);
  const std::vector<double> eightTimes = {0.25, 0.5, 1, 2, 3, 4, 6, 8};  // of the mean life
  const std::vector<double> threeTimes = {0.5, 1, 2};

  // 5 temperatures of 8 ageing times of 800 specimens: 32000 property values;
  // groups 1 to 3 chosen give 12000 times to end point.
  DestructiveData dest;
  for (double celsius : {200, 220, 240, 260, 280}) {
    dest.temperatures.push_back(ageingTemperature(sampler, celsius, eightTimes, 800));
  }
  writeDestructiveFile("c:\\.\\DEST.DAT", dest);

  // k = m = cap = 32767 with ten property values, all at the first
  // temperature; the other 32766 have no ageing times.
  DestructiveData huge;
  huge.maxPerTemperature = mostKnown;
  huge.specimenCapacity = mostKnown;
  huge.temperatures.push_back(ageingTemperature(sampler, 240, threeTimes, 3));
  huge.temperatures[0].groups[0].properties.push_back(huge.temperatures[0].groups[0].properties[0] + 1);
  for (int i = 1; i < mostKnown; ++i) huge.temperatures.push_back({240 - 0.001 * i, {}});
  writeDestructiveFile("c:\\.\\HUGE.DAT", huge);

  // m = cap = 32767 but three temperatures of three ageing times of two
  // specimens: 18 values, a whole analysis.
  DestructiveData sparse;
  sparse.maxPerTemperature = mostKnown;
  sparse.specimenCapacity = mostKnown;
  for (double celsius : {200, 220, 240}) {
    sparse.temperatures.push_back(ageingTemperature(sampler, celsius, threeTimes, 2));
  }
  writeDestructiveFile("c:\\.\\SPARSE.DAT", sparse);
}

// A workspace with the geometry the mode probe finds on a VGA adapter.
Workspace probedWorkspace(const char* name) {
  Workspace ws;
  platform::MemoryConsole probe("");
  graphicsModeProbe(probe.console());
  ws.dataFileName = std::string("c:\\.\\") + name;
  return ws;
}

// Runs `body` once per iteration; a failure stops the benchmark with its message.
template <class Body>
void measure(benchmark::State& state, Body body) {
  try {
    for (auto _ : state) body();
  } catch (const platform::Failure& failure) {
    state.SkipWithError((failure.message + " " + failure.where).c_str());
  }
}

void statistics(Workspace& ws, const std::string& answers) {
  platform::MemoryConsole mc(answers);
  groupStatistics(ws, coefficientDialogue(mc.console()));
  regressionAnalysis(ws);
}

void nonDestructiveLoad(benchmark::State& state, const char* name) {
  measure(state, [&] {
    Workspace ws = probedWorkspace(name);
    loadNonDestructiveData(ws);
    benchmark::DoNotOptimize(ws.logTime.get(1, 1));
  });
  state.SetItemsProcessed(state.iterations() * mostKnown);
}

// One temperature can give no regression: loading and its group statistics.
void BM_NonDestructiveOneTemperature(benchmark::State& state) {
  measure(state, [] {
    Workspace ws = probedWorkspace("ONE.DAT");
    loadNonDestructiveData(ws);
    platform::MemoryConsole mc("");
    groupStatistics(ws, coefficientDialogue(mc.console()));
    benchmark::DoNotOptimize(ws.varLogTime(1));
  });
  state.SetItemsProcessed(state.iterations() * mostKnown);
}
BENCHMARK(BM_NonDestructiveOneTemperature)->Unit(benchmark::kMillisecond);

void BM_NonDestructiveLoadOnly(benchmark::State& state) { nonDestructiveLoad(state, "BIG.DAT"); }
BENCHMARK(BM_NonDestructiveLoadOnly)->Unit(benchmark::kMillisecond);

void analysis(benchmark::State& state, const char* name, const std::string& answers,
              long known) {
  measure(state, [&] {
    Workspace ws = probedWorkspace(name);
    loadNonDestructiveData(ws);
    statistics(ws, answers);
    benchmark::DoNotOptimize(ws.temperatureIndex);
  });
  state.SetItemsProcessed(state.iterations() * known);
}

void BM_NonDestructiveOneLargeGroup(benchmark::State& state) {
  analysis(state, "BIG.DAT", "", mostKnown);
}
BENCHMARK(BM_NonDestructiveOneLargeGroup)->Unit(benchmark::kMillisecond);

void BM_NonDestructiveManyTemperatures(benchmark::State& state) {
  analysis(state, "MANY.DAT", "", mostKnown);
}
BENCHMARK(BM_NonDestructiveManyTemperatures)->Unit(benchmark::kMillisecond);

void BM_NonDestructiveIncompleteGroup(benchmark::State& state) {
  analysis(state, "INCOMPL.DAT", incompleteAnswers, 32763);
}
BENCHMARK(BM_NonDestructiveIncompleteGroup)->Unit(benchmark::kMillisecond);

void BM_DestructiveLoad(benchmark::State& state) {
  measure(state, [] {
    Workspace ws = probedWorkspace("DEST.DAT");
    loadDestructiveData(ws);
    benchmark::DoNotOptimize(ws.propertyValue.get(1, 1, 1));
  });
  state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_DestructiveLoad)->Unit(benchmark::kMillisecond);

void reducedAnalysis(benchmark::State& state, const char* name, int temperatures, long values) {
  const std::string answers = repeated(acceptFirstThree, temperatures);
  measure(state, [&] {
    Workspace ws = probedWorkspace(name);
    loadDestructiveData(ws);
    platform::MemoryConsole mc(answers);
    destructiveReduction(ws, mc.console());
    statistics(ws, "");
    benchmark::DoNotOptimize(ws.temperatureIndex);
  });
  state.SetItemsProcessed(state.iterations() * values);
}

void BM_DestructiveReductionAndStatistics(benchmark::State& state) {
  reducedAnalysis(state, "DEST.DAT", 5, 32000);
}
BENCHMARK(BM_DestructiveReductionAndStatistics)->Unit(benchmark::kMillisecond);

// The declared maxima size no storage: loading costs what the 32767
// temperatures and ten values cost.
void BM_DestructiveHugeMaximaLoad(benchmark::State& state) {
  measure(state, [] {
    Workspace ws = probedWorkspace("HUGE.DAT");
    loadDestructiveData(ws);
    benchmark::DoNotOptimize(ws.propertyValue.get(1, 1, 1));
  });
}
BENCHMARK(BM_DestructiveHugeMaximaLoad)->Unit(benchmark::kMillisecond);

void BM_DestructiveHugeMaximaAnalysis(benchmark::State& state) {
  reducedAnalysis(state, "SPARSE.DAT", 3, 18);
}
BENCHMARK(BM_DestructiveHugeMaximaAnalysis)->Unit(benchmark::kMillisecond);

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
