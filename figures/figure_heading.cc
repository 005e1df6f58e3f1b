// The heading line of a print figure.
#include "figures/figure_heading.h"

namespace figures {

// Measures the note first, because its width and the gap decide the room left for the title, then
// lowers the title's size until it fits or reaches the smallest. Both texts share one baseline,
// and only the title changes size.
void drawHeading(platform::PrintPage& page, const PageBox& frame, const std::string& title,
                 const std::string& note, HeadingSizes sizes, HeadingOrder order) {
  using platform::Align;
  using platform::Font;
  constexpr double gap = 12, baseline = 11;
  const double noteSize = sizes.note;
  const double room = frame.width - page.textWidth(note, Font::sans, noteSize) - gap;
  double size = sizes.largest;
  while (size > sizes.smallest && page.textWidth(title, Font::sansBold, size) > room) {
    size -= sizes.step;
  }
  const double y = frame.top + baseline;
  auto drawTitle = [&] { page.text({frame.left, y}, title, Font::sansBold, size, Align::left); };
  auto drawNote = [&] { page.text({frame.right(), y}, note, Font::sans, noteSize, Align::right); };
  // Exactly one of the two order tests holds, so the note is drawn once, before or after the
  // title.
  if (order == HeadingOrder::noteFirst) drawNote();
  drawTitle();
  if (order == HeadingOrder::titleFirst) drawNote();
}

}  // namespace figures
