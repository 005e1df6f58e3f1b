// The value order of a test data file and its reading rules.
#include "common/data_file.h"


#include "common/arithmetic.h"
#include "common/number_syntax.h"
#include "platform/failure.h"

namespace common {

void walkDestructiveData(ValueSource& source) {
  int k = source.count(Field::temperatureCount, {});
  source.count(Field::maxPerTemperature, {});
  source.count(Field::specimenCapacity, {});
  for (int i = 1; i <= k; ++i) {
    source.real(Field::temperature, {i});
    int t = source.count(Field::ageingTimeCount, {i});
    for (int j = 1; j <= t; ++j) {
      source.real(Field::ageingTime, {i, j});
      int n = source.count(Field::specimensAged, {i, j});
      for (int s = 1; s <= n; ++s) source.real(Field::propertyValue, {i, j, s});
    }
  }
  source.real(Field::endPoint, {});
}

void walkNonDestructiveData(ValueSource& source) {
  int k = source.count(Field::temperatureCount, {});
  source.count(Field::maxPerTemperature, {});
  for (int i = 1; i <= k; ++i) {
    source.real(Field::temperature, {i});
    source.count(Field::specimenCount, {i});
    int r = source.count(Field::knownCount, {i});
    for (int j = 1; j <= r; ++j) source.real(Field::knownTime, {i, j});
  }
}

namespace {

constexpr int endOfFile = -1;

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool endsValue(int c) { return c == endOfFile || isBlank(c) || c == ',' || c == '\r' || c == '\n'; }

// The number at the start of a value's text; 0 when it does not begin with one.
long double leadingNumber(std::string_view text) {
  std::size_t length = decimalNumberLength(text);
  if (length == 0) return 0;
  std::optional<double> value = decimalValue(text.substr(0, length));
  if (!value) platform::fail("Overflow");
  return *value;
}

}  // namespace

ValueReader::ValueReader(std::function<int()> next, std::function<int()> peek)
    : next_(std::move(next)), peek_(std::move(peek)) {}

// Blanks before a value are skipped; the value ends at a blank, a comma or a
// line end; blanks after it are skipped as well, and a comma or a line end
// following them is taken with the value. A lone LF ends a line like CR LF.
long double ValueReader::readNumber() {
  while (isBlank(peek_())) next_();
  if (peek_() == endOfFile) platform::fail("Input past end of file");
  std::string text;
  constexpr std::size_t longestKept = 400;  // longer texts are no number anyway
  while (!endsValue(peek_())) {
    int c = next_();
    if (text.size() < longestKept) text.push_back(static_cast<char>(c));
  }
  while (isBlank(peek_())) next_();
  int c = peek_();
  if (c == ',') {
    next_();
  } else if (c == '\r') {
    next_();
    if (peek_() == '\n') next_();
  } else if (c == '\n') {
    next_();
  }
  return leadingNumber(text);
}

double ValueReader::readReal() { return stored(readNumber()); }

std::int16_t ValueReader::readInt16() { return storedInt16(readNumber()); }

}  // namespace common
