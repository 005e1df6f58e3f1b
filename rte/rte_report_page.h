// rte's one-page report for print, NAME.pdf beside NAME.rte: what a
// laboratory files and signs.
#pragma once

#include <string>

#include "platform/print/print_page.h"
#include "rte/rte_run.h"

namespace rte {

// A4 portrait.
constexpr platform::PrintSize rteReportPageSize{595.28, 841.89};

// Draws the page: the program and the date; both materials (by description
// or file name, their files' SHA-256 digests, every field of their
// descriptions and the eight values of their RTE data files); the report's
// lines as NAME.rte holds them; every warning in words; the figure; lines
// to sign.
void drawRteReportPage(platform::PrintPage& page, const RteRun& run, const std::string& dateTime);

// Writes the page anew to `name` (rte_outputs.h); nothing in a build without
// print figures.
void writeRteReportPage(const RteRun& run, const std::string& name, const std::string& dateTime);

}  // namespace rte
