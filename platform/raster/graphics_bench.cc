// Drawing a graph of the most points a data file can hold (and its circles
// alone), composing its frame, and encoding it as a PNG.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/raster/frame.h"
#include "platform/raster/graphics_bench_scene.h"
#include "platform/raster/png.h"
#include "platform/raster/screen.h"

namespace platform {
namespace {

using namespace bench_scene;

void BM_DrawScene(benchmark::State& state) {
  const ModeCase& m = modes[state.range(0)];
  Screen screen(m.adapter);
  for (auto _ : state) {
    screen.setMode(m.mode);
    drawScene(screen, mostPoints);
    benchmark::DoNotOptimize(screen.graphics().pixels().data());
  }
  state.SetLabel(m.name);
  state.SetItemsProcessed(state.iterations() * mostPoints);
}
BENCHMARK(BM_DrawScene)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

// Circles alone, as the graph draws them: many of one small radius (the
// specimens), a few of a larger one (the means), on a cleared screen.
// `count` small circles and 100 larger ones anywhere on the unit world.
void drawSpecimenCircles(Graphics& g, std::mt19937& random, int count) {
  std::uniform_real_distribution<float> anywhere(0.05f, 0.95f);
  for (int i = 0; i < count; ++i) g.circle(anywhere(random), anywhere(random), 1.0f / 640);
  for (int i = 0; i < 100; ++i) g.circle(anywhere(random), anywhere(random), 4.0f / 640);
}

void BM_Circles(benchmark::State& state) {
  const ModeCase& m = modes[state.range(0)];
  Screen screen(m.adapter);
  screen.setMode(m.mode);
  Graphics& g = screen.graphics();
  g.world(0, 0, 1, 1);
  std::mt19937 random(1);
  for (auto _ : state) {
    drawSpecimenCircles(g, random, mostPoints);
    benchmark::DoNotOptimize(g.pixels().data());
  }
  state.SetLabel(m.name);
}
BENCHMARK(BM_Circles)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

// A plot of circles, then cleared, as the destructive dialogue draws one
// per temperature: read before the clear (as the terminal shows it) or
// cleared unread (as a scripted run clears it, its pixels never set). As
// many as the graph's (more than the list of pending drawings holds), or
// 20000 (fewer, as a plot of 10000 ageing times of two specimens).
void BM_CirclesThenClear(benchmark::State& state) {
  const ModeCase& m = modes[state.range(0)];
  const bool read = state.range(1) != 0;
  const auto count = static_cast<int>(state.range(2));
  Screen screen(m.adapter);
  screen.setMode(m.mode);
  Graphics& g = screen.graphics();
  g.world(0, 0, 1, 1);
  std::mt19937 random(1);
  for (auto _ : state) {
    drawSpecimenCircles(g, random, count);
    if (read) benchmark::DoNotOptimize(g.pixels().data());
    g.clear();
  }
  state.SetLabel(std::string(m.name) + (read ? ", read" : ", unread"));
  state.SetItemsProcessed(state.iterations() * (count + 100));
}
BENCHMARK(BM_CirclesThenClear)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}, {mostPoints, 20000}})
    ->Unit(benchmark::kMillisecond);

void BM_ComposeFrame(benchmark::State& state) {
  const Screen& screen = drawnScreen(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    IndexedFrame frame = composeFrame(screen);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(modes[state.range(0)].name);
}
BENCHMARK(BM_ComposeFrame)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
  const IndexedFrame frame = composeFrame(drawnScreen(static_cast<int>(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string png = encodePng(frame);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.SetLabel(modes[state.range(0)].name);
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
