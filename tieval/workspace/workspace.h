// The analysis workspace: every value the stages of one analysis share. One
// workspace per run, created before anything else; all zero or empty at first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "tieval/workspace/arrays.h"

namespace tieval {

using std::int16_t;

// A flag holds 0 for false and -1 for true.
constexpr int16_t flagTrue = -1;
constexpr int16_t flagFalse = 0;

// The outcome flags, each by its number in resultFlag. Regression sets 1 to 5
// on every run; the destructive reduction raises 6 to 8 (at one temperature at
// least) and the outcome decision raises 9; these four are never lowered.
enum class ResultFlag {
  tiFarBelowAgeing = 1,        // TI more than 25 K below the lowest ageing temperature
  shortLongestMeanTime = 2,    // the longest mean time to end point under 5000 h
  departsFromLinearity = 3,    // linearityF above its 95% value
  highDispersion = 4,          // 0.6 <= (TI - TC) / HIC <= 1.6
  excessiveDispersion = 5,     // (TI - TC) / HIC > 1.6
  extrapolated = 6,            // an end point beyond the chosen group means
  selectionDepartsAt95 = 7,    // a selection's F above its 95% value
  selectionDepartsAt995 = 8,   // a selection's F above the table's 99.5% value
  qualifiedResult = 9,         // the result is stated as TIg and HICg
};

// What the analysis concludes, decided once after the regression; every
// output only formats it.
struct ResultOutcome {
  bool qualified = false;   // stated as TIg and HICg (resultFlag 9)
  bool tiAdjusted = false;  // high dispersion alone: TI moved to TC + 0.6 HIC
  double statedTI = 0;      // the TI the result states, degrees Celsius
};

// The kind of test a data file holds; the file does not record it, the user says.
using common::TestKind;

// Where a value the user supplies came from: typed at its prompt, read from
// the answers file, or the exact value computed in its place.
enum class AnswerSource { typed, answersFile, exact };

// The ageing-time groups chosen at one temperature of a destructive test, as
// the reduction accepted them; the flags and every output read the test
// values from here.
struct SelectionRecord {
  int16_t firstGroup = 0;      // first chosen group, counted from 1 in ascending ageing time
  int16_t groupsIncluded = 0;  // number of consecutive groups chosen
  double selectionF = 0;       // F for departure from linearity of the chosen groups
  int16_t selectionDfNum = 0;  // groupsIncluded - 2
  int16_t selectionDfDen = 0;  // specimens in the chosen groups - groupsIncluded
  double tableF995 = 0;        // F at the 0.995 level as the user entered it
  double extrapolation = 0;    // > 0 when the end point lies below the smallest chosen mean
  double selectionF95 = 0;     // the 95% F value for (selectionDfNum, selectionDfDen), a pure number
  AnswerSource tableF995Source = AnswerSource::typed;  // where tableF995 came from
};

// The table coefficients of one incomplete group, read from the tables for
// its specimens n and known times r; each a pure number. Whoever supplies
// them (the dialogue, an answers file) and whoever keeps them use this type.
struct TableCoefficients {
  double alpha = 0;    // weight of the squared distances to the longest known time in the variance
  double beta = 0;     // weight of the squared sum of those distances in the variance
  double mu = 0;       // weight of the other known times' mean in the mean
  double epsilon = 0;  // variance factor of the group

  friend bool operator==(const TableCoefficients&, const TableCoefficients&) = default;
};

// One temperature of the maximum-likelihood fit: its specimens without a
// known time, right-censored at one time, and the censored normal
// distribution of y fitted to that temperature alone.
struct CensoredGroupFit {
  int16_t censored = 0;           // n - r specimens without a known time
  double censoredAtHours = 0;     // when they were withdrawn, hours; 0 when none are censored
  bool censoredAtGiven = false;   // the answers gave it; else the longest known time
  bool fitted = false;            // a maximum was found for the temperature alone
  std::string reason;             // why not, in words, when not fitted
  double mean = 0;                // mean of y, ln(hours)
  double sd = 0;                  // standard deviation of y, ln(hours)
};

// The lognormal-Arrhenius model y = a + b x + sigma z (z standard normal, one
// sigma for all temperatures) fitted by maximum likelihood with the specimens
// without a known time right-censored: a second opinion beside the standard's
// procedure, never an input to it (censoredFit).
struct LikelihoodFit {
  bool computed = false;        // the fit was run (it is, unless the exports are left out)
  bool fitted = false;          // a maximum was found
  std::string reason;           // why not, in words, when not fitted
  int16_t knownTimes = 0;       // known times used
  int16_t censored = 0;         // censored specimens used
  double a = 0;                 // intercept, ln(hours)
  double b = 0;                 // slope, K
  double sigma = 0;             // standard deviation of y about the line, ln(hours)
  double aError = 0;            // standard errors from the observed information: of a, ln(hours)
  double bError = 0;            // of b, K
  double sigmaError = 0;        // of sigma, ln(hours)
  double logSigmaError = 0;     // of ln(sigma)
  double logLikelihood = 0;     // at the maximum, of the values of y
  int iterations = 0;           // Newton steps taken
  double temperatureIndex = 0;  // TI_ML, where the line reaches 20000 h, degrees Celsius
  double halvingInterval = 0;   // HIC_ML, kelvin
  double tiError = 0;           // standard error of TI_ML (delta method), kelvin
  double waldLimit = 0;         // TI_ML - z(0.95) tiError, degrees Celsius
  bool profileLimitFound = false;  // the profile likelihood falls to its 95 % level
  std::string profileReason;       // why not, in words
  double profileLimit = 0;      // lower one-sided 95 % limit of TI_ML by the profile likelihood, degrees Celsius
  std::vector<CensoredGroupFit> groups;  // per temperature, in file order
};

struct Workspace {
  Workspace();

