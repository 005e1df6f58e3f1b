// The censored maximum-likelihood fit. One damped Newton solver for a censored
// normal regression with one or two coefficients and ln(sigma) serves three
// fits: the line through all temperatures, each temperature alone, and the
// line held through a trial TI for the profile likelihood.
#include "tieval/statistics/censored_fit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <future>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/tools/roots.hpp>

#include "common/arithmetic.h"
#include "platform/beside.h"
#include "tieval/statistics/regression_analysis.h"

namespace tieval {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

const double logRootTwoPi = 0.5 * std::log(2 * std::numbers::pi);
const double logIndexTime = std::log(indexTime);
const double logHalvedTime = std::log(halvedTime);

// The fit has converged when a full Newton step changes the log-likelihood by
// less than this part of it, and the step predicted no more.
constexpr double likelihoodTolerance = 1e-12;
constexpr int maxSteps = 200;
// ln(sigma) below this: sigma tends to zero and the likelihood has no maximum.
constexpr double smallestLogSigma = -23;  // sigma = 1e-10
constexpr double largestCoefficient = 1e12;
// The profile limit is found to this, kelvin.
constexpr double limitTolerance = 1e-9;

double z95() { return boost::math::quantile(boost::math::normal_distribution<double>(), 0.95); }

// The lower limit of TI lies where the profile log-likelihood is this much
// below its maximum: half the 90 % point of chi-squared with one degree of
// freedom, 1.3527717..., the one-sided 95 % level.
double profileDrop() {
  return 0.5 * boost::math::quantile(boost::math::chi_squared_distribution<double>(1), 0.90);
}

// "180", "180.5": a temperature as the reasons show it.
std::string celsiusText(double celsius) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, celsius).ptr;
  return std::string(text, end);
}

// ln(1 - Phi(z)) and the hazard phi(z) / (1 - Phi(z)) of the standard normal,
// both without underflow far into the upper tail.
struct UpperTail {
  double logSurvival = 0;
  double hazard = 0;
};

UpperTail upperTail(double z) {
  const double logDensity = -0.5 * z * z - logRootTwoPi;
  if (z < 30) {
    const double logSurvival = std::log(0.5 * boost::math::erfc(z / std::numbers::sqrt2));
    return {logSurvival, std::exp(logDensity - logSurvival)};
  }
  // (1 - Phi(z)) / phi(z) = 1 / (z + 1/(z + 2/(z + 3/(z + ...)))): beyond
  // z = 30, where 1 - Phi(z) soon underflows, a few terms give every digit.
  double denominator = z;
  for (int k = 40; k >= 1; --k) denominator = z + k / denominator;
  return {logDensity - std::log(denominator), denominator};
}

// One value of y in the model mu = offset + beta0 u0 + beta1 u1: a known time,
// or `weight` specimens censored at y.
struct Observation {
  double y = 0;
  std::array<double, 2> u{};
  double offset = 0;
  double weight = 1;
  bool censored = false;
};

// A censored normal regression: its values and how many coefficients beta it
// has (1 or 2); the parameters are beta and ln(sigma), in that order.
struct Problem {
  std::vector<Observation> observations;
  int coefficients = 1;
  int size() const { return coefficients + 1; }
};

struct Evaluation {
  double logLikelihood = 0;
  Vector gradient{};
  Matrix hessian{};
};

// The sums for `p` coefficients, known when compiled: the loops over them
// unrolled, the same terms added in the same order.
template <int p>
Evaluation evaluateWith(const Problem& problem, const Vector& theta) {
  constexpr int s = p;  // index of ln(sigma)
  const double sigma = std::exp(theta[s]);
  Evaluation e;
  for (const Observation& o : problem.observations) {
    double mu = o.offset;
    for (int j = 0; j < p; ++j) mu += theta[j] * o.u[j];
    const double z = (o.y - mu) / sigma;
    const double w = o.weight;
    if (!o.censored) {
      e.logLikelihood += w * (-theta[s] - 0.5 * z * z - logRootTwoPi);
      for (int j = 0; j < p; ++j) {
        e.gradient[j] += w * z * o.u[j] / sigma;
        for (int k = 0; k < p; ++k) e.hessian[j][k] -= w * o.u[j] * o.u[k] / (sigma * sigma);
        e.hessian[j][s] -= w * 2 * z * o.u[j] / sigma;
      }
      e.gradient[s] += w * (z * z - 1);
      e.hessian[s][s] -= w * 2 * z * z;
    } else {
      const UpperTail t = upperTail(z);
      const double h = t.hazard;
      const double slope = h * (h - z);  // d hazard / dz
      e.logLikelihood += w * t.logSurvival;
      for (int j = 0; j < p; ++j) {
        e.gradient[j] += w * h * o.u[j] / sigma;
        for (int k = 0; k < p; ++k) e.hessian[j][k] -= w * slope * o.u[j] * o.u[k] / (sigma * sigma);
        e.hessian[j][s] -= w * (slope * z + h) * o.u[j] / sigma;
      }
      e.gradient[s] += w * h * z;
      e.hessian[s][s] -= w * (slope * z * z + h * z);
    }
  }
  for (int j = 0; j < p; ++j) e.hessian[s][j] = e.hessian[j][s];
  return e;
}

