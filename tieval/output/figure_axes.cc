// Round axis values for the print figures, and their labels.
#include "tieval/output/figure_axes.h"

#include <cmath>
#include <cstdio>

namespace tieval {

namespace {

// Picks round tick values and steps for the axes, turns numbers into label text, and finds room
// for labels among what is already drawn. The number functions keep no state: a caller settles a
// step first and passes it to roundTicks. hoursLabel tries a power of ten, then a grouped whole
// number, and otherwise falls to shortNumber, which trims the text fixedNumber makes. Occupied is
// the exception, as its answers depend on the boxes added before the question.
const char* const superscriptDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// 10^e written with superscript digits: 7 -> "10⁷", -2 -> "10⁻²".
std::string powerOfTenLabel(int e) {
  std::string s = "10";
  if (e < 0) s += "⁻";
  for (char c : std::to_string(std::abs(e))) s += superscriptDigits[c - '0'];
  return s;
}

// Digits of a whole number in groups of three: 20000 -> "20 000".
std::string groupedWhole(long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // size - i digits are still to come, so 20000 gets its space at i = 2 with three left. i > 0
    // keeps 200000 from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u2009";
    out += digits[i];
  }
  return out;
}

}  // namespace

std::vector<double> roundTicks(double low, double high, double step, int maxCount) {
  std::vector<double> ticks;
  if (!std::isfinite(low) || !std::isfinite(high) || !(step > 0) || low > high) return ticks;
  // The 1e-9 absorbs rounding in the division: 0.3 / 0.1 comes out just under 3, and a bare floor
  // would add a needless tick at 0.2.
  const double first = std::floor(low / step + 1e-9);
  const double last = std::ceil(high / step - 1e-9);
  // Compared before the loop, so a step far too small for the range costs nothing.
  if (last - first + 1 > maxCount) return ticks;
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
    // For (0, 66, 6) raw is 11 and scale 10: 10 is too small, so 20 is returned. The 0.999 still
    // accepts 10 for a raw of 10.005.
    if (m * scale >= raw * 0.999) return m * scale;
  }
  return 10 * scale;
}

DecadeRange decadesCovering(double low, double high) {
  DecadeRange r;
  r.first = static_cast<int>(std::floor(std::log10(low) + 1e-12));
  r.last = static_cast<int>(std::ceil(std::log10(high) - 1e-12));
  // Keeps at least one decade, so a log axis built on the range has a width.
  if (r.last <= r.first) r.last = r.first + 1;
  return r;
}

std::string hoursLabel(double hours) {
  const double e = std::log10(hours);
  const double whole = std::round(e);
  // Powers from 1 to 100 000 stay written out; 0.1 and 1e6 get superscripts.
  if (std::fabs(e - whole) < 1e-9 && (whole < 0 || whole > 5)) {
    return powerOfTenLabel(static_cast<int>(whole));
  }
  if (hours >= 1 && std::fabs(hours - std::round(hours)) < 1e-9) {
    return groupedWhole(static_cast<long long>(std::round(hours)));
  }
  return shortNumber(hours, 3);
}

std::string shortNumber(double value, int decimals) {
  std::string s = fixedNumber(value, decimals);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string fixedNumber(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  // Text made up of only these characters is a zero, so "-0.00" loses its sign while "-0.01" keeps
  // it.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

}  // namespace tieval

namespace tieval {

bool Occupied::overlaps(const Box& box) const {
  for (const Box& b : boxes_) {
    // Strict comparisons: boxes that merely share an edge do not overlap.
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
  // Needs at least one candidate; their order is the order of preference.
  return candidates.front();
}

}  // namespace tieval

namespace tieval {

void drawFigureHeading(platform::PrintPage& page, const PageBox& frame, const std::string& title,
                       const ExportInfo& info) {
  using platform::Align;
  using platform::Font;
  constexpr double infoSize = 7.5, gap = 12;
  const std::string note = "analysed " + info.date + ", " + info.program;
  const double room = frame.width - page.textWidth(note, Font::sans, infoSize) - gap;
  // The note keeps its size and only the title gives way, down to 6 points at the smallest.
  double size = 10;
  while (size > 6 && page.textWidth(title, Font::sansBold, size) > room) size -= 0.25;
  page.text({frame.left, frame.top + 11}, title, Font::sansBold, size, Align::left);
  page.text({frame.right(), frame.top + 11}, note, Font::sans, infoSize, Align::right);
}

}  // namespace tieval
