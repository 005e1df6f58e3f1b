// The answers files of a run against the one table of its outputs.
#include "tieval/control/answers_names.h"

#include <vector>

#include "common/sibling_name.h"
#include "platform/failure.h"
#include "platform/files/files.h"
#include "tieval/output/output_names.h"

namespace tieval {

namespace {

struct NamedFile {
  std::string name;
  std::string what;     // "the report"
  bool written = true;  // false: the run only reads it
};

// The data file, its backup and every output of the run but the answers file.
std::vector<NamedFile> filesOfTheRun(std::string_view dataFileName, bool exports) {
  std::vector<NamedFile> files{{std::string(dataFileName), "the test data file", false},
                               {common::siblingName(dataFileName, ".BAK"), "the test data file's backup", false}};
  const std::string answers = answersFileName(dataFileName);
  for (const OutputFile& file : outputFiles()) {
    if (file.isExport() && !exports) continue;
    const std::string name = outputName(dataFileName, file);
    if (name == answers) continue;
    files.push_back({name, std::string(file.what)});
  }
  return files;
}

}  // namespace

std::string answersFromLine(std::string_view answersFile) { return "Answers from " + std::string(answersFile); }

std::string answersSavedLine(std::string_view answersFile) {
  return "Answers saved to " + std::string(answersFile);
}

void refuseAnswersFileNamedAsOutput(std::string_view answersFile, std::string_view dataFileName, bool exports) {
  if (common::writtenOver(answersFile, dataFileName)) {
    platform::fail("Bad file name: the answers file is the test data file");
  }
  for (const NamedFile& file : filesOfTheRun(dataFileName, exports)) {
    if (file.written && common::writtenOver(file.name, answersFile)) {
      platform::fail("Bad file name: " + file.what + " would be written over the answers file");
    }
  }
}

std::string answersBackupName(std::string_view answersFile) { return common::siblingName(answersFile, ".BAK"); }

void refuseSavedAnswersTarget(std::string_view target, std::string_view dataFileName, bool exports) {
  const std::string backup = answersBackupName(target);
  const std::vector<NamedFile> files = filesOfTheRun(dataFileName, exports);
  for (const NamedFile& file : files) {
    if (common::writtenOver(target, file.name)) {
      platform::fail("Bad file name: the answers would be written over " + file.what);
    }
  }
  for (const NamedFile& file : files) {
    if (common::writtenOver(backup, file.name)) {
      platform::fail("Bad file name: the answers file's backup " + backup + " would be written over " +
                     file.what);
    }
  }
  // Opened and discarded at once: a target that cannot be written fails
  // here, as its writing would at the end, and nothing is left behind.
  platform::OutputFile probe(target, backup);
}

}  // namespace tieval
