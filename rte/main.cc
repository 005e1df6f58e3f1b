// rte: the relative thermal endurance of a candidate material against a
// reference material of known assessed thermal endurance.
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_syntax.h"
#include "common/program_options.h"
#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/memory_text.h"
#include "rte/rte_driver.h"

namespace {

constexpr std::string_view usage =
    "Usage: rte [--adapter=NAME] [--no-export] [--reference=FILE] [--ate=VALUE]\n"
    "           [CANDIDATE...]\n"
    "       rte --batch --reference=FILE --ate=VALUE CANDIDATE...\n"
    "       rte --help | --version\n"
    "\n"
    "Computes the relative thermal endurance (RTE) of a candidate material from\n"
    "the RTE data files that tieval writes (NAME.int) for the candidate and for a\n"
    "reference material, and the reference's assessed thermal endurance ATE in\n"
    "degrees Celsius: the correlation time at which the reference's line reaches\n"
    "its ATE, the temperature at which the candidate's line reaches that time (the\n"
    "RTE), its lower 95% confidence limit, both halving intervals at the\n"
    "correlation time and the extrapolation factors.\n"
    "\n"
    "Without arguments the program asks for the drive letter, the directory and\n"
    "the name of the reference's file, the same for the candidate's file (.int is\n"
    "added to a name without an extension), and the ATE. Files and the ATE given\n"
    "on the command line are not asked for; there FILE is a path of this computer.\n"
    "Several candidates are compared with the reference in turn.\n"
    "\n"
    "Keys: after the report Esc finishes and any other key shows the graph; after\n"
    "the graph Esc finishes and any other key shows the report again. Ctrl-C\n"
    "leaves the program at once. When standard input or output is not a terminal,\n"
    "answers are read one per line and keys one per byte, and the screen's text is\n"
    "written to standard output.\n"
    "\n"
    "Options:\n"
    "  --reference=FILE  the reference material's RTE data file\n"
    "  --ate=VALUE       the reference material's ATE, degrees Celsius\n"
    "  --batch           ask nothing, wait for no key, show nothing: the report\n"
    "                    goes to standard output, a failure to standard error as\n"
    "                    \"FILE: message in stage\"; needs the reference, the ATE\n"
    "                    and a candidate; several reports each follow a line\n"
    "                    \"==> CANDIDATE <==\"\n"
    "  --no-export       write only the report and the picture, not the exports\n"
    "                    NAME-rte.json, NAME-rte.svg and NAME-rte.pdf\n"
    "  --adapter=NAME    the graphics adapter to emulate: vga (the default), ega,\n"
    "                    ega64, ega200, hercules, hercules-nodriver or text\n"
    "  --help            show this help and exit\n"
    "  --version         show the program name and version and exit\n"
    "\n"
    "Files, beside the candidate's file NAME.int:\n"
    "  NAME.rte       the report, written on every showing\n"
    "  NAME-rte.json  every number of the calculation, written on every showing\n"
    "  NAME-rte.svg   the graph for print, black on white, with NAME.rte\n"
    "  NAME-rte.pdf   the same as a PDF page\n"
    "  NAME-rte.png   the graph as the screen shows it, on every showing of it\n"
    "\n"
    "Exit status: 0 after a complete calculation for every candidate, 1 after a\n"
    "failure (the message is shown), 2 for a bad option, 130 after Ctrl-C in a\n"
    "terminal.\n"
    "\n"
    "See the manual page rte(1).\n";

struct Arguments {
  rte::RteRequest request;               // the reference and the ATE
  std::vector<std::string> candidates;   // compared with the reference in turn
  std::vector<std::string_view> common;  // --help, --version, --adapter=, read as by the others
  bool batch = false;
};

int badUsage(const std::string& message) {
  std::cerr << "rte: " << message << "\nTry 'rte --help'.\n";
  return 2;
}

// "180", "1.8e2" -> 180; "", "18O" -> nothing.
std::optional<double> ateValue(std::string_view text) {
  if (text.empty() || common::decimalNumberLength(text) != text.size()) return std::nullopt;
  return common::decimalValue(text);
}

// The options of rte itself; the rest go on to the options of every program.
std::optional<int> readArguments(const std::vector<std::string_view>& arguments, Arguments& a) {
  constexpr std::string_view referenceOption = "--reference=", ateOption = "--ate=";
  for (std::string_view argument : arguments) {
    if (argument.starts_with(referenceOption)) {
      a.request.referenceName = platform::commandLinePath(argument.substr(referenceOption.size()));
      if (a.request.referenceName->empty()) return badUsage("--reference= needs a file name");
    } else if (argument.starts_with(ateOption)) {
      a.request.ate = ateValue(argument.substr(ateOption.size()));
      if (!a.request.ate) return badUsage("--ate= needs a number, not '" +
                                          platform::excerpt(argument.substr(ateOption.size())) + "'");
    } else if (argument == "--batch") {
      a.batch = true;
    } else if (argument == "--no-export") {
      a.request.exports = false;
    } else if (!argument.starts_with("-") || argument == "-") {
      a.candidates.push_back(platform::commandLinePath(argument));
    } else if (argument == "--help" || argument == "--version" || argument.starts_with("--adapter=")) {
      a.common.push_back(argument);
    } else {
      return badUsage("unknown option '" + platform::excerpt(argument) + "'");
    }
  }
  if (a.batch && !(a.request.referenceName && a.request.ate && !a.candidates.empty())) {
    return badUsage("--batch needs --reference=FILE, --ate=VALUE and a candidate's file");
  }
  return std::nullopt;
}

// Each candidate in turn; several reports are told apart as head(1) does it,
// as tieval's are.
int batchRun(const Arguments& a, platform::Adapter adapter) {
  int status = 0;
  bool reported = false;
  for (const std::string& candidate : a.candidates) {
    rte::RteRequest request = a.request;
    request.candidateName = candidate;
    auto failed = [&](const platform::Failure& failure) {
      const std::string& file = failure.where == rte::referenceLoading ? *request.referenceName : candidate;
      std::cerr << file << ": " << failure.message << (failure.where.empty() ? "" : " ")
                << failure.where << "\n";
      status = 1;
    };
    rte::RteRun run;
    platform::MemoryText report;  // for standard output, LF line ends
    try {
      rte::rteBatch(run, request, report, adapter);
    } catch (const platform::Failure& failure) {
      failed(failure);
      continue;
    } catch (const std::exception& error) {
      failed(platform::internalError(error));
      continue;
    }
    if (a.candidates.size() > 1) std::cout << (reported ? "\n" : "") << "==> " << candidate << " <==\n";
    std::cout << report.text();
    std::cout.flush();
    reported = true;
  }
  return status;
}

// The dialogue once, or once for each candidate named; the reference and the
// ATE given in the first are not asked for again. The last failure shown is
// kept in `shown` for the end of the session.
int dialogueRuns(Arguments& a, platform::Console& console, platform::Failure& shown) {
  int status = 0;
  const std::size_t runs = std::max<std::size_t>(1, a.candidates.size());
  for (std::size_t i = 0; i < runs; ++i) {
    if (i < a.candidates.size()) a.request.candidateName = a.candidates[i];
    auto failed = [&](const platform::Failure& failure) {
      platform::showFailure(console, failure);
      shown = failure;
      status = 1;
    };
    rte::RteRun run;
    try {
      rte::rteDialogue(run, a.request, console);
    } catch (const platform::Failure& failure) {
      failed(failure);
    } catch (const std::exception& error) {
      failed(platform::internalError(error));
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (std::optional<int> status = readArguments({argv + 1, argv + argc}, a)) return *status;
  int status = 0;
  auto options = common::parseOptions({"rte", usage, common::ProgramKind::tieval}, a.common,
                                      std::cout, std::cerr, status);
  if (!options) return platform::checkedStandardOutput(status);
  if (a.batch) return platform::checkedStandardOutput(batchRun(a, options->adapter));
  auto session = platform::openSession(options->adapter);
  platform::Failure shown;
  status = dialogueRuns(a, session->console(), shown);
  return session->finish(status, shown.message.empty() ? nullptr : &shown);
}
