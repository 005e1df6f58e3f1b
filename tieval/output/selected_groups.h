// The ageing-time groups of one temperature of a destructive test as the
// selection saw them, for the exports: numbered in ascending ageing time,
// summarised, with the line through the chosen ones.
#pragma once

#include <optional>

#include "tieval/workspace/workspace.h"
#include "tieval/destructive/property_groups.h"
#include "tieval/destructive/selection_regression.h"

namespace tieval {

struct SelectedGroups {
  PropertyGroups groups;            // in ws.selectionOrder(i), means and variances filled
  std::optional<SelectionFit> fit;  // the chosen groups' line, when the choice can be fitted
};

// Temperature i after destructiveReduction: the same groups in the order it
// stored and the same line that its dialogue accepted, computed again; the
// test values are in ws.selectionRecord(i). A temperature whose groups cannot
// be summarised or fitted leaves those parts empty.
SelectedGroups selectedGroups(const Workspace& ws, int i);

}  // namespace tieval
