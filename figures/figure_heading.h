// The heading line of a print figure.
#pragma once

#include <string>

#include "figures/page_box.h"
#include "platform/print/print_page.h"

namespace figures {

// The title's sizes, points: from `largest` down by `step` while it does not
// fit, to `smallest` at the least.
struct HeadingSizes {
  double largest = 10;
  double smallest = 6;
  double step = 0.25;
  double note = 7.5;  // the note's size
};

// Which text is drawn first. Nothing on the page differs, but the bytes of
// the files do: the RTE figure has always written its note first.
enum class HeadingOrder { titleFirst, noteFirst };

// The title in bold at the left of `frame`'s first line and `note` (the date
// and the program) at its right, 11 points below its top; the title shrinks
// until 12 points stay free between the two:
// "Thermal endurance graph: REF.DAT" ... "analysed 2026-12-24, tieval 1.0.0".
void drawHeading(platform::PrintPage& page, const PageBox& frame, const std::string& title,
                 const std::string& note, HeadingSizes sizes = {},
                 HeadingOrder order = HeadingOrder::titleFirst);

}  // namespace figures
