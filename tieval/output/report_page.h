// The report for print: what a laboratory files and signs, on one page or
// on as many as it needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/print_page.h"
#include "tieval/workspace/workspace.h"
#include "tieval/output/export_info.h"

namespace tieval {

// A4 portrait.
constexpr platform::PrintSize reportPageSize{595.28, 841.89};

// The report laid out on its pages, once resultReport has run; measured with
// the real fonts, so that the pages are counted before any is drawn.
struct ReportLayout {
  struct Text {
    platform::PagePoint at;
    std::string text;
    platform::Font font = platform::Font::sans;
    double size = 0;  // points
    platform::Align align = platform::Align::left;
  };
  struct Rule {
    platform::PagePoint from, to;
    double width = 0;  // points
  };
  struct Page {
    std::vector<Text> texts;
    std::vector<Rule> rules;
    std::optional<PageBox> figure;  // where the thermal endurance figure is drawn
  };
  const Workspace* ws = nullptr;
  const ExportInfo* info = nullptr;
  std::vector<std::string> description;  // the heading's lines of the test description
  std::vector<Page> pages;
};

// Lays the report out: the heading on every page (the data file, its size
// and SHA-256 digest, the program, the date and the test description); the
// report lines as on the screen; a sentence for every warning; a table per
// temperature (specimens, known times, mean and standard deviation of
// ln(time), or the groups chosen in a destructive test with the end point);
// what decided the result (each selection's F test and the table value used
// with where it came from; each incomplete group's coefficients with theirs);
// the maximum-likelihood cross-check, where the fit was run; the thermal
// endurance figure; lines to sign on the last page. No text is under 8
// points: what does not fit one page continues on the next, "page N of M".
ReportLayout reportLayout(const Workspace& ws, const ExportInfo& info);

inline int reportPageCount(const ReportLayout& layout) { return static_cast<int>(layout.pages.size()); }

// Draws page `number` (from 1) of the laid out report.
void drawReportPage(platform::PrintPage& page, const ReportLayout& layout, int number);

}  // namespace tieval
