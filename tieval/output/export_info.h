// What the exported files say about the run itself, beside the analysis.
#pragma once

#include <optional>
#include <string>

#include "common/test_description.h"

#include "figures/page_box.h"

namespace tieval {

struct ExportInfo {
  std::string program;   // "tieval 1.0.0"
  std::string fileName;  // the data file's name without its path, "REF.DAT"
  std::string date;      // date of the analysis, "2026-12-24"
  std::string dateTime;  // the same with the time, "2026-12-24T10:30:00"
  // NAME.description.json beside the data file, when there is one.
  std::optional<common::TestDescription> description = std::nullopt;
};

// The note at the right of a figure's heading: "analysed 2026-12-24, tieval 1.0.0".
inline std::string headingNote(const ExportInfo& info) {
  return "analysed " + info.date + ", " + info.program;
}

// The frames the figures are drawn into.
using figures::PageBox;

}  // namespace tieval
