// The axes of the thermal endurance graph and of the RTE graph, on the screen
// and for print: temperature on a scale linear in x = 1/K, mirrored so that
// temperature increases to the right, against time to end point as
// y = ln(hours), marked in decades.
#pragma once

#include "figures/page_box.h"
#include "platform/print/print_page.h"

namespace figures {

// The screen graphs' temperature axis spans this much of x, 1/K, from its
// lowest temperature on, and the print figures draw their lines over the
// same span. The thermal endurance graph has always taken it in single
// precision, 0.0007999999797903001308441162109375 (screenGraphWidthSingle);
// the RTE graph takes the double. The two differ in their last digits, and
// so would the pictures.
constexpr double screenGraphWidth = 0.0008;
constexpr float screenGraphWidthSingle = static_cast<float>(screenGraphWidth);
static_assert(screenGraphWidthSingle == 0.0008f);

// A temperature in degrees Celsius in kelvin, in double precision (the
// analysis adds common::kelvinOffset in extended precision): 180 -> 453.15.
double kelvin(double celsius);
// x = 1/K of a temperature in degrees Celsius: 180 -> 1/453.15.
double inverseKelvin(double celsius);
// The temperature in degrees Celsius at x = 1/K: 1/453.15 -> 180 (rounded).
double celsiusAt(double x);

// Where a print figure puts x (1/K) and y = ln(hours) in its plot area: x
// from xCold at the left edge to xHot at the right; 10^firstDecade hours at
// the bottom edge, 10^lastDecade at the top, linear in ln(hours) between.
struct EnduranceMapping {
  PageBox plot;
  double xCold = 0;     // 1/K at the left edge, the lowest temperature shown
  double xHot = 0;      // 1/K at the right edge, the highest
  int firstDecade = 0;  // 10^firstDecade hours at the bottom edge
  int lastDecade = 0;   // 10^lastDecade hours at the top
  // A coordinate far off the page (or not a number) held within a million
  // points, where the drawing layer still computes exactly; what lies that
  // far out is clipped anyway. The RTE figure holds its coordinates so.
  bool heldNearPage = false;

  double pageX(double x) const;
  double pageXCelsius(double celsius) const { return pageX(inverseKelvin(celsius)); }
  double pageY(double logHours) const;
  platform::PagePoint at(double x, double logHours) const { return {pageX(x), pageY(logHours)}; }
};

}  // namespace figures
