// The RTE calculation: the worked example of the manual page and a pair worked
// out apart from the program (testdata/independent.py), every number to the
// digits the report shows, and the values that cannot be computed.
#include "rte/rte_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

using testing_support::failureOf;

// Runs the calculation on data files read by the real loader and checks the results twice, as
// numbers within a tolerance and as the text of a report field. fixture points the start directory
// at the test data for the load and then sets it to the current directory. Inputs that cannot be
// computed are made by altering one field in a copy of a loaded record, which also reaches values
// the loader would refuse, such as a negative variance.
RteData fixture(const std::string& name) {
  platform::setStartDirectory(TESTDATA);
  RteData data = loadRteData("c:\\.\\" + name);
  platform::setStartDirectory(std::filesystem::current_path());
  return data;
}

// The value as a template field shows it: "#####.##" with 37146.394 -> "37146.39".
std::string shown(const char* field, double value) {
  // Must be a named variable: templateText is given its address and a count of one.
  const common::Number number = common::realNumber(value);
  return common::templateText(field, {&number, 1});
}

// One pair of files and its ATE, with every result in full precision for the numeric checks and as
// text for the exact ones.
struct Expected {
  const char* reference;
  const char* candidate;
  double ate;
  // as computed apart from the program, full double precision
  double tc, rte, rteLower, t;
  int df;
  double hicReference, hicCandidate, factorReference, factorCandidate;
  // as shown
  const char *tcText, *rteText, *rteLowerText, *tText, *hicReferenceText, *hicCandidateText,
      *factorReferenceText, *factorCandidateText;
  bool referenceWarning, candidateWarning;
};

TEST(RteCalculation, WorkedExampleAndAnIndependentPair) {
  const Expected cases[] = {
      {"REF.int", "OVEN1.int", 180,
       37146.394042630935, 164.75707888824167, 161.790443998463, 1.6955187825458675, 31,
       10.5427481961936, 11.411505578764945, 3.716186625723717, 2.524689770303339,
       "37146.39", "164.757", "161.790", "1.695519", "10.543", "11.412", " 3.716", " 2.525",
       false, false},
      {"hand_reference.int", "hand_candidate.int", 155,
       93468.09737691726, 130.9659132616137, 124.17652851499986, 1.7056179197592707, 26,
       10.412202250467942, 11.645981516945426, 11.683512172114657, 3.115603245897242,
       "93468.10", "130.966", "124.177", "1.705618", "10.412", "11.646", "11.684", " 3.116",
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.candidate);
    const RteResult r = rteCalculation(fixture(c.reference), fixture(c.candidate), c.ate);
    // Relative, because the time is in the tens of thousands of hours: for 37146 h it allows about
    // 0.000004 h. The other tolerances are absolute.
    EXPECT_NEAR(c.tc, r.correlationTime, 1e-10 * c.tc);
    EXPECT_NEAR(c.rte, r.relativeEndurance, 1e-9);
    EXPECT_NEAR(c.rteLower, r.lowerLimit, 1e-8);
    EXPECT_NEAR(c.t, r.studentT, 1e-9);
    // In the first pair 15 times of the reference and 20 of the candidate, less 4, give 31.
    EXPECT_EQ(c.df, r.degreesOfFreedom);
    EXPECT_NEAR(c.hicReference, r.referenceHalvingInterval, 1e-9);
    EXPECT_NEAR(c.hicCandidate, r.candidateHalvingInterval, 1e-9);
    EXPECT_NEAR(c.factorReference, r.referenceExtrapolation, 1e-12);
    EXPECT_NEAR(c.factorCandidate, r.candidateExtrapolation, 1e-12);
    // shown returns a std::string, so these compare characters, not pointers. Padding counts too:
    // 3.716 in the field "##.###" has a leading space.
    EXPECT_EQ(c.tcText, shown("#####.##", r.correlationTime));
    EXPECT_EQ(c.rteText, shown("###.###", r.relativeEndurance));
    EXPECT_EQ(c.rteLowerText, shown("###.###", r.lowerLimit));
    EXPECT_EQ(c.tText, shown("#.######", r.studentT));
    EXPECT_EQ(c.hicReferenceText, shown("##.###", r.referenceHalvingInterval));
    EXPECT_EQ(c.hicCandidateText, shown("##.###", r.candidateHalvingInterval));
    EXPECT_EQ(c.factorReferenceText, shown("##.###", r.referenceExtrapolation));
    EXPECT_EQ(c.factorCandidateText, shown("##.###", r.candidateExtrapolation));
    // The warning starts above a factor of 4: in the second pair 11.684 sets it for the reference,
    // while 3.116 leaves it off for the candidate.
    EXPECT_EQ(c.referenceWarning, r.referenceFarExtrapolated);
    EXPECT_EQ(c.candidateWarning, r.candidateFarExtrapolated);
  }
}

// A material against itself: the correlation time is reached at the ATE
// itself, and both HIC are the same.
TEST(RteCalculation, AMaterialAgainstItselfGivesItsAte) {
  const RteData ref = fixture("REF.int");
  for (double ate : {150.0, 180.0, 200.0}) {
    SCOPED_TRACE(ate);
    const RteResult r = rteCalculation(ref, ref, ate);
    // Only near, since going from temperature to log time and back rounds at each stored step.
    EXPECT_NEAR(ate, r.relativeEndurance, 1e-9);
    EXPECT_LT(r.lowerLimit, r.relativeEndurance);
    // Exactly equal, as the same function gets the same line and the same log time twice.
    EXPECT_EQ(r.referenceHalvingInterval, r.candidateHalvingInterval);
    // REF.int holds 15 times: 15 + 15 - 4 = 26.
    EXPECT_EQ(26, r.degreesOfFreedom);
  }
}

TEST(RteCalculation, ValuesThatCannotBeComputed) {
  const RteData ref = fixture("REF.int");
  RteData zeroSpread = ref;
  zeroSpread.invTempVariance = 0;
  RteData negativeVariance = ref;
  negativeVariance.regressionVariance = -0.01;
  RteData fewTimes = ref;
  // Used below for both materials, which gives 1 + 1 - 4 = -2 degrees of freedom. With REF.int on
  // one side there would be 15 + 1 - 4 = 12, and the calculation would go through.
  fewTimes.totalKnown = 1;
  const struct {
    const char* name;
    RteData reference, candidate;
    // At -273.15 the sum with the Kelvin offset is exactly 0, so its reciprocal fails. At -260 the
    // inverse temperature is 1/13.15, about 0.076, and e to the resulting log time is too large
    // for a double.
    double ate;
    const char* message;
  } cases[] = {
      {"zero variance of x", ref, zeroSpread, 180, "Division by zero"},
      {"negative s^2", negativeVariance, ref, 180, "Illegal function call"},
      {"no degree of freedom", fewTimes, fewTimes, 180, "Illegal function call"},
      {"ATE at absolute zero", ref, ref, -273.15, "Division by zero"},
      {"correlation time beyond a double", ref, ref, -260, "Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf([&] { rteCalculation(c.reference, c.candidate, c.ate); }));
  }
}

}  // namespace
}  // namespace rte
