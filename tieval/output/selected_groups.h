// The ageing-time groups of one temperature of a destructive test as the
// selection saw them, for the exports: numbered in ascending ageing time,
// summarised, with the line through the chosen ones.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "tieval/workspace/workspace.h"
#include "tieval/destructive/property_groups.h"
#include "tieval/destructive/selection_regression.h"

namespace tieval {

struct SelectedGroups {
  PropertyGroups groups;          // ascending ageing time, means and variances filled
  std::vector<int> filePosition;  // of group g in the data file (element 0 unused)
  std::optional<SelectionFit> fit;  // the chosen groups' line, when the choice can be fitted
  double f95 = NAN;               // the 95% F value for the selection's degrees of freedom
};

// Temperature i after destructiveReduction: the same groups in the same order
// and the same fit that its dialogue accepted, computed again. A temperature
// whose groups cannot be summarised or fitted leaves those parts empty.
SelectedGroups selectedGroups(const Workspace& ws, int i);

}  // namespace tieval
