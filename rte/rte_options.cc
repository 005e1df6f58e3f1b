// rte's options, its help text and the combinations it refuses.
#include "rte/rte_options.h"

#include "common/number_syntax.h"
#include "common/program_options.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace rte {

namespace {

using common::BadOption;
using common::OptionForm;

// Turns the words of the command line into an Options value, or ends the run with a message.
// rteOptions gives the shared reader a table of options whose handlers all write into one Options
// object, plus a handler for plain file words and a final check on combinations. A handler or the
// check refuses by throwing BadOption, whose text reaches the user after "rte: ". The help text
// here is tied to the outputs table: the tests compare the suffixes in its "Files" section with
// the rows of that table, so the two must change together.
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
    "                    NAME-rte.json, NAME-rte.svg, NAME-rte.pdf and NAME.pdf\n"
    "  --adapter=NAME    the graphics adapter to emulate: vga (the default), ega,\n"
    "                    ega64, ega200, hercules, hercules-nodriver or text\n"
    "  --help            show this help and exit\n"
    "  --version         show the program name and version and exit\n"
    "\n"
    "Files, beside the candidate's file NAME.int, each named after both materials,\n"
    "the reference's name after -vs- (OVEN1-vs-REF.rte for OVEN1.int against\n"
    "REF.int), so that one candidate compared with two references keeps both:\n"
    "  NAME.rte       the report, written on every showing\n"
    "  NAME.pdf       the report for print, one page to sign, with NAME.rte\n"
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

// "180", "1.8e2" -> 180; "", "18O" -> refused.
double ateValue(const std::string& text) {
  // Stays unset unless the whole text is a number, so that one test below covers each way of
  // failing.
  std::optional<double> value;
  // The number must fill the text to its end: in "18O" it stops after 2 of 3 characters, so
  // nothing is converted. Without the length comparison the leading 18 would pass for the ATE.
  if (!text.empty() && common::decimalNumberLength(text) == text.size()) value = common::decimalValue(text);
  if (!value) throw BadOption{"--ate= needs a number, not '" + platform::excerpt(text) + "'"};
  return *value;
}

// Batch mode asks no questions, so whatever it needs must already be on the command line. Without
// --batch a gap is no error, because the program asks for what is missing. This has to run after
// the last word is read, since --batch may stand before the options it depends on.
void checkCombination(const Options& options) {
  const RteRequest& request = options.request;
  // The reference counts as given once it is set; its text is not looked at here, because the
  // --reference handler has already turned away an empty name.
  if (options.batch && !(request.referenceName && request.ate && !options.candidates.empty())) {
    throw BadOption{"--batch needs --reference=FILE, --ate=VALUE and a candidate's file"};
  }
}

// The handlers capture `o` by reference, so the Options object must outlive the returned table.
// The handlers for --reference and --ate assign, so a later call replaces the earlier value, while
// file words are appended and keep their order. The request stores the exports as wanted or not,
// so --no-export sets false where --batch sets true.
common::CommandLine commandLine(Options& o) {
  return {
      "rte",
      usage,
      {
          {"--reference", OptionForm::joined,
           [&o](const std::string& file) {
             // "--reference=" arrives as an empty string. Stored, it would count as a given
             // reference and satisfy the check for --batch.
             if (file.empty()) throw BadOption{"--reference= needs a file name"};
             // Goes through the same path conversion as the candidates, so both kinds of file
             // follow one rule.
             o.request.referenceName = platform::commandLinePath(file);
           }},
          {"--ate", OptionForm::joined, [&o](const std::string& text) { o.request.ate = ateValue(text); }},
          {"--batch", OptionForm::flag, [&o](const std::string&) { o.batch = true; }},
          {"--no-export", OptionForm::flag, [&o](const std::string&) { o.request.exports = false; }},
          common::adapterOption(o.adapter),
      },
      [&o](std::string_view file) { o.candidates.push_back(platform::commandLinePath(file)); },
      [&o] { checkCombination(o); },
  };
}

}  // namespace

// The options are built up locally and handed out only after the whole line has been accepted, so
// a caller never sees a half-filled set.
std::optional<Options> rteOptions(const std::vector<std::string_view>& arguments,
                                  std::ostream& out, std::ostream& err, int& exitStatus) {
  // Declared before the table that refers to it. Whatever the line leaves out keeps its default
  // from the struct: no batch mode, the vga adapter, no candidates.
  Options options;
  // The table is a temporary that lasts until this statement ends, so its references to `options`
  // cannot dangle. On false, anything collected so far is dropped, as with a candidate followed by
  // --help.
  if (!common::readCommandLine(commandLine(options), arguments, out, err, exitStatus)) return std::nullopt;
  return options;
}

}  // namespace rte