Evaluation evaluate(const Problem& problem, const Vector& theta) {
  return problem.coefficients == 1 ? evaluateWith<1>(problem, theta) : evaluateWith<2>(problem, theta);
}

// Solves a x = g for a symmetric positive definite a of order n by Cholesky;
// false when a is not positive definite.
bool solvePositive(Matrix a, int n, const Vector& g, Vector& x) {
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k];
    if (!(a[j][j] > 0) || !std::isfinite(a[j][j])) return false;
    a[j][j] = std::sqrt(a[j][j]);
    for (int i = j + 1; i < n; ++i) {
      for (int k = 0; k < j; ++k) a[i][j] -= a[i][k] * a[j][k];
      a[i][j] /= a[j][j];
    }
  }
  Vector y{};
  for (int i = 0; i < n; ++i) {
    y[i] = g[i];
    for (int k = 0; k < i; ++k) y[i] -= a[i][k] * y[k];
    y[i] /= a[i][i];
  }
  for (int i = n - 1; i >= 0; --i) {
    x[i] = y[i];
    for (int k = i + 1; k < n; ++k) x[i] -= a[k][i] * x[k];
    x[i] /= a[i][i];
  }
  return true;
}

// The inverse of a positive definite matrix, column by column.
bool inversePositive(const Matrix& a, int n, Matrix& inverse) {
  for (int c = 0; c < n; ++c) {
    Vector unit{};
    unit[c] = 1;
    Vector column{};
    if (!solvePositive(a, n, unit, column)) return false;
    for (int r = 0; r < n; ++r) inverse[r][c] = column[r];
  }
  return true;
}

Matrix negated(const Matrix& m) {
  Matrix result{};
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) result[j][k] = -m[j][k];
  }
  return result;
}

double dot(const Vector& a, const Vector& b, int n) {
  double sum = 0;
  for (int j = 0; j < n; ++j) sum += a[j] * b[j];
  return sum;
}

Vector plus(const Vector& a, const Vector& b, int n) {
  Vector sum = a;
  for (int j = 0; j < n; ++j) sum[j] += b[j];
  return sum;
}

struct Maximum {
  bool found = false;
  std::string reason;  // why not
  Vector theta{};
  double logLikelihood = 0;
  Matrix information{};  // minus the Hessian at the maximum
  int steps = 0;
};

Maximum failed(std::string reason) {
  Maximum m;
  m.reason = std::move(reason);
  return m;
}

bool isSmall(double change, double logLikelihood) {
  return std::fabs(change) <= likelihoodTolerance * std::max(1.0, std::fabs(logLikelihood));
}

// Why `theta` is no place to go on from, or nothing.
std::string divergence(const Vector& theta, int n) {
  for (int j = 0; j < n; ++j) {
    if (!std::isfinite(theta[j])) return "the likelihood has no maximum";
  }
  if (theta[n - 1] < smallestLogSigma) return "the likelihood has no maximum (sigma tends to zero)";
  for (int j = 0; j < n; ++j) {
    if (std::fabs(theta[j]) > largestCoefficient) return "the likelihood has no maximum";
  }
  return "";
}

