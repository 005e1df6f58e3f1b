// What the print figures share: the drawing names they use and the sizes and
// pens of their axes, ticks and grid, so that every figure looks the same. A
// figure takes them all with `using namespace figures::style;`.
#pragma once

#include "figures/page_box.h"
#include "platform/print/print_page.h"

namespace figures::style {

using figures::PageBox;
using platform::Align;
using platform::Dash;
using platform::Font;
using platform::PagePoint;
using platform::Pen;
using platform::PrintPage;

constexpr double tickSize = 7.5;    // points, tick labels
constexpr double titleSize = 8.5;   // axis titles
constexpr double legendSize = 7.5;  // the legend's lines
constexpr double tickLength = 4;

inline const Pen framePen{0.8};
inline const Pen tickPen{0.6};
inline const Pen gridPen{0.3, Dash::solid, 0.82};

}  // namespace figures::style
