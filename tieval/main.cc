// tieval: evaluates a thermal ageing test and derives its thermal endurance
// characteristics.
#include <iostream>

#include "common/program_options.h"
#include "tieval/control/analysis_driver.h"

namespace {

constexpr std::string_view usage =
    "Usage: tieval [--adapter=NAME] [--help] [--version]\n"
    "\n"
    "Reads a test data file written by entry, reduces destructive test data to times\n"
    "to end point, computes the temperature index TI, the halving interval HIC and the\n"
    "lower 95% confidence limit TC, shows the result report and the thermal endurance\n"
    "graph, and writes beside the data file:\n"
    "  NAME.rep  the result report\n"
    "  NAME.png  the thermal endurance graph, on every showing\n"
    "  NAME.int  the eight values a relative thermal endurance calculation needs\n"
    "\n"
    "The data file is named by a drive letter, a directory and a file name, as on DOS:\n"
    "every drive letter stands for the directory the program was started in,\n"
    "backslashes separate directories, and a directory starting with / is an absolute\n"
    "path. Letter case need not match an existing name.\n"
    "\n"
    "Keys: after the report Esc goes on to the RTE data file and any other key shows\n"
    "the graph; after the graph Esc finishes and any other key shows the report again.\n"
    "When standard input is not a terminal, answers are read one per line and keys one\n"
    "per byte, and the screen's text is written to standard output.\n"
    "\n"
    "Options:\n"
    "  --adapter=NAME  the graphics adapter to emulate: vga (the default), ega, ega64,\n"
    "                  ega200, hercules, hercules-nodriver or text\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 after a complete analysis, 1 after a failure (the message is\n"
    "shown) or when the adapter offers no graphics mode, 2 for a bad option.\n";

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = common::parseOptions({"tieval", usage, true}, arguments, std::cout, std::cerr, status);
  if (!options) return status;
  auto session = platform::openSession(options->adapter);
  platform::Console& console = session->console();
  try {
    tieval::Workspace ws;
    return tieval::analysisDriver(ws, console) ? 0 : 1;
  } catch (const platform::Failure& failure) {
    platform::showFailure(console, failure);
    return 1;
  } catch (const platform::ModeUnavailable&) {
    platform::showFailure(console, {"Illegal function call", ""});
    return 1;
  }
}