// Newton steps from `start`; where the Hessian is not negative definite, or a
// full step lowers the likelihood, the step is damped (Levenberg-Marquardt)
// until it raises it.
Maximum maximise(const Problem& problem, const Vector& start) {
  const int n = problem.size();
  Vector theta = start;
  Evaluation e = evaluate(problem, theta);
  if (!std::isfinite(e.logLikelihood)) return failed("the likelihood cannot be evaluated where the fit starts");
  double damping = 0;
  for (int step = 1; step <= maxSteps; ++step) {
    const Matrix information = negated(e.hessian);
    Vector delta{};
    if (solvePositive(information, n, e.gradient, delta)) {
      const Vector next = plus(theta, delta, n);
      const double predicted = 0.5 * dot(e.gradient, delta, n);
      // Evaluated once, whether the step ends the fit, is taken or is damped.
      const Evaluation at = evaluate(problem, next);
      const double reached = at.logLikelihood;
      if (std::isfinite(reached) && isSmall(reached - e.logLikelihood, e.logLikelihood) &&
          isSmall(predicted, e.logLikelihood)) {
        Maximum m;
        m.found = true;
        m.theta = next;
        m.logLikelihood = at.logLikelihood;
        m.information = negated(at.hessian);
        m.steps = step;
        return m;
      }
      if (std::isfinite(reached) && reached > e.logLikelihood) {
        theta = next;
        e = at;
        if (std::string why = divergence(theta, n); !why.empty()) return failed(why);
        continue;
      }
    }
    // Damped: (information + damping diag) delta = gradient, the damping
    // raised until the step raises the likelihood.
    damping = damping == 0 ? 1e-3 : damping;
    bool raised = false;
    while (damping < 1e20) {
      Matrix damped = information;
      for (int j = 0; j < n; ++j) damped[j][j] += damping * std::max(std::fabs(information[j][j]), 1e-12);
      if (solvePositive(damped, n, e.gradient, delta)) {
        const Vector next = plus(theta, delta, n);
        const Evaluation at = evaluate(problem, next);
        if (std::isfinite(at.logLikelihood) && at.logLikelihood > e.logLikelihood) {
          theta = next;
          e = at;
          raised = true;
          break;
        }
      }
      damping *= 10;
    }
    if (!raised) return failed("the fit did not converge");
    if (std::string why = divergence(theta, n); !why.empty()) return failed(why);
    damping = damping / 100 < 1e-10 ? 0 : damping / 100;
  }
  return failed("the fit did not converge in " + std::to_string(maxSteps) + " steps");
}

// Each known time and each temperature's censored specimens, with the
// temperature's x scaled and shifted into `u`.
struct Scale {
  double centre = 0;  // mean x of the known times, 1/K
  double spread = 1;  // their standard deviation, 1/K
};

struct Value {
  double y = 0;
  double x = 0;
  double weight = 1;
  bool censored = false;
};

// The temperature, degrees Celsius, at which the line y = a + b x reaches
// `logHours`.
double lineCelsius(double a, double b, double logHours) {
  return b / (logHours - a) - static_cast<double>(common::kelvinOffset);
}

// The line with sigma and its covariance, from the solver's scaled
// parameters: beta0 at x = centre, beta1 per spread of x.
struct Line {
  double a = 0, b = 0, logSigma = 0;
  Matrix covariance{};  // of (a, b, ln sigma)
};

Line lineOf(const Maximum& m, const Scale& scale) {
  Line line;
  line.b = m.theta[1] / scale.spread;
  line.a = m.theta[0] - line.b * scale.centre;
  line.logSigma = m.theta[2];
  Matrix v{};
  if (!inversePositive(m.information, 3, v)) {
    for (auto& row : line.covariance) row.fill(std::numeric_limits<double>::quiet_NaN());
    return line;
  }
  // (a, b, s) = J (beta0, beta1, s).
  const Matrix j{{{1, -scale.centre / scale.spread, 0}, {0, 1 / scale.spread, 0}, {0, 0, 1}}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l) sum += j[r][k] * v[k][l] * j[c][l];
      }
      line.covariance[r][c] = sum;
    }
  }
  return line;
}

