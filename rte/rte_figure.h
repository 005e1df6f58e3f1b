// The RTE graph for print, NAME-rte.svg and NAME-rte.pdf beside NAME.rte:
// black and greys on white, both lines with their lower confidence curves and
// the construction of the RTE, with round axis values and their titles.
#pragma once

#include <string>

#include "platform/print/print_page.h"
#include "rte/rte_run.h"

namespace rte {

// The figure's page, 170 x 120 mm.
constexpr platform::PrintSize rteFigureSize{482, 340};

// The materials as the figures and the report name them: by the material of
// their description ("Polyester film PET-2, batch B 4471"), else by the plain
// name of their RTE data file ("OVEN1.int").
std::string referenceTitle(const RteRun& run);
std::string candidateTitle(const RteRun& run);

// The correlation time as the figure labels it, "93468.1" -> "93 468":
// whole hours with a thin space between the thousands; a million and more as
// the nearest power of ten, "10⁶".
std::string hoursText(double hours);

// Draws the figure on `page` of rteFigureSize; `dateTime` and `program` go
// into the heading ("2026-12-24T10:30:00", "rte 1.0.0").
void drawRteFigure(platform::PrintPage& page, const RteRun& run, const std::string& dateTime,
                   const std::string& program);

// Write the figure anew to `name` (rte_outputs.h), as an SVG file or as a
// one-page PDF, `dateTime` in its heading; nothing in a build without print
// figures.
void writeRteFigureSvg(const RteRun& run, const std::string& name, const std::string& dateTime);
void writeRteFigurePdf(const RteRun& run, const std::string& name, const std::string& dateTime);

}  // namespace rte
