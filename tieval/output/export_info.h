// What the exported files say about the run itself, beside the analysis.
#pragma once

#include <string>

namespace tieval {

struct ExportInfo {
  std::string program;   // "tieval 1.0.0"
  std::string fileName;  // the data file's name without its path, "REF.DAT"
  std::string date;      // date of the analysis, "2026-12-24"
  std::string dateTime;  // the same with the time, "2026-12-24T10:30:00"
};

// A rectangle of a print page, in points from its top-left corner.
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

}  // namespace tieval
