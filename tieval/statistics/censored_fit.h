// The maximum-likelihood fit of the lognormal-Arrhenius model to censored
// times to end point: y = ln(hours) = a + b x + sigma z, x = 1/(theta + 273.15),
// z standard normal. Known times are observations; the specimens of a
// temperature without a known time are right-censored at one time. A second
// opinion beside the standard's procedure: it reads the workspace and changes
// nothing the report, the graph or the RTE data file use.
#pragma once

#include <optional>
#include <vector>

#include "tieval/workspace/workspace.h"

namespace tieval {

// One temperature as the fit reads it.
struct CensoredGroup {
  double celsius = 0;            // ageing temperature, degrees Celsius
  double invTemp = 0;            // x, 1/K
  std::vector<double> logTimes;  // the r known values of y, ln(hours)
  int specimens = 0;             // n; the n - r others are censored
  // When the n - r specimens were withdrawn, hours; without it, the longest
  // known time (the data file records nothing else).
  std::optional<double> censoredAtHours;
};

// Fits the model by Newton steps on (a, b, ln sigma), damped where a step does
// not raise the likelihood, from the least-squares line of the known times,
// until the log-likelihood changes by less than 1e-12 of itself. Gives a, b,
// sigma with their standard errors, TI and HIC of the fitted line, the lower
// one-sided 95 % limit of TI by the profile likelihood (the lowest TI whose
// profile log-likelihood lies within chi-squared(1; 0.90) / 2 = 1.35277 of the
// maximum) and by the Wald formula, and per
// temperature the censored normal fitted to it alone. Where the data give no
// fit the result says why in words ("fewer than 3 temperatures with known
// times", "all known times are equal", ...) and holds no numbers.
LikelihoodFit censoredFit(const std::vector<CensoredGroup>& groups);

// The temperatures of the workspace after groupStatistics (a destructive test
// after its reduction) as the fit reads them; `censoredAtHours` holds one
// element per temperature, in file order (nothing: not given).
std::vector<CensoredGroup> censoredGroups(const Workspace& workspace,
                                          const std::vector<std::optional<double>>& censoredAtHours);

}  // namespace tieval