// What stops the fit before it starts, or nothing.
std::string unusable(const std::vector<CensoredGroup>& groups) {
  int withKnownTimes = 0;
  for (const CensoredGroup& g : groups) {
    const int r = static_cast<int>(g.logTimes.size());
    if (r > g.specimens) return "more known times than specimens at temperature " + celsiusText(g.celsius);
    if (r == 0 && g.specimens > 0 && !g.censoredAtHours) {
      return "no known time and no censoring time at temperature " + celsiusText(g.celsius) +
             " (\"censored_at\" in the answers)";
    }
    if (g.censoredAtHours && !(*g.censoredAtHours > 0 && std::isfinite(*g.censoredAtHours))) {
      return "the censoring time at temperature " + celsiusText(g.celsius) + " is not a positive number of hours";
    }
    if (r > 0) ++withKnownTimes;
  }
  if (withKnownTimes < 3) return "fewer than 3 temperatures with known times";
  double first = std::numeric_limits<double>::quiet_NaN();
  for (const CensoredGroup& g : groups) {
    for (double y : g.logTimes) {
      if (std::isnan(first)) first = y;
      if (y != first) return "";
    }
  }
  return "all known times are equal";
}

// The censoring time of a temperature's unknown specimens, ln(hours).
double censoredLogTime(const CensoredGroup& g) {
  if (g.censoredAtHours) return std::log(*g.censoredAtHours);
  return *std::max_element(g.logTimes.begin(), g.logTimes.end());
}

int censoredCount(const CensoredGroup& g) {
  return std::max(0, g.specimens - static_cast<int>(g.logTimes.size()));
}

std::vector<Value> valuesOf(const std::vector<CensoredGroup>& groups) {
  std::vector<Value> values;
  for (const CensoredGroup& g : groups) {
    for (double y : g.logTimes) values.push_back({y, g.invTemp, 1, false});
    if (censoredCount(g) > 0) values.push_back({censoredLogTime(g), g.invTemp, double(censoredCount(g)), true});
  }
  return values;
}

Scale scaleOf(const std::vector<Value>& values) {
  double sum = 0, count = 0;
  for (const Value& v : values) {
    if (!v.censored) sum += v.x, count += 1;
  }
  Scale scale;
  scale.centre = sum / count;
  double squares = 0;
  for (const Value& v : values) {
    if (!v.censored) squares += (v.x - scale.centre) * (v.x - scale.centre);
  }
  scale.spread = std::sqrt(squares / count);
  return scale;
}

// The least-squares line of the known times in the scaled parameters, with
// ln of the root mean square residual for ln(sigma) (0 when they lie on the
// line) and the residual sum of squares.
struct Start {
  Vector theta{};
  double residualSquares = 0;
};

Start leastSquares(const std::vector<Value>& values, const Scale& scale) {
  double n = 0, su = 0, sy = 0;
  for (const Value& v : values) {
    if (v.censored) continue;
    n += 1;
    su += (v.x - scale.centre) / scale.spread;
    sy += v.y;
  }
  const double ubar = su / n, ybar = sy / n;
  double suu = 0, suy = 0;
  for (const Value& v : values) {
    if (v.censored) continue;
    const double u = (v.x - scale.centre) / scale.spread - ubar;
    suu += u * u;
    suy += u * (v.y - ybar);
  }
  Start start;
  const double slope = suy / suu;
  start.theta[1] = slope;
  start.theta[0] = ybar - slope * ubar;
  for (const Value& v : values) {
    if (v.censored) continue;
    const double residual = v.y - start.theta[0] - slope * (v.x - scale.centre) / scale.spread;
    start.residualSquares += residual * residual;
  }
  const double meanSquare = start.residualSquares / n;
  start.theta[2] = meanSquare > 0 ? 0.5 * std::log(meanSquare) : 0;
  return start;
}

// Whether the known times lie on the least-squares line up to rounding.
bool onTheLine(const std::vector<Value>& values, const Start& start) {
  double largest = 0, count = 0;
  for (const Value& v : values) {
    if (!v.censored) largest = std::max(largest, std::fabs(v.y)), count += 1;
  }
  const double rounding = 1e-12 * std::max(1.0, largest);
  return start.residualSquares <= count * rounding * rounding;
}

bool anyCensored(const std::vector<Value>& values) {
  return std::any_of(values.begin(), values.end(), [](const Value& v) { return v.censored; });
}

// The line through every temperature: mu = beta0 + beta1 (x - centre) / spread.
Problem lineProblem(const std::vector<Value>& values, const Scale& scale) {
  Problem problem;
  problem.coefficients = 2;
  for (const Value& v : values) {
    problem.observations.push_back({v.y, {1, (v.x - scale.centre) / scale.spread}, 0, v.weight, v.censored});
  }
  return problem;
}

