// The property plots of a destructive test for print, one per temperature.
#pragma once

#include "platform/print/print_page.h"
#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// Each plot's page, 170 x 120 mm.
constexpr platform::PrintSize propertyFigureSize{482, 340};

// Draws temperature i into `frame`: property against ageing time on a log
// axis, every specimen and each group's mean, the groups numbered as the
// selection dialogue counts them, the end-point line, the chosen groups and
// their fitted line emphasised, and the F test and extrapolation in the
// caption.
void drawPropertyFigure(platform::PrintPage& page, const Workspace& ws, int i,
                        const PageBox& frame, const ExportInfo& info);

}  // namespace tieval
