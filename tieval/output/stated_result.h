// The result as the report states it, in the words of the print documents:
// the qualifier and the adjustment come from ws.outcome, never decided here.
#pragma once

#include <string>

#include "tieval/workspace/workspace.h"

namespace tieval {

// "TI" or "TIg", "HIC" or "HICg", as the result is named.
std::string statedTIName(const Workspace& ws);
std::string statedHICName(const Workspace& ws);

// The stated TI with its qualifier: "TI = 187.1 °C", "TIg = 153.3 °C",
// "TI = 183.4 °C, adjusted for dispersion"; an adjusted TI beyond a double is
// "TI = Overflow, adjusted for dispersion".
std::string statedTIText(const Workspace& ws);

// The stated HIC: "HIC = 11.2 K", "HICg = 10.2 K".
std::string statedHICText(const Workspace& ws);

}  // namespace tieval
