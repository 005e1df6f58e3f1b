// What keeping files safe costs: an output file replaced whole (written
// under a temporary name, renamed over the old one) beside the same file
// rewritten in place as before (truncated on open), and entry's record file
// forced to disk after each value. In a scratch directory of the working
// directory, so on the file system the programs are run on.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A report's worth of text: the largest report is about 30 lines.
const std::string reportText(1200, 'x');

struct Scratch {
  Scratch() : path(fs::current_path() / ("files_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
    setStartDirectory(path);
  }
  ~Scratch() { fs::remove_all(path); }
  fs::path path;
};

void BM_OutputFileReplaced(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    OutputFile file("c:\\.\\REPORT.rep");
    file.put(reportText);
    file.close();
  }
}
BENCHMARK(BM_OutputFileReplaced)->Unit(benchmark::kMicrosecond);

// The way output files were written before: the same name opened with
// O_TRUNC and written again.
void BM_OutputFileTruncatedInPlace(benchmark::State& state) {
  Scratch scratch;
  const std::string name = (scratch.path / "REPORT.rep").string();
  for (auto _ : state) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, reportText.data(), reportText.size()) < 0) state.SkipWithError("write");
    ::close(fd);
  }
}
BENCHMARK(BM_OutputFileTruncatedInPlace)->Unit(benchmark::kMicrosecond);

// One accepted value of entry: its line written and forced to disk.
void BM_RecordFileValue(benchmark::State& state) {
  Scratch scratch;
  RecordFile file("c:\\.\\ENTERED.DAT", "c:\\.\\ENTERED.BAK");
  for (auto _ : state) {
    file.put(" 1234.5 ");
    file.endLine();
    file.commit();
  }
  file.close();
}
BENCHMARK(BM_RecordFileValue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
