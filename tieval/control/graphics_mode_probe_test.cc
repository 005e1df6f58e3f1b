// The graphics mode probe over each emulated adapter.
#include "tieval/control/graphics_mode_probe.h"

#include <gtest/gtest.h>

#include "platform/terminal/stream_frontend.h"

namespace tieval {
namespace {

using platform::Adapter;

// Probes each adapter on a console of its own and checks the result, the transcript and what the
// probe leaves behind. The script is empty here, so a probe that waited for a key would find none.
TEST(GraphicsModeProbe, AnAdapterWithAGraphicsModeGoesOnSilentlyInTextMode) {
  for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::ega64, Adapter::ega200,
                          Adapter::hercules}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    platform::MemoryConsole memory("", adapter);
    EXPECT_TRUE(graphicsModeProbe(memory.console()));
    EXPECT_EQ(platform::textMode, memory.screen().mode());
    EXPECT_EQ("", memory.transcript());
  }
}

// A Hercules card without its driver counts as having no graphics mode, just like a text adapter.
// The script holds one key, and nothing of it may remain.
TEST(GraphicsModeProbe, NoModeShowsThreeLinesAndWaitsForAKey) {
  for (Adapter adapter : {Adapter::text, Adapter::herculesNoDriver}) {
    platform::MemoryConsole memory("q\n", adapter);
    EXPECT_FALSE(graphicsModeProbe(memory.console()));
    EXPECT_EQ("", memory.unread());  // the key was read
    EXPECT_EQ("No suitable graphics adapter/driver installed.\n"
              "You must have a graphics card, EGA, VGA or HERCULES\n"
              "If you have a HERCULES card, you must run MSHERC before this program\n",
              memory.transcript());
  }
}

}  // namespace
}  // namespace tieval
