// Round axis values for the print figures of both programs, and their labels.
#pragma once

#include <string>
#include <vector>

namespace figures {

// Tick values that are multiples of `step`, from the last one at or below
// `low` to the first one at or above `high`, so that they cover the range:
// (183, 242, 20) -> 180, 200, 220, 240, 260. Empty when the bounds are not
// finite or the count would exceed `maxCount`.
std::vector<double> roundTicks(double low, double high, double step, int maxCount = 200);

// The steps the temperature and property axes try, smallest first: 1, 2, 2.5,
// 5 times a power of ten from `smallest` on: (1) -> 1, 2, 2.5, 5, 10, 20, ...
std::vector<double> roundSteps(double smallest, int count);

// A 1-2-5 step giving at most `wanted` intervals over [low, high]: (0, 60, 6)
// -> 10, (0, 66, 6) -> 20; (0, 0.3, 4) -> 0.1. 1 when the span is not positive and finite.
double niceStep(double low, double high, int wanted);

// Ticks every `step` from `first` to `last`, all within a range.
struct TickRange {
  double first = 0, last = 0, step = 0;
};
// Round ticks inside [low, high] rather than around it: the first step of 5,
// 10, 20, 25 times a power of ten (5, 10, 20, 25, 50, 100, ...) that gives
// at most `maxIntervals` intervals: (141.79, 345.9, 12) -> 160, 180, ...,
// 340 with step 20. A step of 0 (no ticks) for a span that is empty or not
// finite.
TickRange ticksInside(double low, double high, int maxIntervals);

// The decades 10^first .. 10^last that cover [low, high] hours, both
// positive: (180, 21000) -> 2..5, (100, 1000) -> 2..3, (100, 100) -> 2..3.
struct DecadeRange {
  int first = 0;
  int last = 0;
};
DecadeRange decadesCovering(double low, double high);

// Hours as an axis label: 10 -> "10", 20000 -> "20 000" (a thin space
// groups the thousands), 1e6 -> "10⁶", 0.01 -> "10⁻²", 2.5 -> "2.5".
std::string hoursLabel(double hours);

// 10^e with superscript digits: 7 -> "10⁷", -2 -> "10⁻²".
std::string powerOfTenLabel(int e);

// Digits with a thin space before each group of three from the right:
// "20000" -> "20 000", "-1234" -> "-1 234".
std::string thousandsApart(std::string digits);

// A value with at most `decimals` decimals and no trailing zeros:
// (180, 1) -> "180", (2.50, 2) -> "2.5", (-0.001, 2) -> "0".
std::string shortNumber(double value, int decimals);

// A value with exactly `decimals` decimals: (189.394, 1) -> "189.4";
// (-0.01, 1) -> "0.0", a zero without a sign.
std::string fixedNumber(double value, int decimals);

// The same as printf writes it, a zero keeping the sign of what was rounded
// to it: (-0.01, 1) -> "-0.0"; the RTE figure's labels are written so.
std::string signedFixed(double value, int decimals);

}  // namespace figures

namespace figures {

// What is already drawn on a figure, as rectangles, so that a label can be
// put where it covers nothing.
class Occupied {
 public:
  struct Box {
    double left, top, right, bottom;  // points
  };
  void add(Box box) { boxes_.push_back(box); }
  bool overlaps(const Box& box) const;
  // The first of `candidates` that overlaps nothing and lies within `inside`;
  // the first candidate when none does.
  Box firstFree(const std::vector<Box>& candidates, const Box& inside) const;

 private:
  std::vector<Box> boxes_;
};

}  // namespace figures