// The line held through (x at `celsius`, ln 20000): mu = ln 20000 + beta (x - xT) / spread,
// made in `problem`, whose room is used again from one trial TI to the next.
void heldLineProblem(const std::vector<Value>& values, const Scale& scale, double celsius,
                     Problem& problem) {
  const double xT = 1 / (celsius + static_cast<double>(common::kelvinOffset));
  problem.coefficients = 1;
  problem.observations.clear();
  for (const Value& v : values) {
    problem.observations.push_back({v.y, {(v.x - xT) / scale.spread, 0}, logIndexTime, v.weight, v.censored});
  }
}

// The profile log-likelihood of TI: the largest log-likelihood of the lines
// through TI = `celsius`, each fit started from the one before.
class TiProfile {
 public:
  TiProfile(const std::vector<Value>& values, const Scale& scale, const Line& line)
      : values_(values), scale_(scale), last_{line.b * scale.spread, line.logSigma, 0} {}

  // NaN when the held line has no maximum.
  double operator()(double celsius) {
    heldLineProblem(values_, scale_, celsius, held_);
    const Maximum m = maximise(held_, last_);
    if (!m.found) return std::numeric_limits<double>::quiet_NaN();
    last_ = m.theta;
    return m.logLikelihood;
  }

 private:
  const std::vector<Value>& values_;
  Scale scale_;
  Vector last_;
  Problem held_;  // the held line of the last trial
};

// The lower end of the TIs whose profile log-likelihood lies within
// profileDrop() of the maximum: bracketed by steps doubling down from TI,
// then found by TOMS 748.
void profileLimit(const std::vector<Value>& values, const Scale& scale, const Line& line, LikelihoodFit& fit) {
  TiProfile profile(values, scale, line);
  const double level = fit.logLikelihood - profileDrop();
  double above = fit.temperatureIndex;  // profile above the level
  double step = std::isfinite(fit.tiError) ? std::max(fit.tiError, 0.01) : 1.0;
  double below = 0, belowValue = 0;
  for (;;) {
    below = fit.temperatureIndex - step;
    if (below + static_cast<double>(common::kelvinOffset) < 1) {
      fit.profileReason = "the profile likelihood stays above its 95 % level down to absolute zero";
      return;
    }
    belowValue = profile(below);
    if (std::isnan(belowValue)) {
      fit.profileReason = "the fit through TI = " + celsiusText(below) + " has no maximum";
      return;
    }
    if (belowValue < level) break;
    above = below;
    step *= 2;
  }
  const double aboveValue = profile(above);
  if (std::isnan(aboveValue)) {
    fit.profileReason = "the fit through TI = " + celsiusText(above) + " has no maximum";
    return;
  }
  bool failedInside = false;
  auto excess = [&](double celsius) {
    const double value = profile(celsius);
    if (std::isnan(value)) failedInside = true;
    return std::isnan(value) ? -1.0 : value - level;
  };
  std::pair<double, double> bracket;
  try {
    std::uintmax_t iterations = 200;
    bracket = boost::math::tools::toms748_solve(
        excess, below, above, belowValue - level, aboveValue - level,
        [](double lo, double hi) { return std::fabs(hi - lo) <= limitTolerance; }, iterations);
  } catch (const std::exception&) {  // Boost's evaluation error: no change of sign
    failedInside = true;
  }
  if (failedInside) {
    fit.profileReason = "a fit along the profile likelihood has no maximum";
    return;
  }
  fit.profileLimitFound = true;
  fit.profileLimit = 0.5 * (bracket.first + bracket.second);
}

// The standard error of TI = b / (ln 20000 - a) - 273.15 by the delta method.
double tiError(const Line& line) {
  const double d = logIndexTime - line.a;
  const double da = line.b / (d * d), db = 1 / d;
  const Matrix& v = line.covariance;
  return std::sqrt(da * da * v[0][0] + 2 * da * db * v[0][1] + db * db * v[1][1]);
}

