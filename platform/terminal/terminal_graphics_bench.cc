// The terminal's pixel renderers on a graph of the most points a data file
// can hold: braille cells, kitty graphics and sixel.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/raster/graphics_bench_scene.h"
#include "platform/raster/screen.h"
#include "platform/terminal/braille_renderer.h"
#include "platform/terminal/kitty_renderer.h"
#include "platform/terminal/sixel_renderer.h"

namespace platform {
namespace {

using namespace bench_scene;

// A terminal of 100 x 35 cells of 10 x 20 pixels: the VGA picture unscaled;
// one of 160 x 50 cells of 16 x 32 pixels: scaled by two.
const TerminalSize smallTerminal{100, 35, 1000, 700};
const TerminalSize largeTerminal{160, 50, 2560, 1600};

template <class Renderer>
void renderFresh(benchmark::State& state, TerminalSize size) {
  const Screen& screen = drawnScreen(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    Renderer renderer;
    std::string out;
    renderer.render(screen, size, true, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(modes[state.range(0)].name);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BrailleRender(benchmark::State& state) { renderFresh<BrailleRenderer>(state, smallTerminal); }
BENCHMARK(BM_BrailleRender)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

void BM_KittyRender(benchmark::State& state) { renderFresh<KittyRenderer>(state, smallTerminal); }
BENCHMARK(BM_KittyRender)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

void BM_SixelRender(benchmark::State& state) { renderFresh<SixelRenderer>(state, smallTerminal); }
BENCHMARK(BM_SixelRender)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

void BM_SixelRenderScaled(benchmark::State& state) {
  renderFresh<SixelRenderer>(state, largeTerminal);
}
BENCHMARK(BM_SixelRenderScaled)->Apply(forEachMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
