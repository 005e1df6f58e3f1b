// entry: asks for the results of one ageing test and writes its test data file.
#include <iostream>

#include "common/program_options.h"
#include "entry/data_entry.h"

namespace {

constexpr std::string_view usage =
    "Usage: entry [--help] [--version]\n"
    "\n"
    "Asks for the results of one thermal ageing test, value by value, and writes\n"
    "them to a test data file (one number per line, CR LF line ends). Every value\n"
    "is in the file as soon as its answer is accepted; Ctrl-C leaves the program.\n"
    "\n"
    "The file is named by a drive letter, a directory and a file name, as on DOS:\n"
    "every drive letter stands for the directory the program was started in,\n"
    "backslashes separate directories, and a directory starting with / is an\n"
    "absolute path. Letter case need not match an existing name.\n"
    "\n"
    "When standard input is not a terminal, answers are read one per line and keys\n"
    "one per byte, and the screen's text is written to standard output.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after a complete run, 1 after a failure (the message is shown),\n"
    "2 for a bad option.\n";

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = common::parseOptions({"entry", usage, false}, arguments, std::cout, std::cerr, status);
  if (!options) return status;
  auto session = platform::openSession(options->adapter);
  platform::Console& console = session->console();
  try {
    platform::within("in data entry", [&] { entry::dataEntry(console); });
    return 0;
  } catch (const platform::Failure& failure) {
    platform::showFailure(console, failure);
    return 1;
  }
}
