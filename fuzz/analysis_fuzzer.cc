// A whole scripted analysis: the input is a test data file, a NUL byte, then
// the answers and keys from the kind question on. The file-name dialogue is
// answered by the harness, so that the analysis reads and writes only in the
// scratch directory. The stream front end ends at the end of the script, so
// every run comes to an end: with the RTE data file or with a failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/control/run_tieval.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string_view file = bytes.substr(0, split);
  std::string_view answers =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
  // Every key of the result loop draws the graph and saves it as a picture, a
  // few milliseconds under the sanitizers; a script of a few thousand keys
  // would run past the time limit on honest work alone. A script of this
  // length still runs the longest dialogue a seed file needs many times over.
  constexpr std::size_t longestScript = 1024;
  answers = answers.substr(0, longestScript);

  fuzzing::writeScratchFile("fuzz.dat", file);
  platform::MemoryConsole memory("c\n\nfuzz.dat\n" + std::string(answers), platform::Adapter::vga);
  // As tieval's main runs it. A failure is shown in its form; an internal
  // error is a fault of the program, and so is a failure without a message.
  // The failure itself, not the transcript, says whether it was internal: a
  // typed answer may hold those words and is echoed.
  platform::Failure failure;
  tieval::runTieval(memory.console(), tieval::Options{}, &failure);
  fuzzing::require(failure.message.rfind("Internal error: ", 0) != 0, "no internal error");
  const std::string transcript = memory.transcript();
  const std::size_t form = transcript.rfind("\nHit any key to return to system");
  if (form != std::string::npos) {
    const std::size_t line = transcript.rfind('\n', form - 1) + 1;  // npos + 1 is 0
    const std::string_view shown = std::string_view(transcript).substr(line, form - line);
    fuzzing::require(!shown.empty() && shown.substr(0, 4) != " in ", "a failure with a message");
  }
  return 0;
}
