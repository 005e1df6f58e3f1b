// The groups of a destructive temperature again, from the workspace, in the
// order the reduction numbered them.
#include "tieval/output/selected_groups.h"

#include <cmath>

#include "common/arithmetic.h"
#include "platform/failure.h"
#include "tieval/destructive/ageing_order.h"
#include "tieval/destructive/property_group_summary.h"
#include "tieval/statistics/quantiles.h"

namespace tieval {

SelectedGroups selectedGroups(const Workspace& ws, int i) {
  const std::int16_t t = ws.ageingTimeCount(i);
  SelectedGroups s{PropertyGroups(t, ws.propertyValue.upper3()), ageingOrder(ws, i), {}, NAN};
  PropertyGroups& g = s.groups;
  for (long j = 1; j <= g.count; ++j) {
    const int p = s.filePosition.at(static_cast<std::size_t>(j));
    g.groupSize(j) = ws.specimensAged.get(i, p);
    g.groupLogTime(j) = common::stored(common::naturalLog(ws.ageTime.get(i, p)));
    for (long k = 1; k <= g.groupSize(j); ++k) g.groupProperty.set(j, k, ws.propertyValue.get(i, p, k));
  }
  const SelectionRecord& r = ws.selectionRecord(i);
  try {
    propertyGroupSummary(g);
    if (r.firstGroup >= 1 && r.groupsIncluded >= 3 && r.firstGroup + r.groupsIncluded - 1 <= t) {
      s.fit = selectionRegression(ws, g, r.firstGroup, r.groupsIncluded);
    }
    s.f95 = approxF95({.numerator = r.selectionDfNum, .denominator = r.selectionDfDen});
  } catch (const platform::Failure&) {
    // The reduction accepted these groups, so this does not happen; an
    // export leaves out what it cannot compute rather than fail the run.
  }
  return s;
}

}  // namespace tieval
