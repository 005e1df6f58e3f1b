// Command-line analyses: the answers file of each data file, then the driver.
#include "tieval/control/file_analyses.h"

#include <exception>

#include "common/sibling_name.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/control/analysis_driver.h"

namespace tieval {

namespace {

// --answers=FILE, or NAME.answers.json beside a data file named when there is one.
std::optional<Answers> answersFor(const common::Options& options,
                                  const std::optional<std::string>& dataFile) {
  std::optional<std::string> name = options.answers;
  if (!name && dataFile && platform::fileExists(answersFileBeside(*dataFile))) {
    name = answersFileBeside(*dataFile);
  }
  if (!name) return std::nullopt;
  return platform::within(answersStage, [&] { return answersFromJson(platform::wholeFile(*name)); });
}

}  // namespace

AnalysisRequest requestFor(const common::Options& options, const std::optional<std::string>& dataFile) {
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
  std::string text = platform::wholeFile(common::siblingName(dataFile, ".rep"));
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    lines.push_back(text[at]);
  }
  return lines;
}

}  // namespace

int analyseFilesInDialogue(platform::Console& console, const common::Options& options) {
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      Workspace ws;
      if (!analysisDriver(ws, console, requestFor(options, file))) return 1;
    } catch (const platform::Failure& failure) {
      platform::showFailure(console, failure);
      status = 1;
    }
  }
  return status;
}

int analyseFilesInBatch(const common::Options& options, std::ostream& out, std::ostream& err) {
  int status = 0;
  bool reported = false;
  for (const std::string& file : options.files) {
    auto failed = [&](const platform::Failure& failure) {
      err << file << ": " << failure.message << (failure.where.empty() ? "" : " ") << failure.where << "\n";
      status = 1;
    };
    try {
      platform::MemoryConsole memory("", options.adapter);
      Workspace ws;
      const AnalysisRequest request = requestFor(options, file);
      if (!analysisDriver(ws, memory.console(), request)) {
        platform::within("in graphics mode probe",
                         [] { platform::fail("No suitable graphics adapter/driver installed."); });
      }
      // Several reports are told apart as head(1) does it.
      if (options.files.size() > 1) out << (reported ? "\n" : "") << "==> " << file << " <==\n";
      out << reportText(file);
      reported = true;
      out.flush();
    } catch (const platform::Failure& failure) {
      failed(failure);
    } catch (const platform::ModeUnavailable&) {
      // As runTieval says it: only the probe expects a missing mode.
      failed({"Illegal function call", ""});
    } catch (const std::exception& error) {
      failed(platform::internalError(error));
    }
  }
  return status;
}

}  // namespace tieval
