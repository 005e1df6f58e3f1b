// The value order of a test data file and its reading rules.
#include "common/data_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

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

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '\r' || c == '\n'; }

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The number at the start of a value's text; 0 when it does not begin with
// one, nothing when it lies beyond a double.
std::optional<double> leadingNumber(std::string_view text) {
  std::size_t length = decimalNumberLength(text);
  if (length == 0) return 0.0;
  return decimalValue(text.substr(0, length));
}

}  // namespace

ValueReader::ValueReader(ByteSource source, std::size_t bufferSize)
    : source_(std::move(source)), buffer_(std::max<std::size_t>(bufferSize, byteOrderMark.size()), '\0') {
  next_ = end_ = buffer_.data();
}

// Moves the bytes from `keep` on to the front of the buffer and reads more
// after them; false when nothing more came (the end of the file, or a full
// buffer).
bool ValueReader::refill(const char* keep) {
  if (ended_) return false;
  char* front = buffer_.data();
  const std::size_t kept = static_cast<std::size_t>(end_ - keep);
  const std::size_t shift = static_cast<std::size_t>(keep - front);
  if (kept == buffer_.size()) return false;
  std::memmove(front, keep, kept);
  taken_ += shift;
  next_ -= shift;
  end_ = front + kept;
  const std::size_t got = source_(front + kept, buffer_.size() - kept);
  if (got == 0) ended_ = true;
  end_ += got;
  return got > 0;
}

// At least one byte to take; false at the end of the file. The first bytes
// of the file lose their byte-order mark.
bool ValueReader::available() {
  if (next_ < end_) return true;
  if (!started_) {
    started_ = true;
    while (end_ - next_ < static_cast<std::ptrdiff_t>(byteOrderMark.size()) && refill(next_)) {
    }
    if (std::string_view(next_, static_cast<std::size_t>(end_ - next_)).starts_with(byteOrderMark)) {
      next_ += byteOrderMark.size();
    }
    return next_ < end_ || refill(next_);
  }
  return refill(next_);
}

void ValueReader::skipBlanks() {
  while (available() && isBlank(*next_)) ++next_;
}

// A comma or a line end (CR, with the LF after it; or a lone LF) after the
// value's trailing blanks goes with it.
void ValueReader::takeSeparator() {
  if (!available()) return;
  const char c = *next_;
  if (c == ',' || c == '\n') {
    ++next_;
  } else if (c == '\r') {
    ++next_;
    if (available() && *next_ == '\n') ++next_;
  }
}

// The text of one value, read in place where it lies in the buffer; one that
// reaches past the end of the buffer is moved to its front and the rest read
// after it, and one longer than the whole buffer is streamed.
std::optional<double> ValueReader::valueText() {
  const char* start = next_;
  const char* at = next_;
  for (;;) {
    while (at < end_ && !endsValue(*at)) ++at;
    if (at < end_ || ended_) break;
    const std::ptrdiff_t scanned = at - start;
    if (!refill(start)) {
      if (ended_) {
        start = next_;
        at = end_;
        break;
      }
      next_ = end_;
      return longValueText(start);
    }
    start = next_;
    at = start + scanned;
  }
  next_ = at;
  return leadingNumber(std::string_view(start, static_cast<std::size_t>(at - start)));
}

// A value that fills the buffer: its characters so far, then the rest of it
// as it streams past.
std::optional<double> ValueReader::longValueText(const char* start) {
  StreamedNumber number;
  for (const char* c = start; c < end_; ++c) number.add(*c);
  while (available() && !endsValue(*next_)) number.add(*next_++);
  if (number.empty()) return 0.0;
  return number.value();
}

// Blanks before a value are skipped; the value ends at a blank, a comma or a
// line end; blanks after it are skipped as well, and a comma or a line end
// following them is taken with the value. A lone LF ends a line like CR LF.
// A value beyond a double is taken with its separator before it fails.
double ValueReader::readNumber() {
  skipBlanks();
  if (!available()) platform::fail("Input past end of file");
  std::optional<double> value = valueText();
  skipBlanks();
  takeSeparator();
  if (!value) platform::fail("Overflow");
  return *value;
}

double ValueReader::readReal() { return stored(readNumber()); }

std::int16_t ValueReader::readInt16() { return storedInt16(readNumber()); }

}  // namespace common
