// The groups of a destructive temperature again, from the workspace, in the
// order the reduction numbered them.
#include "tieval/output/selected_groups.h"

#include "platform/failure.h"
#include "tieval/destructive/ageing_order.h"
#include "tieval/destructive/group_choice.h"
#include "tieval/destructive/property_group_summary.h"

namespace tieval {

SelectedGroups selectedGroups(const Workspace& ws, int i) {
  SelectedGroups s{orderedGroups(ws, i), {}};
  const SelectionRecord& r = ws.selectionRecord(i);
  try {
    propertyGroupSummary(s.groups);
    if (fittableChoice(r.firstGroup, r.groupsIncluded, s.groups.count)) {
      s.fit = selectionRegression(ws, s.groups, r.firstGroup, r.groupsIncluded);
    }
  } catch (const platform::Failure&) {
    // The reduction accepted these groups, so this does not happen; an
    // export leaves out what it cannot compute rather than fail the run.
  }
  return s;
}

}  // namespace tieval
