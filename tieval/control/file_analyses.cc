// Command-line analyses: the answers file of each data file, then the driver.
#include "tieval/control/file_analyses.h"

#include "common/program_runs.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/output/output_names.h"

namespace tieval {

namespace {

// --answers=FILE, or NAME.answers.json beside a data file named when there is one.
std::optional<Answers> answersFor(const Options& options, const std::optional<std::string>& dataFile) {
  std::optional<std::string> name = options.answers;
  if (!name && dataFile && platform::fileExists(answersFileName(*dataFile))) {
    name = answersFileName(*dataFile);
  }
  if (!name) return std::nullopt;
  return platform::within(answersStage, [&] { return answersFromJson(platform::wholeFile(*name)); });
}

}  // namespace

AnalysisRequest requestFor(const Options& options, const std::optional<std::string>& dataFile) {
  AnalysisRequest request;
  request.dataFile = dataFile;
  request.kind = options.kind;
  request.answers = answersFor(options, dataFile);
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
std::string analysedInBatch(const Options& options, const std::string& file) {
  platform::MemoryConsole memory("", options.adapter);
  Workspace ws;
  if (!analysisDriver(ws, memory.console(), requestFor(options, file))) {
    platform::within("in graphics mode probe",
                     [] { platform::fail("No suitable graphics adapter/driver installed."); });
  }
  return reportText(file);
}

}  // namespace

int analyseFilesInBatch(const Options& options, std::ostream& out, std::ostream& err) {
  return common::batchRuns(
      options.files, [&](const std::string& file) { return analysedInBatch(options, file); }, out, err);
}

}  // namespace tieval
