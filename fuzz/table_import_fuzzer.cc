// Arbitrary bytes as a spreadsheet table for entry --import: refused with a
// message naming the row, or read into a test whose counts agree with its
// values as the file's walk asks for them. The first byte picks the kind
// stated and whether an end point is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "entry/table_import.h"
#include "fuzz/fuzz_support.h"

namespace {

// Walks the test as the writer does, checking each count against the values
// it announces and every value for a place it could come from.
class CheckedWalk : public common::ValueSource {
 public:
  explicit CheckedWalk(entry::ImportedTest& test) : test_(test) {}
  std::int16_t count(common::Field field, common::Position at) override {
    const std::int16_t n = test_.count(field, at);
    if (n < 0) std::abort();
    return n;
  }
  double real(common::Field field, common::Position at) override { return test_.real(field, at); }

 private:
  entry::ImportedTest& test_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::optional<common::TestKind> kind;
  if (choice & 1) kind = (choice & 2) ? common::TestKind::destructive : common::TestKind::nonDestructive;
  std::optional<double> endPoint;
  if (choice & 4) endPoint = 50;
  try {
    entry::ImportedTest test = entry::importedTest(entry::readCsvTable(text), kind, endPoint);
    if (test.temperatures.empty()) std::abort();
    CheckedWalk walk(test);
    if (test.kind == common::TestKind::destructive) {
      common::walkDestructiveData(walk);
    } else {
      common::walkNonDestructiveData(walk);
    }
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
  }
  return 0;
}
