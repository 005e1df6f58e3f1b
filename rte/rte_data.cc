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
// As tieval reads a test data file, a byte-order mark at the start is skipped.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The lines of the text; CR LF, a lone LF and a lone CR each end one.
// Blank lines at the end are dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

// Strips spaces and tabs at both ends; a line of nothing else becomes empty, which the callers
// take as blank.
std::string_view trimmed(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

// Carries the file's name to each check. `at` does not return, so the code after a check may count
// on its having passed.
class Refusal {
 public:
  explicit Refusal(std::string_view name) : name_(name) {}
  [[noreturn]] void at(int line, const std::string& what) const {
    platform::fail("Bad RTE data: " + name_ + " line " + std::to_string(line) + ": " + what);
  }

 private:
  std::string name_;
};

// The file's lines, taken one after the other, so that the first that is
// wrong is the one named, also where lines are missing after it.
class Lines {
 public:
  Lines(std::string_view text, const Refusal& refuse) : lines_(linesOf(text)), refuse_(refuse) {
    while (!lines_.empty() && trimmed(lines_.back()).empty()) lines_.pop_back();
  }
  std::string_view line(int number) const {
    if (number > static_cast<int>(lines_.size())) {
      refuse_.at(number, "missing, the file holds " + std::to_string(lines_.size()) + " numbers, not 8");
    }
    return lines_[static_cast<std::size_t>(number - 1)];
  }
  void requireNoMore() const {
    if (lines_.size() > valueCount) {
      refuse_.at(valueCount + 1, "a ninth line, the file holds more than 8 numbers");
    }
  }

 private:
  std::vector<std::string_view> lines_;
  const Refusal& refuse_;
};

// The one number a line holds: "  2.03000772900701D-03 " -> 0.00203000772900701.
double numberOn(const Lines& lines, int lineNumber, const Refusal& refuse) {
  std::string_view text = trimmed(lines.line(lineNumber));
  if (text.empty()) refuse.at(lineNumber, "no number");
  if (common::decimalNumberLength(text) != text.size()) {
    refuse.at(lineNumber, "'" + platform::excerpt(text) + "' is not a number");
  }
  std::optional<double> value = common::decimalValue(text);
  if (!value) refuse.at(lineNumber, platform::excerpt(text) + " is beyond the range of a number");
  return *value;
}

double varianceOn(const Lines& lines, int lineNumber, const Refusal& refuse) {
  const double value = numberOn(lines, lineNumber, refuse);
  if (value < 0) {
    refuse.at(lineNumber, "the variance " + platform::excerpt(trimmed(lines.line(lineNumber))) + " is negative");
  }
  return value;
}

// A value no material has unless it is above 0: a time in hours, a 1/T of a
// temperature above absolute zero.
double positiveOn(const Lines& lines, int lineNumber, const std::string& what, const Refusal& refuse) {
  const double value = numberOn(lines, lineNumber, refuse);
  if (!(value > 0)) {
    refuse.at(lineNumber, what + " " + platform::excerpt(trimmed(lines.line(lineNumber))) + " is not above 0");
  }
  return value;
}

// N: a whole number of times, 1 to 32767. "15" and "1.5D+01" are 15.
std::int16_t countOn(const Lines& lines, const Refusal& refuse) {
  const double value = numberOn(lines, countLine, refuse);
  const std::string text = platform::excerpt(trimmed(lines.line(countLine)));
  if (value != std::floor(value)) refuse.at(countLine, "the count " + text + " is not a whole number");
  if (value < 1 || value > 32767) refuse.at(countLine, "the count " + text + " is not 1 to 32767");
  return static_cast<std::int16_t>(value);
}

}  // namespace

RteData parseRteData(std::string_view text, std::string_view name) {
  const Refusal refuse(name);
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  const Lines lines(text, refuse);
  RteData data;
  data.meanInvTemp = positiveOn(lines, 1, "the mean 1/T", refuse);
  data.invTempVariance = varianceOn(lines, 2, refuse);
  data.grandMeanLogTime = numberOn(lines, 3, refuse);
  data.regressionVariance = varianceOn(lines, 4, refuse);
  data.totalKnown = countOn(lines, refuse);
  data.regressionSlope = numberOn(lines, slopeLine, refuse);
  if (data.regressionSlope == 0) refuse.at(slopeLine, "the slope is zero");
  data.regressionIntercept = numberOn(lines, 7, refuse);
  data.longestMeanTime = positiveOn(lines, 8, "the longest mean time", refuse);
  lines.requireNoMore();
  return data;
}

RteData loadRteData(std::string_view dosName) {
  platform::InputFile file(dosName);
  std::string text = file.readToEnd();
  // Closed before parsing, so that the file is no longer held open when a refusal ends the load.
  file.close();
  return parseRteData(text, dosName);
}

}  // namespace rte
