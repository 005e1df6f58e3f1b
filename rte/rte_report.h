// The result of an RTE calculation as text: on the screen, in NAME.rte beside
// the candidate's file, and on standard output in batch runs.
#pragma once

#include <string>

#include "platform/terminal/console.h"
#include "platform/text_channel.h"
#include "rte/rte_run.h"

namespace rte {

// The report's lines, each ended, for REF.int against OVEN1.int at 180:
//   Reference material: c:\.\REF.int
//   Candidate material: c:\.\OVEN1.int
//   ATE of the reference material 180.0
//
//   Correlation time (h)   37146.39
//   RTE 164.757
//   Lower 95% confidence limit of RTE 161.790
//   Student's t (DF)   1.695519 (  31)
//   HIC at the correlation time: reference  10.543, candidate  11.412
//   Extrapolation factors: reference  3.716, candidate  2.525
// then a warning line for each factor above 4 and an empty line. A field
// grows as its value needs ("Student's t (DF)   1.644879 (61208)",
// "Correlation time (h) 19713243716918.29"); a value of more digits than a
// field can hold shows its plain form ("2.23285972042416D+73").
void writeRteReport(platform::TextChannel& out, const RteRun& run);

// Writes the report anew to NAME.rte.
void writeReportFile(const RteRun& run);

// Clears the screen, shows the report and writes it anew to NAME.rte.
void rteReport(const RteRun& run, platform::Console& console);

}  // namespace rte
