// Command-line analyses: the answers file of each data file, then the driver.
#include "tieval/control/file_analyses.h"

#include "common/program_runs.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/output/output_names.h"

namespace tieval {

namespace {

// --answers=FILE, or NAME.answers.json beside a data file named when there is
// one and --no-answers does not turn it off: its name and whether it was found.
void findAnswersFile(const Options& options, const std::optional<std::string>& dataFile,
                     AnalysisRequest& request) {
  request.answersFile = options.answers;
  if (!request.answersFile && options.besideAnswers && dataFile &&
      platform::fileExists(answersFileName(*dataFile))) {
    request.answersFile = answersFileName(*dataFile);
    request.answersFound = true;
  }
}

// The data file and what its analysis writes.
std::vector<common::RunFile> filesOfTheRun(const Options& options, const std::string& dataFile) {
  std::vector<common::RunFile> files{{dataFile, "the test data file", true}};
  for (const OutputFile& file : outputFiles()) {
    if (file.isExport() && !options.exports) continue;
    if (outputName(dataFile, file) == answersFileName(dataFile) && !options.saveAnswers) continue;
    files.push_back({outputName(dataFile, file), std::string(file.what)});
  }
  return files;
}

}  // namespace

common::RunFiles runFiles(const Options& options) {
  return [&options](const std::string& file) { return filesOfTheRun(options, file); };
}

AnalysisRequest requestFor(const Options& options, const std::optional<std::string>& dataFile) {
  AnalysisRequest request;
  request.dataFile = dataFile;
  request.kind = options.kind;
  findAnswersFile(options, dataFile, request);
  if (request.answersFile) {
    request.answers =
        platform::within(answersStage, [&] { return answersFromJson(platform::wholeFile(*request.answersFile)); });
  }
  request.f995 = options.f995;
  request.batch = options.batch;
  request.saveAnswers = options.saveAnswers;
  request.savedAnswersFile = options.savedAnswers;
  request.exports = options.exports;
  return request;
}

namespace {

// The report file as its lines, LF line ends.
std::string reportText(const std::string& dataFile) {
  std::string text = platform::wholeFile(reportFileName(dataFile));
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    lines.push_back(text[at]);
  }
  return lines;
}

// The analysis of `file` on a console of its own, which nothing reads.
std::string analysedInBatch(const Options& options, const std::string& file, std::ostream& err) {
  platform::MemoryConsole memory("", options.adapter);
  Workspace ws;
  AnalysisRequest request = requestFor(options, file);
  request.notice = [&err](const std::string& line) { err << line << "\n"; };
  if (!analysisDriver(ws, memory.console(), request)) {
    platform::within("in graphics mode probe",
                     [] { platform::fail("No suitable graphics adapter/driver installed."); });
  }
  return reportText(file);
}

}  // namespace

int analyseFilesInBatch(const Options& options, std::ostream& out, std::ostream& err) {
  return common::batchRuns(
      options.files, [&](const std::string& file) { return analysedInBatch(options, file, err); }, out, err,
      nullptr, runFiles(options));
}

}  // namespace tieval
