// The test data file: the order of its values, walked alike by the writer
// (entry) and the readers (tieval), and the rules by which values are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace common {

// The two kinds of test. The file does not record which one it holds: the
// user says so to its writer and to its readers alike.
enum class TestKind { nonDestructive, destructive };

// Every kind of value a test data file holds.
enum class Field {
  temperatureCount,   // k (both kinds)
  maxPerTemperature,  // m (both kinds)
  specimenCapacity,   // cap (destructive)
  temperature,        // theta_i, degrees Celsius (both kinds)
  ageingTimeCount,     // t_i (destructive)
  ageingTime,          // time_ij, hours (destructive)
  specimensAged,      // n_ij (destructive)
  propertyValue,      // p_ijs (destructive)
  endPoint,           // the end-point property value (destructive)
  specimenCount,      // n_i (non-destructive)
  knownCount,         // r_i (non-destructive)
  knownTime,          // time_ij, hours (non-destructive)
};

// Where a value stands: temperature i, ageing or known time j, specimen s
// (each counted from 1; 0 where it does not apply).
struct Position {
  int i = 0, j = 0, s = 0;
};

// Supplies the values in file order: the writer asks the user for each, a
// reader takes it from the file.
class ValueSource {
 public:
  virtual ~ValueSource() = default;
  virtual std::int16_t count(Field field, Position at) = 0;
  virtual double real(Field field, Position at) = 0;
};

// Walks the values of a destructive file in order: k, m, cap; per temperature
// theta, t; per ageing time the time, n and the n property values; last the
// end point. Each loop runs to the count just supplied (none below 1).
// `Source` is a ValueSource, or a final class derived from one: the loaders'
// calls are then made directly, for every one of tens of thousands of values.
template <class Source>
void walkDestructiveData(Source& source) {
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

// k, m; per temperature theta, n, r and the r known times.
template <class Source>
void walkNonDestructiveData(Source& source) {
  int k = source.count(Field::temperatureCount, {});
  source.count(Field::maxPerTemperature, {});
  for (int i = 1; i <= k; ++i) {
    source.real(Field::temperature, {i});
    source.count(Field::specimenCount, {i});
    int r = source.count(Field::knownCount, {i});
    for (int j = 1; j <= r; ++j) source.real(Field::knownTime, {i, j});
  }
}

// Supplies the bytes of a file in pieces: fills `into` with up to `most`
// bytes and returns how many it gave, 0 at the end of the file.
using ByteSource = std::function<std::size_t(char* into, std::size_t most)>;

// The reading rules of a test data file. Values are read in place from a
// buffer of fixed size, so a value of any length takes the same memory: a
// value longer than the buffer is read as it streams past, keeping only the
// digits that can decide its double. A UTF-8 byte-order mark at the start of
// the file is skipped (some editors write one). The buffer is not cleared
// first: only the bytes read into it are ever looked at.
class ValueReader {
 public:
  explicit ValueReader(ByteSource source, std::size_t bufferSize = std::size_t{1} << 16);
  // A real value; "Input past end of file" when the file has ended, "Overflow"
  // when it lies beyond a double.
  double readReal();
  // A count, rounded to the nearest integer (halves to even); "Overflow"
  // outside -32768..32767.
  std::int16_t readInt16();
  // Bytes of the file taken so far.
  std::uint64_t taken() const { return taken_ + static_cast<std::uint64_t>(next_ - buffer_.get()); }

 private:
  bool plainNumber(double& value);
  double readNumberGenerally();
  std::optional<double> valueText();
  std::optional<double> longValueText(const char* start);
  void skipBlanks();
  void takeSeparator();
  // At least one byte to take; false at the end of the file.
  bool available() { return next_ < end_ || more(); }
  bool more();
  bool refill(const char* keep);

  ByteSource source_;
  std::size_t size_;                // bytes the buffer holds at most
  std::unique_ptr<char[]> buffer_;  // size_ bytes and the stop byte after those read
  const char* next_ = nullptr;      // the next byte not yet taken
  char* end_ = nullptr;             // the end of the bytes read into the buffer, where the stop byte is
  std::uint64_t taken_ = 0;     // bytes taken before the buffer's first
  bool ended_ = false;
  bool started_ = false;
};

}  // namespace common
