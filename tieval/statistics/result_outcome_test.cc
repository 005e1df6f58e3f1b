// The outcome decision: the qualification rule over every combination of the
// flags 1 to 8, the high-dispersion adjustment of TI, and flag 9.
#include "tieval/statistics/result_outcome.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>


namespace tieval {
namespace {

using F = ResultFlag;

// TC + 0.6 HIC of withCharacteristics(), with the single-precision 0.6
// (0.60000002384185791015625) in extended precision, rounded once.
const double adjustedTI =
    static_cast<double>(10.9897 * static_cast<long double>(0.6f) + 187.0801);

Workspace withCharacteristics() {
  Workspace ws;
  ws.temperatureIndex = 189.3937;
  ws.halvingInterval = 10.9897;
  ws.tiLowerLimit = 187.0801;
  return ws;
}

TEST(ResultOutcome, NamedCombinations) {
  const struct {
    const char* name;
    std::vector<ResultFlag> flags;
    bool qualified, tiAdjusted;
  } cases[] = {
      {"no flag", {}, false, false},
      {"TI far below the lowest temperature", {F::tiFarBelowAgeing}, true, false},
      {"short times", {F::shortLongestMeanTime}, true, false},
      {"non-linearity alone", {F::departsFromLinearity}, false, false},
      {"high dispersion alone", {F::highDispersion}, false, true},
      {"high dispersion and non-linearity", {F::highDispersion, F::departsFromLinearity}, true,
       false},
      {"high dispersion and extrapolation", {F::highDispersion, F::extrapolated}, true, false},
      {"high dispersion and selection F", {F::highDispersion, F::selectionDepartsAt95}, true, false},
      {"high dispersion and table F", {F::highDispersion, F::selectionDepartsAt995}, true, true},
      {"excessive dispersion", {F::excessiveDispersion}, true, false},
      {"extrapolation alone", {F::extrapolated}, false, false},
      {"selection F alone", {F::selectionDepartsAt95}, false, false},
      {"extrapolation and selection F", {F::extrapolated, F::selectionDepartsAt95}, true, false},
      {"table F exceeded", {F::selectionDepartsAt995}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws = withCharacteristics();
    for (ResultFlag f : c.flags) raiseFlag(ws, f);
    const ResultOutcome outcome = resultOutcome(ws);
    EXPECT_EQ(c.qualified, outcome.qualified);
    EXPECT_EQ(c.tiAdjusted, outcome.tiAdjusted);
    EXPECT_EQ(c.tiAdjusted ? adjustedTI : ws.temperatureIndex, outcome.statedTI);
  }
}

// Every combination of the eight flags against the rule as the flags' -1 and 0
// combine bit by bit: 1 or 2, 4 with 3, 6 or 7, 5, 6 with 7, or 8.
TEST(ResultOutcome, EveryCombinationOfTheEightFlags) {
  for (int bits = 0; bits < 256; ++bits) {
    SCOPED_TRACE(bits);
    Workspace ws = withCharacteristics();
    int f[9] = {};
    for (int n = 1; n <= 8; ++n) {
      if (bits & (1 << (n - 1))) {
        ws.resultFlag(n) = flagTrue;
        f[n] = -1;
      }
    }
    const bool qualified = (f[1] | f[2]) || (f[4] & (f[3] | f[6] | f[7])) || f[5] ||
                           (f[6] & f[7]) || f[8];
    const bool adjusted = f[4] && !f[3] && !f[6] && !f[7];
    const ResultOutcome outcome = resultOutcome(ws);
    EXPECT_EQ(qualified, outcome.qualified);
    EXPECT_EQ(adjusted, outcome.tiAdjusted);
  }
}

// The adjustment differs from one made with the double 0.6.
TEST(ResultOutcome, AdjustedTIUsesTheSingleThreshold) {
  Workspace ws = withCharacteristics();
  raiseFlag(ws, F::highDispersion);
  EXPECT_EQ(adjustedTI, resultOutcome(ws).statedTI);
  EXPECT_NE(187.0801 + 0.6 * 10.9897, resultOutcome(ws).statedTI);
}

// Beyond a double the adjusted TI is infinite; the output that states it
// fails (the report test shows it).
TEST(ResultOutcome, AdjustedTIBeyondADoubleIsInfinite) {
  Workspace ws = withCharacteristics();
  ws.halvingInterval = 1.7e308;
  ws.tiLowerLimit = 1.7e308;
  raiseFlag(ws, F::highDispersion);
  EXPECT_EQ(std::numeric_limits<double>::infinity(), resultOutcome(ws).statedTI);
}

TEST(DecideOutcome, RecordsTheOutcomeAndRaisesFlag9OnceForAll) {
  for (bool qualified : {false, true}) {
    SCOPED_TRACE(qualified);
    Workspace ws = withCharacteristics();
    if (qualified) raiseFlag(ws, F::shortLongestMeanTime);
    decideOutcome(ws);
    EXPECT_EQ(qualified, ws.outcome.qualified);
    EXPECT_EQ(qualified ? flagTrue : flagFalse, ws.resultFlag(9));
    EXPECT_EQ(ws.temperatureIndex, ws.outcome.statedTI);
    decideOutcome(ws);  // deciding again changes nothing
    EXPECT_EQ(qualified, ws.outcome.qualified);
    EXPECT_EQ(qualified ? flagTrue : flagFalse, ws.resultFlag(9));
  }
}

}  // namespace
}  // namespace tieval
