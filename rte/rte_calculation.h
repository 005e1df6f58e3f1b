// The relative thermal endurance of a candidate material against a reference
// material of known assessed thermal endurance (ATE).
#pragma once

#include <string>
#include <string_view>

#include "rte/rte_data.h"

namespace rte {

struct RteResult {
  double correlationInvTemp = 0;      // x_R = 1/(ATE_R + 273.15), 1/K
  double correlationLogTime = 0;      // y_c = a_R + b_R x_R, ln(hours)
  double correlationTime = 0;         // t_c = e^(y_c), hours
  double candidateInvTemp = 0;        // x_C = (y_c - a_C) / b_C, 1/K
  double relativeEndurance = 0;       // RTE = 1/x_C - 273.15, degrees Celsius
  double referenceVariance = 0;       // V_R, variance of y_c on the reference line, ln(hours)^2
  double candidateVariance = 0;       // V_C, variance of the candidate line at x_C, ln(hours)^2
  int degreesOfFreedom = 0;           // N_C + N_R - 4
  double studentT = 0;                // one-sided 95% point of Student's t
  double lowerLimitInvTemp = 0;       // x_L, 1/K
  double lowerLimit = 0;              // RTE_L = 1/x_L - 273.15, degrees Celsius
  double referenceHalvingInterval = 0;  // HIC of the reference at t_c, K
  double candidateHalvingInterval = 0;  // HIC of the candidate at t_c, K
  double referenceExtrapolation = 0;  // t_c / longest mean time of the reference
  double candidateExtrapolation = 0;  // t_c / longest mean time of the candidate
  bool referenceFarExtrapolated = false;  // referenceExtrapolation > 4
  bool candidateFarExtrapolated = false;  // candidateExtrapolation > 4
};

// Where the reference's line reaches its ATE gives the correlation time; where
// the candidate's line reaches that time is the RTE. The lower 95% limit adds
// the uncertainty of both lines. Reference REF.int with ATE 180, candidate
// OVEN1.int: t_c 37146.39 h, RTE 164.757, RTE_L 161.790 (t 1.695519, 31 DF).
// A value that cannot be computed ends with the system's message: "Division
// by zero" for a zero variance of x, "Illegal function call" for a negative
// s^2 or too few times for one degree of freedom, "Overflow" beyond a double.
RteResult rteCalculation(const RteData& reference, const RteData& candidate, double ate);

// The lower 95% bound of y = ln(hours) on the line of `material` at x, with
// the exact t of its own N - 2 degrees of freedom (for the graph's curves).
double lowerLineLimit(const RteData& material, double x);

// Whether the line of `material` has a lower confidence curve: it needs N - 2
// degrees of freedom, at least one; a material of N = 2 has none.
bool hasConfidenceCurve(const RteData& material);

// "No confidence curve for the reference: N = 2", the note that a graph
// without that curve shows; `role` is "reference" or "candidate".
std::string missingCurveNote(const RteData& material, std::string_view role);

}  // namespace rte
