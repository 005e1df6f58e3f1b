// The stated result's words, formatted from the outcome decided after the
// regression.
#include "tieval/output/stated_result.h"

#include <cmath>

#include "figures/figure_axes.h"

namespace tieval {

// Words the result from the workspace: the text functions build on the name functions, so a
// qualified outcome shows its "g" in both.
std::string statedTIName(const Workspace& ws) { return ws.outcome.qualified ? "TIg" : "TI"; }

std::string statedHICName(const Workspace& ws) { return ws.outcome.qualified ? "HICg" : "HIC"; }

std::string statedTIText(const Workspace& ws) {
  const double ti = ws.outcome.statedTI;
  // An infinite or NaN TI becomes "Overflow", with no unit.
  std::string text = statedTIName(ws) + " = " +
                     (std::isfinite(ti) ? figures::fixedNumber(ti, 1) + " °C" : std::string("Overflow"));
  if (ws.outcome.tiAdjusted) text += ", adjusted for dispersion";
  return text;
}

// An interval between two temperatures, hence kelvin.
std::string statedHICText(const Workspace& ws) {
  return statedHICName(ws) + " = " + figures::fixedNumber(ws.halvingInterval, 1) + " K";
}

}  // namespace tieval
