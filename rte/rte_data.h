// The RTE data file that tieval writes for every analysis: eight numbers, one
// per line, that describe the regression line of one material.
#pragma once

#include <cstdint>
#include <string_view>

namespace rte {

// The regression of one material: y = a + b x with y = ln(hours) and
// x = 1/(theta + 273.15).
struct RteData {
  double meanInvTemp = 0;          // xbar, 1/K (line 1)
  double invTempVariance = 0;      // vx = Qxx / N, (1/K)^2 (line 2)
  double grandMeanLogTime = 0;     // ybar, ln(hours) (line 3)
  double regressionVariance = 0;   // s^2 about the line, ln(hours)^2 (line 4)
  std::int16_t totalKnown = 0;     // N, times to end point used (line 5)
  double regressionSlope = 0;      // b, K (line 6)
  double regressionIntercept = 0;  // a, ln(hours) (line 7)
  double longestMeanTime = 0;      // mean time at the lowest ageing temperature, hours (line 8)
};

// Reads the text of an RTE data file named `name` (the name only goes into
// messages). Each of the eight lines holds one number in any decimal notation
// (E or D exponents), with blanks around it; CR LF, LF or CR line ends; a
// UTF-8 byte-order mark at the start is skipped, as tieval skips it; blank
// lines after the eighth are ignored. The lines are read in order, and the
// first that is wrong is a failure naming the file and the line:
// "Bad RTE data: c:\.\REF.int line 5: the count 15.5 is not a whole number";
// "Bad RTE data: c:\.\REF.int line 8: missing, the file holds 7 numbers, not 8";
// "Bad RTE data: c:\.\REF.int line 6: the slope is zero";
// "Bad RTE data: c:\.\REF.int line 4: the variance -.01 is negative";
// "Bad RTE data: c:\.\REF.int line 8: the longest mean time -5000 is not above 0"
// (a mean 1/T on line 1 likewise).
RteData parseRteData(std::string_view text, std::string_view name);

// Reads the RTE data file under its DOS-style name; host errors end the
// program with the system's message ("File not found", ...).
RteData loadRteData(std::string_view dosName);

}  // namespace rte
