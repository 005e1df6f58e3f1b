// Arbitrary bytes as a test data file: the reading rules value by value, then
// both loaders on the same bytes. Refusing the file with a failure is fine;
// crashes, sanitizer reports, unbounded memory and silent failures are not.
// A file that loads is written back the way entry writes, value by value in
// the plain form, and loaded again: the second load holds the same counts and
// every real kept to the 15 digits of the plain form, and writing it gives the
// very same text, so writer and reader agree on every value.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "common/number_text.h"
#include "fuzz/fuzz_support.h"
#include "tieval/input/data_loading.h"

namespace {

// A reader of the bytes through a buffer of `bufferSize`.
common::ValueReader readerOf(std::string_view bytes, std::size_t& given, std::size_t bufferSize) {
  return common::ValueReader(
      [bytes, &given](char* into, std::size_t most) {
        std::size_t n = std::min(most, bytes.size() - given);
        bytes.copy(into, n, given);
        given += n;
        return n;
      },
      bufferSize);
}

// One value read as an int16 or a real: its bits, or the failure's message.
std::string valueRead(common::ValueReader& reader, bool asInt16) {
  try {
    const double value = asInt16 ? reader.readInt16() : reader.readReal();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    return failure.message;
  }
}

// Reads the bytes as values until the end, int16 and real by turns as the
// input's own bytes choose. Each value takes at least one byte, so the loop
// ends within size + 1 values. A reader with a small buffer (values straddle
// it, long ones stream past) and one whose buffer holds the whole file read
// each value alike, or fail alike, and take the same bytes with it.
void readAllValues(std::string_view bytes) {
  std::size_t given = 0, givenWhole = 0;
  common::ValueReader reader = readerOf(bytes, given, 64);
  common::ValueReader whole = readerOf(bytes, givenWhole, bytes.size() + 1);
  for (std::size_t values = 0; values <= bytes.size(); ++values) {
    const std::uint64_t before = reader.taken();
    const bool asInt16 = bytes[values % bytes.size()] & 1;
    const std::string read = valueRead(reader, asInt16);
    fuzzing::require(valueRead(whole, asInt16) == read, "a value reads alike through every buffer");
    fuzzing::require(whole.taken() == reader.taken(), "a value takes the same bytes through every buffer");
    if (read == "Input past end of file") {
      fuzzing::require(reader.taken() == bytes.size(), "end of file reported before the end");
      return;
    }
    // "Overflow" refuses one value; the reader has taken it and goes on.
    fuzzing::require(reader.taken() > before, "a value read without taking a byte");
  }
  fuzzing::require(false, "more values than bytes");
}

// The values of a loaded workspace in file order, as the text entry would
// have written for them.
class WrittenValues : public common::ValueSource {
 public:
  explicit WrittenValues(const tieval::Workspace& ws) : ws_(ws) {}

  std::int16_t count(common::Field field, common::Position at) override {
    using common::Field;
    long value = 0;
    switch (field) {
      case Field::temperatureCount: value = ws_.groupCount; break;
      case Field::maxPerTemperature: value = ws_.maxPerTemperature; break;
      case Field::specimenCapacity: value = ws_.propertyValue.upper3(); break;
      case Field::ageingTimeCount: value = ws_.ageingTimeCount(at.i); break;
      case Field::specimensAged: value = ws_.specimensAged.get(at.i, at.j); break;
      case Field::specimenCount: value = ws_.specimenCount(at.i); break;
      case Field::knownCount: value = ws_.knownCount(at.i); break;
      default: fuzzing::require(false, "a count field");
    }
    const auto count = static_cast<std::int16_t>(value);
    write(common::int16Number(count));
    values_.push_back(count);
    return count;
  }

  double real(common::Field field, common::Position at) override {
    using common::Field;
    double value = 0;
    switch (field) {
      case Field::temperature: value = ws_.temperatureC(at.i); break;
      case Field::ageingTime:
      case Field::knownTime: value = ws_.ageTime.get(at.i, at.j); break;
      case Field::propertyValue: value = ws_.propertyValue.get(at.i, at.j, at.s); break;
      case Field::endPoint: value = ws_.endPointValue; break;
      default: fuzzing::require(false, "a real field");
    }
    // Below the normal doubles fewer than 15 digits are exact, and the
    // largest doubles round up past the range: such values cannot come
    // back as the same text, whoever writes them.
    if (value != 0 && !(std::fabs(value) >= DBL_MIN && std::fabs(value) < 1e308)) exact_ = false;
    write(common::realNumber(value));
    values_.push_back(value);
    return value;
  }

  const std::string& text() const { return text_; }
  // Every value in file order, counts included.
  const std::vector<double>& values() const { return values_; }
  bool exact() const { return exact_; }

 private:
  void write(common::Number number) { text_ += common::plainForm(number) + "\r\n"; }

  const tieval::Workspace& ws_;
  std::string text_;
  std::vector<double> values_;
  bool exact_ = true;
};

using Loader = void (*)(tieval::Workspace&);
using Walk = void (*)(common::ValueSource&);

// The workspace that `load` makes of `content`, or nothing when it refuses
// it; `refusal` receives the message.
std::optional<tieval::Workspace> loaded(Loader load, std::string_view content,
                                        std::string* refusal = nullptr) {
  fuzzing::writeScratchFile("fuzz.dat", content);
  tieval::Workspace ws;
  ws.dataFileName = "c:\\.\\fuzz.dat";
  try {
    load(ws);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    if (refusal) *refusal = failure.message;
    return std::nullopt;
  }
  return ws;
}

void loadAndWriteBack(Loader load, Walk walk, std::string_view bytes) {
  const auto first = loaded(load, bytes);
  if (!first) return;
  WrittenValues firstValues(*first);
  walk(firstValues);
  if (!firstValues.exact()) return;
  std::string refusal;
  const auto second = loaded(load, firstValues.text(), &refusal);
  if (!second) {
    // A temperature next to -273.15 may be written as -273.15 itself, which
    // makes the divisor of invTemp zero; nothing else may refuse the file.
    fuzzing::require(refusal == "Division by zero", "a file written from a loaded one loads");
    return;
  }
  WrittenValues secondValues(*second);
  walk(secondValues);
  fuzzing::require(secondValues.text() == firstValues.text(),
                   "a file written from a loaded one is written again as the same text");
  const std::vector<double>& before = firstValues.values();
  const std::vector<double>& after = secondValues.values();
  fuzzing::require(before.size() == after.size(), "the same number of values");
  for (std::size_t v = 0; v < before.size(); ++v) {
    // Counts are whole numbers and come back exactly, as 15 digits hold them.
    fuzzing::require(after[v] == fuzzing::keptTo(before[v], 15),
                     "a value comes back kept to 15 significant digits");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) readAllValues(bytes);
  loadAndWriteBack(tieval::loadDestructiveData, common::walkDestructiveData, bytes);
  loadAndWriteBack(tieval::loadNonDestructiveData, common::walkNonDestructiveData, bytes);
  return 0;
}
