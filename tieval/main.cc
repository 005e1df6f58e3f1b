// tieval: evaluates a thermal ageing test and derives its thermal endurance
// characteristics.
#include <iostream>

#include "common/program_options.h"
#include "tieval/control/analysis_driver.h"
#include "tieval/control/file_analyses.h"

namespace {

constexpr std::string_view usage =
    "Usage: tieval [--adapter=NAME]\n"
    "       tieval --help | --version\n"
    "\n"
    "Evaluates a thermal ageing test of an electrical insulating material from the\n"
    "test data file that entry writes: reduces destructive test data to times to\n"
    "end point, computes the temperature index TI, the halving interval HIC and the\n"
    "lower 95% confidence limit TC, shows the result report and the thermal\n"
    "endurance graph.\n"
    "\n"
    "The program asks for the drive letter, the directory and the name of the file,\n"
    "and whether it holds a destructive test. Every drive letter stands for the\n"
    "directory the program was started in; an empty directory answer is that\n"
    "directory, backslashes separate directories, and a directory starting with / is\n"
    "an absolute path. Letter case need not match an existing name.\n"
    "\n"
    "Keys: after the report Esc goes on to the RTE data file and any other key\n"
    "shows the graph; after the graph Esc finishes and any other key shows the\n"
    "report again. Ctrl-C leaves the program at once. When standard input or\n"
    "output is not a terminal, answers are read one per line and keys one per byte,\n"
    "and the screen's text is written to standard output.\n"
    "\n"
    "Options:\n"
    "  --adapter=NAME  the graphics adapter to emulate: vga (the default), ega,\n"
    "                  ega64, ega200, hercules, hercules-nodriver or text\n"
    "  --help          show this help and exit\n"
    "  --version       show the program name and version and exit\n"
    "\n"
    "Files, beside the test data file NAME.DAT:\n"
    "  NAME.rep  the result report, written on every showing\n"
    "  NAME.png  the thermal endurance graph, written on every showing\n"
    "  NAME.int  the eight values a relative thermal endurance calculation needs\n"
    "\n"
    "Environment: TIE_GRAPHICS=kitty, sixel, braille or none chooses how a terminal\n"
    "shows the graphs (by default the terminal is asked).\n"
    "\n"
    "Exit status: 0 after a complete analysis, 1 after a failure (the message is\n"
    "shown) or when the adapter offers no graphics mode, 2 for a bad option, 130\n"
    "after Ctrl-C in a terminal.\n"
    "\n"
    "See the manual page tieval(1).\n";

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = common::parseOptions({"tieval", usage, common::ProgramKind::tieval}, arguments, std::cout, std::cerr, status);
  if (!options) return status;
  if (options->batch) return tieval::analyseFilesInBatch(*options, std::cout, std::cerr);
  auto session = platform::openSession(options->adapter);
  platform::Console& console = session->console();
  try {
    if (!options->files.empty()) return tieval::analyseFilesInDialogue(console, *options);
    tieval::AnalysisRequest request;
    request.kind = options->kind;
    request.f995 = options->f995;
    request.saveAnswers = options->saveAnswers;
    request.savedAnswersFile = options->savedAnswers;
    tieval::Workspace ws;
    return tieval::analysisDriver(ws, console, request) ? 0 : 1;
  } catch (const platform::Failure& failure) {
    platform::showFailure(console, failure);
    return 1;
  } catch (const platform::ModeUnavailable&) {
    platform::showFailure(console, {"Illegal function call", ""});
    return 1;
  }
}
