// entry's options, its help text and the combinations it refuses.
#include "entry/entry_options.h"

#include "common/console_input.h"
#include "common/program_options.h"

namespace entry {

namespace {

using common::BadOption;
using common::OptionForm;

constexpr std::string_view usage =
    "Usage: entry\n"
    "       entry --import FILE.csv [--kind=nd|destructive] [--end-point=VALUE] OUT.DAT\n"
    "       entry --help | --version\n"
    "\n"
    "Asks for the results of one thermal ageing test, value by value, and writes\n"
    "them to a test data file for tieval (one number per line, CR LF line ends).\n"
    "Every value is on disk as soon as its answer is accepted.\n"
    "\n"
    "The program asks for the drive letter, the directory and the name of the file,\n"
    "and whether the test is destructive. On Linux every drive letter stands for\n"
    "the directory the program was started in; an empty directory answer is that\n"
    "directory, backslashes separate directories, and a directory starting with /\n"
    "is an absolute path. Letter case need not match an existing name. On Windows\n"
    "the answers are the path drive:\\directory\\name, the directory counted from\n"
    "the drive's root; an empty directory is the folder the program was started\n"
    "in. An existing file of that name is kept as NAME.BAK (replacing an older\n"
    "one).\n"
    "\n"
    "Ctrl-C leaves the program at once. When standard input or output is not a\n"
    "terminal, answers are read one per line and keys one per byte, and the\n"
    "screen's text is written to standard output.\n"
    "\n"
    "With --import, nothing is asked: the test data file OUT.DAT is written from a\n"
    "table as spreadsheets export it (CSV), one row per specimen under a header row:\n"
    "  temperature,hours           a non-destructive test; an empty hours cell is a\n"
    "                              specimen whose time to end point is not known\n"
    "  temperature,hours,property  a destructive test (hours: the ageing time)\n"
    "Temperatures and ageing times are taken in the order they first appear; the\n"
    "file is the one the dialogue writes for the same values typed in that order.\n"
    "The separator is ',' or ';' (then a decimal comma is read too); cells may be\n"
    "quoted; blank lines are skipped. A bad cell is named by its row and column and\n"
    "nothing is written. Example:\n"
    "  entry --import oven.csv OVEN.DAT && tieval --batch --kind=nd OVEN.DAT\n"
    "\n"
    "Options:\n"
    "  --import FILE.csv   write OUT.DAT from the table FILE.csv\n"
    "  --kind=KIND         nd (non-destructive) or destructive; by default the\n"
    "                      header tells (a property column: destructive)\n"
    "  --end-point=VALUE   the end-point property value of a destructive test\n"
    "  --help              show this help and exit\n"
    "  --version           show the program name and version and exit\n"
    "\n"
    "Files: only the test data file named in the dialogue (or OUT.DAT); tieval\n"
    "writes its report, graph and RTE data file beside it.\n"
    "\n"
    "Exit status: 0 after a complete run, 1 after a failure (the message is shown;\n"
    "with --import on standard error, as FILE: message),\n"
    "2 for a bad option, 130 after Ctrl-C in a terminal.\n"
    "\n"
    "See the manual page entry(1).\n";

void checkCombination(const Options& options) {
  if (!options.importTable) {
    if (!options.files.empty()) throw BadOption{"a file is named only with --import FILE.csv OUT.DAT"};
    if (options.kind || options.endPoint) throw BadOption{"--kind and --end-point go with --import"};
    return;
  }
  if (options.files.size() != 1) throw BadOption{"--import FILE.csv needs the one test data file to write: entry --import FILE.csv OUT.DAT"};
}

// "12.5" -> 12.5; "", "1,5" -> refused: a decimal comma is no number here.
double endPointValue(const std::string& text) {
  common::Answer<double> value = common::parseRealAnswer(text);
  if (!value.value || text.empty()) throw BadOption{"--end-point needs a number, not '" + text + "'"};
  return *value.value;
}

common::CommandLine commandLine(Options& o) {
  return {
      "entry",
      usage,
      {
          common::kindOption(o.kind),
          {"--import", OptionForm::joinedOrNext, [&o](const std::string& table) { o.importTable = table; }},
          {"--end-point", OptionForm::joined,
           [&o](const std::string& text) { o.endPoint = endPointValue(text); }},
      },
      [&o](std::string_view file) { o.files.emplace_back(file); },
      [&o] { checkCombination(o); },
  };
}

}  // namespace

std::optional<Options> entryOptions(const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus) {
  Options options;
  if (!common::readCommandLine(commandLine(options), arguments, out, err, exitStatus)) return std::nullopt;
  return options;
}

}  // namespace entry
