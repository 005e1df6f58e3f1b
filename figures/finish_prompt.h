// The line a screen graph leaves at its top while it is shown.
#pragma once

#include "platform/raster/screen.h"

namespace figures {

// "Press ESC to finish" in a one-row text window on row 1, blanked first
// over the picture.
void showFinishPrompt(platform::Screen& screen);

}  // namespace figures
