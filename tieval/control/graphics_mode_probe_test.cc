// The graphics mode probe over each emulated adapter.
#include "tieval/control/graphics_mode_probe.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"

namespace tieval {
namespace {

using platform::Adapter;

TEST(GraphicsModeProbe, TakesTheFirstModeTheAdapterOffers) {
  const struct {
    Adapter adapter;
    int mode, maxX, maxY, rows;
  } cases[] = {
      {Adapter::vga, 11, 639, 479, 30},     {Adapter::ega, 9, 639, 349, 25},
      {Adapter::ega64, 9, 639, 349, 25},    {Adapter::ega200, 8, 639, 199, 25},
      {Adapter::hercules, 3, 719, 347, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    platform::MemoryConsole memory("", c.adapter);
    Workspace ws;
    EXPECT_TRUE(graphicsModeProbe(ws, memory.console()));
    EXPECT_EQ(c.mode, ws.screenMode);
    EXPECT_EQ(c.maxX, ws.screenMaxX);
    EXPECT_EQ(c.maxY, ws.screenMaxY);
    EXPECT_EQ(c.rows, ws.textRows);
    EXPECT_EQ(0, memory.screen().mode());
    EXPECT_EQ("", memory.transcript());
  }
}

TEST(GraphicsModeProbe, NoModeShowsThreeLinesAndWaitsForAKey) {
  for (Adapter adapter : {Adapter::text, Adapter::herculesNoDriver}) {
    platform::MemoryConsole memory("q\n", adapter);
    Workspace ws;
    EXPECT_FALSE(graphicsModeProbe(ws, memory.console()));
    EXPECT_EQ("", memory.unread());  // the key was read
    EXPECT_EQ("No suitable graphics adapter/driver installed.\n"
              "You must have a graphics card, EGA, VGA or HERCULES\n"
              "If you have a HERCULES card, you must run MSHERC before this program\n",
              memory.transcript());
  }
}

}  // namespace
}  // namespace tieval
