// Arbitrary bytes as a test data file: the reading rules value by value, then
// both loaders on the same bytes. Refusing the file with a failure is fine;
// crashes, sanitizer reports, unbounded memory and silent failures are not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/data_file.h"
#include "fuzz/fuzz_support.h"
#include "tieval/input/test_data_loading.h"

namespace {

// Reads the bytes as values until the end, int16 and real by turns as the
// input's own bytes choose. Each value takes at least one byte, so the loop
// ends within size + 1 values.
void readAllValues(std::string_view bytes) {
  std::size_t at = 0;
  common::ValueReader reader(
      [&] { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : -1; },
      [&] { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1; });
  for (std::size_t values = 0; values <= bytes.size(); ++values) {
    const std::size_t before = at;
    try {
      if (bytes[values % bytes.size()] & 1) {
        reader.readInt16();
      } else {
        reader.readReal();
      }
    } catch (const platform::Failure& failure) {
      fuzzing::requireMessage(failure);
      if (failure.message == "Input past end of file") {
        fuzzing::require(at == bytes.size(), "end of file reported before the end");
        return;
      }
      // "Overflow" refuses one value; the reader has taken it and goes on.
    }
    fuzzing::require(at > before, "a value read without taking a byte");
  }
  fuzzing::require(false, "more values than bytes");
}

template <class Load>
void loadOnce(Load load) {
  tieval::Workspace ws;
  ws.dataFileName = "c:\\.\\fuzz.dat";
  try {
    load(ws);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) readAllValues(bytes);
  fuzzing::writeScratchFile("fuzz.dat", bytes);
  loadOnce(tieval::loadDestructiveData);
  loadOnce(tieval::loadNonDestructiveData);
  return 0;
}
