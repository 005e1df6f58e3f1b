// What the exported files say about the run itself, beside the analysis.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/test_description.h"
#include "common/utf8_text.h"
#include "figures/figure_heading.h"
#include "figures/page_box.h"
#include "tieval/output/mark_places.h"

namespace tieval {

struct ExportInfo {
  std::string program;   // "tieval 1.0.0"
  std::string fileName;  // the data file's name without its path, "REF.DAT"
  std::string date;      // date of the analysis, "2026-12-24"
  std::string dateTime;  // the same with the time, "2026-12-24T10:30:00"
  // NAME.description.json beside the data file, when there is one.
  std::optional<common::TestDescription> description = std::nullopt;
  std::uintmax_t dataFileSize = 0;  // bytes of the data file analysed
  std::string dataSha256 = {};      // SHA-256 of those bytes, 64 lower-case hexadecimal digits
  // The ascending order of every series the figures mark (mark_places.h),
  // found once for all the run's figures; without it each finds its own.
  std::shared_ptr<const MarkOrders> markOrders = nullptr;
};

// What a figure's heading names: the material the description gives, with
// the data file: "Polyester film PET-2, batch B 4471 (REF.DAT)"; the file's
// name alone without one, "REF.DAT".
inline std::string headingSubject(const ExportInfo& info) {
  const std::string name = common::validUtf8(info.fileName);
  const std::string material = info.description ? common::materialTitle(*info.description) : "";
  return material.empty() ? name : material + " (" + name + ")";
}

// The headings of tieval's figures: no text under 8 points, the figures being
// read on the signed report.
constexpr figures::HeadingSizes figureHeadingSizes{10, 8, 0.25, 8};

// The note at the right of a figure's heading: "analysed 2026-12-24, tieval 1.0.0".
inline std::string headingNote(const ExportInfo& info) {
  return "analysed " + info.date + ", " + info.program;
}

// The frames the figures are drawn into.
using figures::PageBox;

}  // namespace tieval
