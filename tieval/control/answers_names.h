// Where the answers of an analysis come from and go to, said and checked
// against the run's outputs before anything is asked or computed.
#pragma once

#include <string>
#include <string_view>

namespace tieval {

// "Answers from OVEN1.answers.json", "Answers saved to OVEN1.answers.json".
std::string answersFromLine(std::string_view answersFile);
std::string answersSavedLine(std::string_view answersFile);

// Refuses an answers file that the run would write over before it could be
// read again: the data file, or an output of the run other than
// NAME.answers.json (with `exports`, the exports too): `--answers=OVEN1.json`
// with OVEN1.DAT fails with "Bad file name: the data export would be written
// over the answers file".
void refuseAnswersFileNamedAsOutput(std::string_view answersFile, std::string_view dataFileName, bool exports);

// The name an answers file replaced by --save-answers is kept under:
// "c:\.\OVEN1.answers.json" -> "c:\.\OVEN1.answers.BAK".
std::string answersBackupName(std::string_view answersFile);

// Refuses a --save-answers target that is the data file, its backup or an
// output of the run other than NAME.answers.json, or whose backup would be
// one of them ("Bad file name: the answers would be written over the test
// data file"), and one that cannot be written ("Path not found" for a
// directory that does not exist), before the dialogue asks anything.
void refuseSavedAnswersTarget(std::string_view target, std::string_view dataFileName, bool exports);

}  // namespace tieval
