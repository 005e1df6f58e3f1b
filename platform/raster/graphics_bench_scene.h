// What the graphics benchmarks draw, here and in platform/terminal: a graph of
// the most points a data file can hold, on the screen of each adapter's
// graphics mode.
#pragma once

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <random>

#include "platform/raster/graphics.h"
#include "platform/raster/screen.h"

namespace platform::bench_scene {

inline constexpr int mostPoints = 32767;  // the int16 ceiling of the known times

struct ModeCase {
  const char* name;
  Adapter adapter;
  int mode;
};
inline const ModeCase modes[] = {
    {"vga", Adapter::vga, 11},
    {"ega", Adapter::ega, 9},
    {"ega200", Adapter::ega200, 8},
    {"hercules", Adapter::hercules, 3},
};

// A frame, a falling line, `points` small circles scattered about it and a
// few labels: what the thermal endurance graph holds at its fullest.
inline void drawScene(Screen& screen, int points) {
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
inline Screen& drawnScreen(int index) {
  static std::unique_ptr<Screen> screens[std::size(modes)];
  std::unique_ptr<Screen>& s = screens[index];
  if (!s) {
    s = std::make_unique<Screen>(modes[index].adapter);
    s->setMode(modes[index].mode);
    drawScene(*s, mostPoints);
  }
  return *s;
}

inline void forEachMode(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(modes)); ++i) b->Arg(i);
}

}  // namespace platform::bench_scene
