// The RTE calculation, step by step: correlation time, RTE, its lower limit,
// the halving intervals at the correlation time and the extrapolation
// factors. Intermediates are extended precision; each named result is stored
// as a double, as in the analysis itself.
#include "rte/rte_calculation.h"

#include "common/arithmetic.h"
#include "platform/failure.h"
#include "rte/student_t.h"

namespace rte {

namespace {

using common::exponential;
using common::kelvinOffset;
using common::naturalLog;
using common::quotient;
using common::Real;
using common::squared;
using common::squareRoot;
using common::stored;

// The correlation time may lie this many times beyond a material's longest
// mean time, as 20000 h does beyond the 5000 h that an analysis asks for.
constexpr double extrapolationReach = 4;

// s^2 (1/N + (x - xbar)^2 / (N vx)): the variance of the line's y at x. A
// negative one has no square root, whatever the other line adds to it.
double lineVariance(const RteData& m, double x) {
  const Real n = m.totalKnown;
  if (m.regressionVariance < 0 || m.invTempVariance < 0) platform::fail("Illegal function call");
  return stored(Real(m.regressionVariance) *
                (quotient(1, n) + quotient(squared(x - Real(m.meanInvTemp)), n * m.invTempVariance)));
}

// b / (y_c - ln 2 - a) - b / (y_c - a): how much warmer the material reaches
// half the correlation time.
double halvingInterval(const RteData& m, double logTime) {
  const Real b = m.regressionSlope, a = m.regressionIntercept;
  return stored(quotient(b, logTime - naturalLog(2) - a) - quotient(b, logTime - a));
}

void correlate(RteResult& r, const RteData& reference, double ate) {
  r.correlationInvTemp = stored(quotient(1, ate + kelvinOffset));
  r.correlationLogTime =
      stored(reference.regressionIntercept + Real(reference.regressionSlope) * r.correlationInvTemp);
  r.correlationTime = stored(exponential(r.correlationLogTime));
}

void relativeEndurance(RteResult& r, const RteData& candidate) {
  r.candidateInvTemp = stored(quotient(Real(r.correlationLogTime) - candidate.regressionIntercept,
                                       candidate.regressionSlope));
  r.relativeEndurance = stored(quotient(1, r.candidateInvTemp) - kelvinOffset);
}

void lowerLimit(RteResult& r, const RteData& reference, const RteData& candidate) {
  r.referenceVariance = lineVariance(reference, r.correlationInvTemp);
  r.candidateVariance = lineVariance(candidate, r.candidateInvTemp);
  r.degreesOfFreedom = candidate.totalKnown + reference.totalKnown - 4;
  r.studentT = studentT95(r.degreesOfFreedom);
  const Real spread = squareRoot(quotient(Real(r.candidateVariance) + r.referenceVariance,
                                          squared(candidate.regressionSlope)));
  r.lowerLimitInvTemp = stored(r.candidateInvTemp + r.studentT * spread);
  r.lowerLimit = stored(quotient(1, r.lowerLimitInvTemp) - kelvinOffset);
}

void halvingIntervals(RteResult& r, const RteData& reference, const RteData& candidate) {
  r.referenceHalvingInterval = halvingInterval(reference, r.correlationLogTime);
  r.candidateHalvingInterval = halvingInterval(candidate, r.correlationLogTime);
}

void extrapolationFactors(RteResult& r, const RteData& reference, const RteData& candidate) {
  r.referenceExtrapolation = stored(quotient(r.correlationTime, reference.longestMeanTime));
  r.candidateExtrapolation = stored(quotient(r.correlationTime, candidate.longestMeanTime));
  r.referenceFarExtrapolated = r.referenceExtrapolation > extrapolationReach;
  r.candidateFarExtrapolated = r.candidateExtrapolation > extrapolationReach;
}

}  // namespace

RteResult rteCalculation(const RteData& reference, const RteData& candidate, double ate) {
  RteResult r;
  correlate(r, reference, ate);
  relativeEndurance(r, candidate);
  lowerLimit(r, reference, candidate);
  halvingIntervals(r, reference, candidate);
  extrapolationFactors(r, reference, candidate);
  return r;
}

double lowerLineLimit(const RteData& material, double x) {
  const double t = studentT95(material.totalKnown - 2);
  const Real line = material.regressionIntercept + Real(material.regressionSlope) * x;
  return stored(line - t * squareRoot(lineVariance(material, x)));
}

bool hasConfidenceCurve(const RteData& material) { return material.totalKnown - 2 >= 1; }

std::string missingCurveNote(const RteData& material, std::string_view role) {
  return "No confidence curve for the " + std::string(role) +
         ": N = " + std::to_string(material.totalKnown);
}

}  // namespace rte