void lineFit(const std::vector<CensoredGroup>& groups, LikelihoodFit& fit) {
  const std::vector<Value> values = valuesOf(groups);
  const Scale scale = scaleOf(values);
  const Start start = leastSquares(values, scale);
  if (onTheLine(values, start) && !anyCensored(values)) {
    fit.reason = "the likelihood has no maximum: the known times lie exactly on a straight line";
    return;
  }
  const Maximum m = maximise(lineProblem(values, scale), start.theta);
  if (!m.found) {
    fit.reason = m.reason;
    return;
  }
  const Line line = lineOf(m, scale);
  fit.a = line.a;
  fit.b = line.b;
  fit.sigma = std::exp(line.logSigma);
  fit.aError = std::sqrt(line.covariance[0][0]);
  fit.bError = std::sqrt(line.covariance[1][1]);
  fit.logSigmaError = std::sqrt(line.covariance[2][2]);
  fit.sigmaError = fit.sigma * fit.logSigmaError;
  fit.logLikelihood = m.logLikelihood;
  fit.iterations = m.steps;
  fit.temperatureIndex = lineCelsius(line.a, line.b, logIndexTime);
  fit.halvingInterval = lineCelsius(line.a, line.b, logHalvedTime) - fit.temperatureIndex;
  if (!std::isfinite(fit.temperatureIndex) || !std::isfinite(fit.halvingInterval)) {
    fit.reason = "the fitted line gives no temperature index";
    return;
  }
  fit.fitted = true;
  fit.tiError = tiError(line);
  fit.waldLimit = fit.temperatureIndex - z95() * fit.tiError;
  profileLimit(values, scale, line, fit);
}

// One temperature alone: the censored normal distribution of its y.
CensoredGroupFit groupFit(const CensoredGroup& g) {
  CensoredGroupFit fit;
  fit.censored = static_cast<std::int16_t>(censoredCount(g));
  const int r = static_cast<int>(g.logTimes.size());
  if (fit.censored > 0 && (r > 0 || g.censoredAtHours)) {
    fit.censoredAtGiven = g.censoredAtHours.has_value();
    fit.censoredAtHours = g.censoredAtHours ? *g.censoredAtHours : std::exp(censoredLogTime(g));
  }
  if (r == 0) {
    fit.reason = "no known time";
    return fit;
  }
  double mean = 0;
  for (double y : g.logTimes) mean += y;
  mean /= r;
  double squares = 0;
  for (double y : g.logTimes) squares += (y - mean) * (y - mean);
  if (squares == 0 && fit.censored == 0) {
    fit.reason = r == 1 ? "a single known time" : "all known times are equal";
    return fit;
  }
  Problem problem;
  problem.coefficients = 1;
  for (double y : g.logTimes) problem.observations.push_back({y, {1, 0}, 0, 1, false});
  if (fit.censored > 0) problem.observations.push_back({censoredLogTime(g), {1, 0}, 0, double(fit.censored), true});
  const double meanSquare = squares / r;
  const Maximum m = maximise(problem, {mean, meanSquare > 0 ? 0.5 * std::log(meanSquare) : 0, 0});
  if (!m.found) {
    fit.reason = m.reason;
    return fit;
  }
  fit.fitted = true;
  fit.mean = m.theta[0];
  fit.sd = std::exp(m.theta[1]);
  return fit;
}

}  // namespace

LikelihoodFit censoredFit(const std::vector<CensoredGroup>& groups) {
  LikelihoodFit fit;
  fit.computed = true;
  for (const CensoredGroup& g : groups) {
    fit.knownTimes = common::checkedInt16(long{fit.knownTimes} + static_cast<long>(g.logTimes.size()));
    fit.censored = common::checkedInt16(long{fit.censored} + censoredCount(g));
  }
  fit.reason = unusable(groups);
  // Each temperature's own fit needs nothing of the line's: found beside it.
  std::future<std::vector<CensoredGroupFit>> alone = platform::beside([&groups] {
    std::vector<CensoredGroupFit> fits;
    for (const CensoredGroup& g : groups) fits.push_back(groupFit(g));
    return fits;
  });
  if (fit.reason.empty()) lineFit(groups, fit);
  fit.groups = alone.get();
  return fit;
}

std::vector<CensoredGroup> censoredGroups(const Workspace& w,
                                          const std::vector<std::optional<double>>& censoredAtHours) {
  std::vector<CensoredGroup> groups;
  for (long i = 1; i <= w.groupCount; ++i) {
    CensoredGroup g;
    g.celsius = w.temperatureC(i);
    g.invTemp = w.invTemp(i);
    g.specimens = w.specimenCount(i);
    for (long j = 1; j <= w.knownCount(i); ++j) g.logTimes.push_back(w.logTime.get(i, j));
    const auto n = static_cast<std::size_t>(i - 1);
    if (n < censoredAtHours.size()) g.censoredAtHours = censoredAtHours[n];
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace tieval
