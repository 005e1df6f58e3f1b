// The selection order of many ageing-time groups: distinct ageing times (one
// ascending order, found by sorting) and many equal ones (the selection
// sort's exchanges played on a tournament tree).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "tieval/destructive/ageing_order.h"

namespace tieval {
namespace {

// t keys (element 0 unused) drawn from `distinct` values, 0 for all distinct.
std::vector<double> keys(int t, int distinct) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> anywhere(2, 10);
  std::uniform_int_distribution<int> oneOf(1, distinct > 0 ? distinct : 1);
  std::vector<double> k(static_cast<std::size_t>(t) + 1, 0.0);
  for (int j = 1; j <= t; ++j) k[static_cast<std::size_t>(j)] = distinct > 0 ? oneOf(random) : anywhere(random);
  return k;
}

void BM_SelectionOrder(benchmark::State& state) {
  const std::vector<double> k = keys(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(selectionOrder(k).data());
  state.SetLabel(state.range(1) == 0 ? "distinct keys" : "keys of few values");
}
BENCHMARK(BM_SelectionOrder)
    ->Args({10000, 0})
    ->Args({32767, 0})
    ->Args({10000, 10})
    ->Args({32767, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tieval

BENCHMARK_MAIN();
