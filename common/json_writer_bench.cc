// 100000 groups of the data export's shape (a few keys, two doubles in a
// list), written as they are made against a whole tree built and dumped.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "common/json_writer.h"

namespace common {
namespace {

using Json = nlohmann::ordered_json;

// Both benchmarks loop over this count and report it as items processed, so their rates per group
// stay comparable when it changes.
constexpr int groups = 100000;

// The distribution is made anew for each call, so a second value it may hold back is dropped and
// the result depends on the engine's state alone.
double property(std::mt19937_64& random) { return std::normal_distribution<double>(50, 2)(random); }

void BM_JsonWriterStreamed(benchmark::State& state) {
  for (auto _ : state) {
    // Reseeding inside the timed loop gives every iteration, here and in the tree benchmark, the
    // same doubles to format.
    std::mt19937_64 random(1);
    std::size_t bytes = 0;
    // The sink only adds up sizes, so storing the text is not part of the measured time.
    JsonWriter w([&](std::string_view chunk) { bytes += chunk.size(); });
    w.beginArray();
    for (int g = 1; g <= groups; ++g) {
      w.beginObject();
      w.member("group", g);
      w.member("logAgeingTime", 6.0 + g * 1e-4);
      w.key("propertyValues");
      w.beginArray();
      w.value(property(random));
      w.value(property(random));
      w.end();
      w.member("chosen", g <= 3);
      w.end();
    }
    w.end();
    w.finish();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * groups);
}
BENCHMARK(BM_JsonWriterStreamed)->Unit(benchmark::kMillisecond);

void BM_JsonTreeDumpedWhole(benchmark::State& state) {
  for (auto _ : state) {
    std::mt19937_64 random(1);
    Json list = Json::array();
    for (int g = 1; g <= groups; ++g) {
      const double a = property(random), b = property(random);
      list.push_back(Json{{"group", g},
                          {"logAgeingTime", 6.0 + g * 1e-4},
                          {"propertyValues", {a, b}},
                          {"chosen", g <= 3}});
    }
    // Asking for the size makes the library build the complete text in memory, on top of the tree
    // already held.
    benchmark::DoNotOptimize(list.dump(2, ' ', false, Json::error_handler_t::replace).size());
  }
  state.SetItemsProcessed(state.iterations() * groups);
}
BENCHMARK(BM_JsonTreeDumpedWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace common

BENCHMARK_MAIN();
