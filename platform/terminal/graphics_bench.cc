// Drawing a graph of the most points a data file can hold (and its circles
// alone), composing its frame, and encoding it: as a PNG, and for the terminal as braille cells,
// kitty graphics and sixel.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "platform/raster/screen.h"
#include "platform/terminal/terminal_graphics.h"

namespace platform {
namespace {

constexpr int mostPoints = 32767;  // the int16 ceiling of the known times

struct ModeCase {
  const char* name;
  Adapter adapter;
  int mode;
};
const ModeCase modes[] = {
    {"vga", Adapter::vga, 11},
    {"ega", Adapter::ega, 9},
    {"ega200", Adapter::ega200, 8},
    {"hercules", Adapter::hercules, 3},
};

// A frame, a falling line, `points` small circles scattered about it and a
// few labels: what the thermal endurance graph holds at its fullest.
void drawScene(Screen& screen, int points) {
  Graphics& g = screen.graphics();
  const int maxX = g.width() - 1, maxY = g.height() - 1;
  g.viewport(maxX / 100, maxY * 45 / 1000, maxX * 99 / 100, maxY * 99 / 100, 0, 7);
  g.world(0, 0, 1, 1);
  g.line(0, 1, 1, 0);
  for (int m = 0; m < 50; ++m) {
    const float x = static_cast<float>(m) / 50;
    g.line(x, 0.9f - x, x + 0.02f, 0.88f - x, -1, 0xF00F);
  }
  std::mt19937 random(1);
  std::uniform_real_distribution<float> along(0.2f, 0.6f);
  std::normal_distribution<float> across(0, 0.03f);
  for (int i = 0; i < points; ++i) {
    const float x = along(random);
    g.circle(x, 1 - x + across(random), 1.0f / 640);
  }
  for (int row : {8, 15, 23}) {
    screen.locate(row, 3);
    screen.put(" 1000 ");
  }
  screen.locate(5, 40);
  screen.put("Regression");
  screen.locate(7, 40);
  screen.put("95% Confidence");
}

// The screen of mode case `index`, drawn once for all iterations.
Screen& drawnScreen(int index) {
  static std::unique_ptr<Screen> screens[std::size(modes)];
  std::unique_ptr<Screen>& s = screens[index];
  if (!s) {
    s = std::make_unique<Screen>(modes[index].adapter);
    s->setMode(modes[index].mode);
    drawScene(*s, mostPoints);
  }
  return *s;
}

void forEachMode(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(modes)); ++i) b->Arg(i);
}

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
