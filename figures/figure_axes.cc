// Round axis values for the print figures, and their labels.
#include "figures/figure_axes.h"

#include <cmath>
#include <cstdio>

namespace figures {

namespace {

// Chooses axis ticks, steps and decades, writes the labels for them and looks for a free place for
// a label. Ticks are whole multiples of a step, and small tolerances keep rounding noise in a
// quotient or logarithm from adding or losing one. The label functions build on each other:
// hoursLabel picks a power of ten, grouped digits or a short decimal, and shortNumber trims what
// fixedNumber made from signedFixed. Occupied knows only the boxes added so far, so drawn items
// must be added before a place is asked for.
const char* const superscriptDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

}  // namespace

std::vector<double> roundTicks(double low, double high, double step, int maxCount) {
  std::vector<double> ticks;
  if (!std::isfinite(low) || !std::isfinite(high) || !(step > 0) || low > high) return ticks;
  // 0.3 / 0.1 comes out just below 3, and without the 1e-9 floor would give 2; the opposite sign
  // below keeps ceil from going one too far.
  const double first = std::floor(low / step + 1e-9);
  const double last = std::ceil(high / step - 1e-9);
  if (last - first + 1 > maxCount) return ticks;
  // Each tick is multiplied out rather than summed, so rounding errors do not build up along the
  // axis.
  for (double n = first; n <= last; ++n) ticks.push_back(n * step);
  return ticks;
}

std::vector<double> roundSteps(double smallest, int count) {
  std::vector<double> steps;
  const double mantissas[] = {1, 2, 2.5, 5};
  for (double scale = smallest; static_cast<int>(steps.size()) < count; scale *= 10) {
    for (double m : mantissas) {
      if (static_cast<int>(steps.size()) < count) steps.push_back(m * scale);
    }
  }
  return steps;
}

double niceStep(double low, double high, int wanted) {
  const double span = high - low;
  if (!std::isfinite(span) || !(span > 0) || wanted < 1) return 1;
  const double raw = span / wanted;
  const double scale = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // The slack accepts a step that rounding left a hair below raw. For (0, 66, 6) raw is 11 and
    // scale 10: 10 is too small, 20 is taken.
    if (m * scale >= raw * 0.999) return m * scale;
  }
  return 10 * scale;
}

TickRange ticksInside(double low, double high, int maxIntervals) {
  TickRange t;
  if (!(std::isfinite(low) && std::isfinite(high) && high > low)) return t;
  for (double power = 1;; power *= 10) {
    for (double mantissa : {5.0, 10.0, 20.0, 25.0}) {
      t.step = mantissa * power;
      if ((high - low) / t.step <= maxIntervals) {
        t.first = std::ceil(low / t.step) * t.step;
        t.last = std::floor(high / t.step) * t.step;
        return t;
      }
    }
  }
}

DecadeRange decadesCovering(double low, double high) {
  DecadeRange r;
  r.first = static_cast<int>(std::floor(std::log10(low) + 1e-12));
  r.last = static_cast<int>(std::ceil(std::log10(high) - 1e-12));
  // Bounds on the same power of ten get one decade more, since pageY divides by lastDecade -
  // firstDecade.
  if (r.last <= r.first) r.last = r.first + 1;
  return r;
}

std::string hoursLabel(double hours) {
  const double e = std::log10(hours);
  const double whole = std::round(e);
  // Powers from 1 to 100000 fall through to plain digits. For 0 hours the logarithm is infinite,
  // the difference is not a number, and the label ends as "0".
  if (std::fabs(e - whole) < 1e-9 && (whole < 0 || whole > 5)) {
    return powerOfTenLabel(static_cast<int>(whole));
  }
  if (hours >= 1 && std::fabs(hours - std::round(hours)) < 1e-9) {
    return thousandsApart(std::to_string(static_cast<long long>(std::round(hours))));
  }
  return shortNumber(hours, 3);
}

std::string powerOfTenLabel(int e) {
  std::string s = "10";
  if (e < 0) s += "⁻";
  for (char c : std::to_string(std::abs(e))) s += superscriptDigits[c - '0'];
  return s;
}

std::string thousandsApart(std::string digits) {
  // Working from the right keeps the remaining positions valid although each thin space takes
  // several bytes; at > 0 prevents a leading space.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(at, "\u2009");
  }
  return digits;
}

std::string shortNumber(double value, int decimals) {
  std::string s = fixedNumber(value, decimals);
  // Without a decimal point the zeros are significant: "180" must not become "18".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string fixedNumber(double value, int decimals) {
  std::string s = signedFixed(value, decimals);
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

std::string signedFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace figures

namespace figures {

bool Occupied::overlaps(const Box& box) const {
  for (const Box& b : boxes_) {
    if (box.left < b.right && b.left < box.right && box.top < b.bottom && b.top < box.bottom) {
      return true;
    }
  }
  return false;
}

Occupied::Box Occupied::firstFree(const std::vector<Box>& candidates, const Box& inside) const {
  for (const Box& c : candidates) {
    bool within = c.left >= inside.left && c.right <= inside.right && c.top >= inside.top &&
                  c.bottom <= inside.bottom;
    if (within && !overlaps(c)) return c;
  }
  return candidates.front();
}

}  // namespace figures
