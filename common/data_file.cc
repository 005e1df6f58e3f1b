// The value order of a test data file and its reading rules.
#include "common/data_file.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/arithmetic.h"
#include "common/number_syntax.h"
#include "platform/failure.h"

namespace common {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The characters that end a value, as a table: it is asked for every
// character of the file.
constexpr auto valueEnds = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : {' ', '\t', ',', '\r', '\n'}) ends[c] = true;
  return ends;
}();

bool endsValue(char c) { return valueEnds[static_cast<unsigned char>(c)]; }

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The number at the start of a value's text; 0 when it does not begin with
// one, nothing when it lies beyond a double.
std::optional<double> leadingNumber(std::string_view text) {
  std::size_t length = decimalNumberLength(text);
  if (length == 0) return 0.0;
  return decimalValue(text.substr(0, length));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Doubles are computed in double precision here (not in the wider registers
// of an x87), as the quotient below needs.
constexpr bool doubleArithmeticIsExact = FLT_EVAL_METHOD == 0;

// A number without an exponent, its digits at most 19, their value w at most
// 2^53 and at most 22 of them after the point, as nearly every value of a
// data file is: w and 10^d are doubles exactly, so w / 10^d, one division
// rounded to nearest, is the double nearest the number, the one
// std::from_chars gives ("17756.17" -> 1775617 / 10^2; "-0" -> -0.0). The
// end of its text, where std::from_chars would stop; nullptr for any other
// number, which std::from_chars then reads. The text is followed by a byte
// that is no digit, no point and no exponent mark before the reader's end.
inline const char* shortDecimal(const char* at, double& value) {
  const char* p = at;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t w = 0;  // the digits read as a whole number; wraps past 19 of them, which are refused
  const char* first = p;
  while (isDigit(*p)) w = w * 10 + static_cast<unsigned>(*p++ - '0');
  std::ptrdiff_t digits = p - first, after = 0;
  if (*p == '.') {
    const char* point = ++p;
    while (isDigit(*p)) w = w * 10 + static_cast<unsigned>(*p++ - '0');
    after = p - point;
    digits += after;
  }
  if (!doubleArithmeticIsExact || digits == 0 || digits > 19 || after > 22 || w > (std::uint64_t{1} << 53) ||
      *p == 'e' || *p == 'E') {
    return nullptr;
  }
  const double quotient = static_cast<double>(w) / exactPowersOfTen[after];
  value = negative ? -quotient : quotient;
  return p;
}

// The byte after those read into the buffer, looked at in place of a check
// of the end: no blank, no separator and no digit, so that every scan of a
// value stops at it.
constexpr char stopByte = '\0';

}  // namespace

ValueReader::ValueReader(ByteSource source, std::size_t bufferSize)
    : source_(std::move(source)),
      size_(std::max<std::size_t>(bufferSize, byteOrderMark.size())),
      buffer_(std::make_unique_for_overwrite<char[]>(size_ + 1)) {
  next_ = end_ = buffer_.get();
  *end_ = stopByte;
}

// Moves the bytes from `keep` on to the front of the buffer and reads more
// after them; false when nothing more came (the end of the file, or a full
// buffer).
bool ValueReader::refill(const char* keep) {
  if (ended_) return false;
  char* front = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - keep);
  const std::size_t shift = static_cast<std::size_t>(keep - front);
  if (kept == size_) return false;
  std::memmove(front, keep, kept);
  taken_ += shift;
  next_ -= shift;
  end_ = front + kept;
  const std::size_t got = source_(front + kept, size_ - kept);
  if (got == 0) ended_ = true;
  end_ += got;
  *end_ = stopByte;
  return got > 0;
}

// The buffer taken to its end: the next bytes of the file. The first bytes
// of the file lose their byte-order mark.
bool ValueReader::more() {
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
  // Most values are a plain number, which std::from_chars reads to the end
  // of the value; whatever it reads whole, decimalValue reads the same.
  // Texts such as "inf", "+1", "1D3" or "1e999", and numbers that reach the
  // end of the buffer, take the general way.
  const char* digits = start + (*start == '-' ? 1 : 0);
  if (digits < end_ && ((*digits >= '0' && *digits <= '9') || *digits == '.')) {
    double value = 0;
    auto [stop, error] = std::from_chars(start, end_, value);
    if (error == std::errc{} && stop < end_ && endsValue(*stop)) {
      next_ = stop;
      return value;
    }
  }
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
// Nearly every value is a plain number whose blanks and separator lie in the
// buffer (" 1234.5 \r\n"): plainNumber reads it in one pass over its bytes,
// which takes the same bytes and gives the same double as the general way
// after it; anything else (the file's first bytes, a buffer's end, "inf",
// "1e999") is left to the general way from the value's first blank. The stop
// byte after the buffer's bytes ends every scan here.
inline bool ValueReader::plainNumber(double& value) {
  const char* at = next_;
  while (isBlank(*at)) ++at;
  const char* stop = shortDecimal(at, value);  // nothing before the buffer's first bytes
  if (!stop) {
    const char* digits = at + (*at == '-' ? 1 : 0);
    if (!started_ || digits >= end_ || !(isDigit(*digits) || *digits == '.')) return false;
    auto [end, error] = std::from_chars(at, end_, value);
    if (error != std::errc{}) return false;
    stop = end;
  }
  const char* after = stop;
  while (isBlank(*after)) ++after;
  switch (*after) {
    case ',':
    case '\n':
      next_ = after + 1;
      return true;
    case '\r':
      if (after[1] == '\n') {
        next_ = after + 2;
        return true;
      }
      // A lone CR, unless its LF may lie beyond the buffer.
      if (after + 1 == end_) return false;
      next_ = after + 1;
      return true;
    default:
      // The next value after blanks (" 1 2"); text after the number itself
      // ("12abc") and the buffer's end are left to the general way.
      if (after == stop || after == end_) return false;
      next_ = after;
      return true;
  }
}

double ValueReader::readNumberGenerally() {
  skipBlanks();
  if (!available()) platform::fail("Input past end of file");
  std::optional<double> value = valueText();
  skipBlanks();
  takeSeparator();
  if (!value) platform::fail("Overflow");
  return *value;
}

// A plain number read in place is a finite double.
double ValueReader::readReal() {
  double value = 0;
  if (plainNumber(value)) return value;
  return stored(readNumberGenerally());
}

// A whole number in range, as nearly every count is, needs no rounding.
std::int16_t ValueReader::readInt16() {
  double value = 0;
  if (!plainNumber(value)) value = readNumberGenerally();
  if (value >= -32768 && value <= 32767) {
    const auto whole = static_cast<std::int16_t>(value);
    if (whole == value) return whole;
  }
  return storedInt16(value);
}

}  // namespace common