  int16_t groupCount = 0;          // k, number of ageing temperatures
  int16_t maxPerTemperature = 0;   // m, most ageing times (or specimens) at any temperature
  double endPointValue = 0;        // property value of the end point (destructive), user's unit
  std::string dataFileName;        // DOS path of the test data file
  std::uintmax_t dataFileSize = 0;  // bytes of the test data file, read once after loading (exports on)
  std::string dataFileSha256;       // SHA-256 of those bytes, hexadecimal; empty with the exports off
  TestKind testKind = TestKind::nonDestructive;  // the kind the user named
  // Whether the exports will be written: what only they read is kept only
  // then. The known times of a non-destructive file in hours (ageTime,
  // beside their logarithms: only the data export writes them, so a run
  // without the exports leaves those rows empty) and the specimens' order
  // of the property plots (specimenOrder).
  bool exportsAhead = true;

  int16_t totalKnown = 0;       // N, known times to end point over all temperatures
  int16_t totalSpecimens = 0;   // specimens over all temperatures
  double meanEpsilon = 0;       // mean variance factor epsilon (1 for a complete group)
  double meanInvTemp = 0;       // weighted mean of x, 1/K
  double invTempVariance = 0;   // Qxx / N, 1/K^2
  double grandMeanLogTime = 0;  // weighted mean of y, ln(hours)
  double regressionSlope = 0;   // b of y = a + b x, K
  double regressionIntercept = 0;  // a of y = a + b x, ln(hours)
  double regressionVariance = 0;   // variance about the regression line, ln(hours)^2
  double chiSquared = 0;        // test of equal variances
  int16_t chiSquaredDf = 0;     // k - 1
  double linearityF = 0;        // F for departure from linearity
  int16_t linearityDfNum = 0;   // k - 2
  int16_t linearityDfDen = 0;   // N - k
  double linearityF95 = 0;      // the 95% F value compared with linearityF
  double temperatureIndex = 0;  // TI, degrees Celsius
  double tiLowerLimit = 0;      // TC, lower 95% confidence limit of TI, degrees Celsius
  double halvingInterval = 0;   // HIC, kelvin
  double lowestTemperature = 0; // lowest ageing temperature, degrees Celsius
  double longestMeanTime = 0;   // mean time to end point there, hours
  ResultOutcome outcome;        // decided after the regression (decideOutcome)
  LikelihoodFit likelihoodFit;  // the censored maximum-likelihood fit beside the result

  Array1<double> temperatureC;         // ageing temperature per group, degrees Celsius
  Array1<double> invTemp;              // x = 1 / (temperature + 273.15), 1/K
  Array2<double> ageTime;              // ageing time (destructive) or known time (non-destructive), hours
  Array2<int16_t> specimensAged;       // specimens aged per ageing time (destructive)
  Array3<double> propertyValue;        // property value per specimen (destructive), user's unit
  Array1<int16_t> ageingTimeCount;      // ageing times per temperature (destructive)
  Array2<double> logTime;              // y = ln(time to end point in hours)
  Array1<int16_t> knownCount;          // r, known times to end point per temperature
  Array1<int16_t> specimenCount;       // n, specimens aged per temperature
  Array1<double> meanLogTime;          // mean of y per temperature, ln(hours)
  Array1<double> varLogTime;           // variance of y per temperature, ln(hours)^2
  Array1<int16_t> resultFlag;          // outcome flags 1..9 (ResultFlag), -1 or 0
  Array1<SelectionRecord> selectionRecord;  // choice per temperature (destructive)
  // Per temperature, the file positions j of its ageing times ageTime(i, j)
  // in ascending order, as the selection numbers the groups (element 0
  // unused; destructive, filled by the reduction and read by every output).
  Array1<std::vector<int>> selectionOrder;
  // Per temperature, the specimens k of each group in that numbering in
  // ascending property value, group after group (destructive, filled by the
  // reduction when the exports will be written, for the figures' marks that
  // print as one).
  Array1<std::vector<std::int16_t>> specimenOrder;
  // Per temperature, the coefficients groupStatistics asked for; none for a
  // complete group, which needs none.
  Array1<std::optional<TableCoefficients>> typedCoefficients;
  // Where typedCoefficients came from: typed, or the answers file.
  AnswerSource coefficientSource = AnswerSource::typed;
};

// Flag `f` as it is stored: -1 (true) or 0 (false).
inline int16_t& flagOf(Workspace& ws, ResultFlag f) {
  return ws.resultFlag(static_cast<long>(f));
}
inline int16_t flagOf(const Workspace& ws, ResultFlag f) {
  return ws.resultFlag(static_cast<long>(f));
}
// Whether flag `f` is true.
inline bool isRaised(const Workspace& ws, ResultFlag f) { return flagOf(ws, f) != flagFalse; }
// Sets flag `f` to true or false.
inline void setFlag(Workspace& ws, ResultFlag f, bool value) {
  flagOf(ws, f) = value ? flagTrue : flagFalse;
}
// Sets flag `f` to true; a flag once raised stays so.
inline void raiseFlag(Workspace& ws, ResultFlag f) { setFlag(ws, f, true); }

}  // namespace tieval
