// entry: asks for the results of one ageing test and writes its test data file.
#include <iostream>

#include "common/program_options.h"
#include "entry/data_entry.h"
#include "entry/table_import.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = common::parseOptions({"entry", usage, common::ProgramKind::entry}, arguments,
                                      std::cout, std::cerr, status);
  if (!options) return platform::checkedStandardOutput(status);
  if (options->importTable) {
    try {
      auto kept = entry::importTable({*options->importTable, options->kind, options->endPoint,
                                      options->files.front()});
      if (kept) std::cout << "The existing file has been kept as " << *kept << "\n";
      return platform::checkedStandardOutput(0);
    } catch (const platform::Failure& failure) {
      std::cerr << failure.message << (failure.where.empty() ? "" : " ") << failure.where << "\n";
      return 1;
    }
  }
  auto session = platform::openSession(options->adapter);
  platform::Console& console = session->console();
  try {
    platform::within("in data entry", [&] { entry::dataEntry(console); });
    return session->finish(0);
  } catch (const platform::Failure& failure) {
    platform::showFailure(console, failure);
    return session->finish(1, &failure);
  }
}
