// A rectangle of a print page: the frame a figure is drawn into, its plot area.
#pragma once

namespace figures {

// Points from the page's top-left corner.
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

}  // namespace figures
