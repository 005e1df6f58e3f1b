// The axes of the thermal endurance graph and of the RTE graph.
#include "figures/endurance_mapping.h"

#include <algorithm>
#include <cmath>

#include "common/arithmetic.h"

namespace figures {

namespace {

// Places 1/K and ln(hours) on the page by linear interpolation between the plot's edges, after the
// unit helpers below have turned Celsius into 1/K. Both pageX and pageY can end in this hold,
// where not-a-number fails the comparison and becomes -reach.
double nearPage(double points) {
  constexpr double reach = 1e6;
  return points > -reach ? std::min(points, reach) : -reach;
}

}  // namespace

double kelvin(double celsius) { return celsius + static_cast<double>(common::kelvinOffset); }
double inverseKelvin(double celsius) { return 1 / kelvin(celsius); }
double celsiusAt(double x) { return 1 / x - static_cast<double>(common::kelvinOffset); }

double EnduranceMapping::pageX(double x) const {
  const double points = plot.left + (xCold - x) / (xCold - xHot) * plot.width;
  return heldNearPage ? nearPage(points) : points;
}

double EnduranceMapping::pageY(double logHours) const {
  const double decades = logHours / std::log(10.0);
  // Page y grows downwards, so later decades are subtracted from the bottom: with decades 1 to 5
  // over 200 points above 230, 1000 h lands at 230 - 2/4 * 200 = 130.
  const double points =
      plot.bottom() - (decades - firstDecade) / (lastDecade - firstDecade) * plot.height;
  return heldNearPage ? nearPage(points) : points;
}

}  // namespace figures
