// A small plot between two text screens, for looking at the pixel renderers in
// a real terminal and for the pty tests: a text screen, a key, the best
// graphics mode of the adapter (named as the first argument, vga when none)
// with lines, circles and labels, a key, the text screen again, a key.
#include <string>

#include "platform/terminal/console.h"

namespace {

void showText(platform::Screen& screen, const std::string& last) {
  screen.put("Thermal endurance of a test material");
  screen.endLine();
  screen.put("Temperatures 200, 220 and 240 C, five specimens each");
  screen.endLine();
  screen.put("\xc9tat: text cells with Latin-1 letters");
  screen.endLine();
  screen.endLine();
  screen.put(last);
}

void drawPlot(platform::Screen& screen) {
  const platform::ModeInfo& mode = screen.modeInfo();
  const int maxX = mode.width - 1, maxY = mode.height - 1;
  const int cellHeight = mode.cellHeight;
  platform::Graphics& g = screen.graphics();
  screen.setCursorVisible(false);
  // The plot area leaves room for two text rows above and four below.
  g.viewport(6 * 8 + 1, 2 * cellHeight + 1, maxX - 8, maxY - 4 * cellHeight, 0, -1);
  g.world(0.0f, 0.0f, 100.0f, 50.0f);
  for (float x = 10; x < 100; x += 10) g.line(x, 0, x, 1.5f);
  for (float y = 10; y < 50; y += 10) g.line(0, y, 2, y);
  g.line(5, 45, 95, 5);             // a regression line
  g.line(5, 40, 95, 2, 7, 0xF00F);  // its confidence curve, dashed
  for (float x : {15.0f, 40.0f, 65.0f, 85.0f}) g.circle(x, 45 - (x - 5) * 40 / 90, 1.5f);
  g.circle(50, 25, 20);
  screen.locate(1, 30);
  screen.put("Thermal endurance graph");
  screen.locate(screen.rows() - 3, 10);
  screen.put("200     220     240 C");
  screen.locate(screen.rows() - 1, 1);
  screen.put("- regression   -- lower confidence limit   o means");
  screen.locate(screen.rows(), 1);
  screen.put("Press a key to return to the text screen");
}

}  // namespace

int main(int argc, char** argv) {
  const auto adapter = platform::adapterNamed(argc > 1 ? argv[1] : "vga");
  auto session = platform::openSession(adapter.value_or(platform::Adapter::vga));
  platform::Console& console = session->console();
  platform::Screen& screen = console.screen();
  try {
    showText(screen, "Press a key for the graph ");
    console.readKey();
    for (int mode : {11, 9, 8, 3}) {
      if (platform::modeOn(screen.adapter(), mode)) {
        screen.setMode(mode);
        break;
      }
    }
    drawPlot(screen);
    console.readKey();
    screen.setMode(0);
    showText(screen, "Back in text mode. Press a key to end ");
    console.readKey();
  } catch (const platform::Failure& failure) {
    showFailure(console, failure);
    return 1;
  }
  return 0;
}
