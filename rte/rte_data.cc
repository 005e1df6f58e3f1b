// Reading an RTE data file line by line, so that every refusal can name its
// line.
#include "rte/rte_data.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/number_syntax.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace rte {

namespace {

constexpr int valueCount = 8;
constexpr int countLine = 5;
constexpr int slopeLine = 6;

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

class Refusal {
 public:
  explicit Refusal(std::string_view name) : name_(name) {}
  [[noreturn]] void at(int line, const std::string& what) const {
    platform::fail("Bad RTE data: " + name_ + " line " + std::to_string(line) + ": " + what);
  }

 private:
  std::string name_;
};

// The one number a line holds: "  2.03000772900701D-03 " -> 0.00203000772900701.
double numberOn(std::string_view line, int lineNumber, const Refusal& refuse) {
  std::string_view text = trimmed(line);
  if (text.empty()) refuse.at(lineNumber, "no number");
  if (common::decimalNumberLength(text) != text.size()) {
    refuse.at(lineNumber, "'" + platform::excerpt(text) + "' is not a number");
  }
  std::optional<double> value = common::decimalValue(text);
  if (!value) refuse.at(lineNumber, platform::excerpt(text) + " is beyond the range of a number");
  return *value;
}

double varianceOn(std::string_view line, int lineNumber, const Refusal& refuse) {
  const double value = numberOn(line, lineNumber, refuse);
  if (value < 0) refuse.at(lineNumber, "the variance " + platform::excerpt(trimmed(line)) + " is negative");
  return value;
}

// N: a whole number of times, 1 to 32767. "15" and "1.5D+01" are 15.
std::int16_t countOn(std::string_view line, const Refusal& refuse) {
  const double value = numberOn(line, countLine, refuse);
  const std::string text = platform::excerpt(trimmed(line));
  if (value != std::floor(value)) refuse.at(countLine, "the count " + text + " is not a whole number");
  if (value < 1 || value > 32767) refuse.at(countLine, "the count " + text + " is not 1 to 32767");
  return static_cast<std::int16_t>(value);
}

void requireEightLines(const std::vector<std::string_view>& lines, const Refusal& refuse) {
  int count = static_cast<int>(lines.size());
  while (count > valueCount && trimmed(lines[count - 1]).empty()) --count;
  if (count < valueCount) {
    refuse.at(count + 1, "missing, the file holds " + std::to_string(count) + " numbers, not 8");
  }
  if (count > valueCount) refuse.at(valueCount + 1, "a ninth line, the file holds more than 8 numbers");
}

}  // namespace

RteData parseRteData(std::string_view text, std::string_view name) {
  const Refusal refuse(name);
  std::vector<std::string_view> lines = linesOf(text);
  while (!lines.empty() && lines.size() <= valueCount && trimmed(lines.back()).empty()) {
    lines.pop_back();  // the end of a short file: report the first missing line
  }
  requireEightLines(lines, refuse);
  RteData data;
  data.meanInvTemp = numberOn(lines[0], 1, refuse);
  data.invTempVariance = varianceOn(lines[1], 2, refuse);
  data.grandMeanLogTime = numberOn(lines[2], 3, refuse);
  data.regressionVariance = varianceOn(lines[3], 4, refuse);
  data.totalKnown = countOn(lines[4], refuse);
  data.regressionSlope = numberOn(lines[5], slopeLine, refuse);
  if (data.regressionSlope == 0) refuse.at(slopeLine, "the slope is zero");
  data.regressionIntercept = numberOn(lines[6], 7, refuse);
  data.longestMeanTime = numberOn(lines[7], 8, refuse);
  return data;
}

RteData loadRteData(std::string_view dosName) {
  platform::InputFile file(dosName);
  std::string text = file.readToEnd();
  file.close();
  return parseRteData(text, dosName);
}

}  // namespace rte
