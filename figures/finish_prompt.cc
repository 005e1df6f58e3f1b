// The line a screen graph leaves at its top while it is shown.
#include "figures/finish_prompt.h"

#include "common/number_text.h"

namespace figures {

void showFinishPrompt(platform::Screen& screen) {
  screen.setTextWindow(1, 1);
  screen.clearTextWindow();
  common::printText(screen, "Press ESC to finish", common::Separator::none);
}

}  // namespace figures
