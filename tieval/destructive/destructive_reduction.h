// Destructive tests: from property values after fixed ageing times to times
// to end point, temperature by temperature, with the user's choice of groups.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/terminal/console.h"
#include "tieval/workspace/workspace.h"

namespace tieval {

// For every temperature: orders the ageing-time groups by ascending time,
// plots them and asks for the run of groups to fit until the user accepts one
// (Y); then stores in the workspace the ln(time to end point) of every
// specimen of the chosen groups (logTime, knownCount, specimenCount), the
// selectionRecord and flags 6 to 8. A choice outside groups 1..t or of fewer
// than 3 groups is refused and asked for again; a temperature with fewer than
// 3 ageing times offers no choice and fails. Ends in text mode with the whole
// screen as text window, cleared.
void destructiveReduction(Workspace& ws, platform::Console& console);

// The answers of one temperature's selection dialogue that are known before
// it is shown (an answers file, the exact table value); each is shown after
// its prompt as if typed, and what is not known is asked for.
struct PresetSelection {
  std::optional<std::int16_t> firstGroup;
  std::optional<std::int16_t> groupsIncluded;
  std::optional<double> tableF995;  // the table value
  bool exactF995 = false;           // the exact 99.5% point for the degrees shown
  bool accepted = false;            // no accept question: the choice stands as given
};

// The presets of temperature i (from 1).
using SelectionPresets = std::function<PresetSelection(long i)>;

// Told temperature i (from 1) twice: once its plot is shown and before its
// selection is asked, its selectionRecord still empty, and again once its
// choice is recorded. The stage writes no file; its caller may, the plots of
// the temperatures so far for one.
using SelectionShown = std::function<void(long i)>;

// As above, with the answers `presets` knows. A preset choice that cannot be
// fitted fails with the refusal's message instead of asking again. `shown`,
// when given, is told of every temperature's selection as above.
void destructiveReduction(Workspace& ws, platform::Console& console, const SelectionPresets& presets,
                          const SelectionShown& shown = {});

}  // namespace tieval
