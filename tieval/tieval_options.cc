// tieval's options, its help text and the combinations it refuses.
#include "tieval/tieval_options.h"

#include "common/program_options.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace tieval {

namespace {

using common::BadOption;
using common::OptionForm;

// Turns the argument list into one Options value, or into no value when the run should not go on.
// tievalOptions owns the Options, commandLine builds a table of handlers that write into it
// through a reference, and common::readCommandLine is given that table together with the
// arguments. The handlers judge at most their own value; conflicts between options are left to
// checkCombination, which therefore needs the options and files to be recorded before it runs.
// Refusals made here are thrown as BadOption with the text for the user.
constexpr std::string_view usage =
    "Usage: tieval [OPTIONS]                 the dialogue, the file's name asked for\n"
    "       tieval [OPTIONS] FILE...         the dialogue for each file named\n"
    "       tieval --batch [OPTIONS] FILE... no dialogue at all\n"
    "       tieval --help | --version\n"
    "\n"
    "Evaluates a thermal ageing test of an electrical insulating material from the\n"
    "test data file that entry writes: reduces destructive test data to times to\n"
    "end point, computes the temperature index TI, the halving interval HIC and the\n"
    "lower 95% confidence limit TC, shows the result report and the thermal\n"
    "endurance graph.\n"
    "\n"
    "Without FILE the program asks for the drive letter, the directory and the name\n"
    "of the file, and whether it holds a destructive test. On Linux every drive\n"
    "letter stands for the directory the program was started in; an empty\n"
    "directory answer is that directory, backslashes separate directories, and a\n"
    "directory starting with / is an absolute path. Letter case need not match an\n"
    "existing name. On Windows the answers are the path drive:\\directory\\name,\n"
    "the directory counted from the drive's root; an empty directory is the folder\n"
    "the program was started in.\n"
    "With FILE (a path of this computer) the name is not asked; several files are\n"
    "analysed one after the other.\n"
    "\n"
    "Keys: after the report Esc goes on to the RTE data file and any other key\n"
    "shows the graph; after the graph Esc finishes and any other key shows the\n"
    "report again. Ctrl-C leaves the program at once. When standard input or\n"
    "output is not a terminal, answers are read one per line and keys one per byte,\n"
    "and the screen's text is written to standard output.\n"
    "\n"
    "Answers files hold what the analysis asks beyond the data file, as JSON:\n"
    "  {\"kind\": \"non-destructive\", \"incomplete\": [{\"temperature\": 180,\n"
    "    \"alpha\": 0.1, \"beta\": 0.2, \"mu\": 0.9, \"epsilon\": 1.1}]}\n"
    "  {\"kind\": \"destructive\", \"selections\": [{\"temperature\": 180,\n"
    "    \"first\": 3, \"count\": 4, \"table_f995\": 7.51}, ...]}\n"
    "one entry per incomplete group or per temperature, in file order, each naming\n"
    "its temperature; \"table_f995\": \"exact\" takes the exact value. With FILE,\n"
    "NAME.answers.json beside the data file is used when there is one (unless\n"
    "--no-answers), and a line before the report (in --batch, on standard error)\n"
    "names the file the answers came from. Answers that are missing, surplus or\n"
    "do not fit fail before anything is computed, and so does an answers file that\n"
    "an output of the run would replace. Where an option and the answers disagree\n"
    "(--f995=exact and a table value), the option wins.\n"
    "\n"
    "Options:\n"
    "  --adapter=NAME       the graphics adapter to emulate: vga (the default), ega,\n"
    "                       ega64, ega200, hercules, hercules-nodriver or text\n"
    "  --kind=KIND          nd (non-destructive) or destructive: the answer to the\n"
    "                       kind question, which is then not asked\n"
    "  --answers=FILE       the answers file of the analysis (of one FILE at most)\n"
    "  --no-answers         do not read NAME.answers.json beside the data file:\n"
    "                       the dialogue asks again\n"
    "  --save-answers[=FILE]  after the analysis, write the answers given to FILE\n"
    "                       (by default NAME.answers.json beside the data file;\n"
    "                       an existing file is kept as .BAK) and say where\n"
    "  --f995=exact         fill in the exact 99.5% point of F wherever the\n"
    "                       selection dialogue asks for its table value\n"
    "  --batch              ask nothing and draw nothing: each report goes to\n"
    "                       standard output, the files are written as in a\n"
    "                       dialogue, each failure goes to standard error as\n"
    "                       FILE: message in stage\n"
    "  --no-export          write only the report, the picture and the RTE data\n"
    "                       file, not the exports NAME.json and the PDF and SVG\n"
    "                       files below\n"
    "  --help               show this help and exit\n"
    "  --version            show the program name and version and exit\n"
    "\n"
    "Files, beside the test data file NAME.DAT:\n"
    "  NAME.rep  the result report, written on every showing\n"
    "  NAME.png  the thermal endurance graph, written on every showing\n"
    "  NAME.int  the eight values a relative thermal endurance calculation needs\n"
    "  NAME.json every input and result of the analysis, written on every showing\n"
    "            of the report, with NAME-graph.svg and NAME-graph.pdf (the graph\n"
    "            for print), NAME-property.pdf (a destructive test's property\n"
    "            plots) and NAME.pdf (a one-page report)\n"
    "  NAME.answers.json  the answers of the analysis (read with FILE, written by\n"
    "            --save-answers)\n"
    "\n"
    "Examples:\n"
    "  tieval --batch --kind=nd REF.DAT OVEN1.DAT\n"
    "  entry --import oven.csv OVEN.DAT && tieval --batch --kind=nd OVEN.DAT\n"
    "  tieval --save-answers DESTRUCT.DAT && tieval --batch DESTRUCT.DAT\n"
    "\n"
    "Environment: TIE_GRAPHICS=kitty, sixel, braille or none chooses how a terminal\n"
    "shows the graphs (by default the terminal is asked).\n"
    "\n"
    "Exit status: 0 after a complete analysis (of every FILE), 1 after a failure\n"
    "(the message is shown) or when the adapter offers no graphics mode, 2 for a\n"
    "bad option, 130 after Ctrl-C in a terminal.\n"
    "\n"
    "See the manual page tieval(1).\n";

// Judges the recorded state, not the arguments, so the order in which options were typed makes no
// difference. The first conflict found throws, so a command line with several conflicts reports
// just the earliest in this sequence.
void checkCombination(const Options& options) {
  // Batch mode has no dialogue that could ask for a name, so an empty file list would leave it
  // nothing to analyse.
  if (options.batch && options.files.empty()) throw BadOption{"--batch needs at least one test data file"};
  // The limit is more than one file, so --answers=FILE with no file named passes: the dialogue can
  // still ask for the one name. The entries of an answers file follow the groups of a single test,
  // so it cannot serve two.
  if (options.answers && options.files.size() > 1) {
    throw BadOption{"--answers=FILE is for one test data file (NAME.answers.json beside each file is found by itself)"};
  }
  // Tests savedAnswers, the explicit path, and not the saveAnswers switch. With A.DAT and B.DAT, a
  // bare --save-answers passes because each file gets its own answers file, while
  // --save-answers=x.json is refused because both would be written to x.json.
  if (options.savedAnswers && options.files.size() > 1) {
    throw BadOption{"--save-answers=FILE is for one test data file (--save-answers writes NAME.answers.json beside each)"};
  }
  // Both forms of --save-answers set saveAnswers, so this single test also refuses
  // --save-answers=FILE in a batch.
  if (options.batch && options.saveAnswers) throw BadOption{"--save-answers saves the answers of a dialogue, not of --batch"};
  if (options.answers && !options.besideAnswers) {
    throw BadOption{"--answers=FILE and --no-answers contradict each other"};
  }
}

// The comparison is exact and case-sensitive: "exact" and "table" are accepted, while "Exact" or
// an empty value throws.
F995Source f995Named(const std::string& name) {
  if (name == "exact") return F995Source::exact;
  if (name == "table") return F995Source::table;
  throw BadOption{"unknown --f995 '" + platform::excerpt(name) + "' (exact, or table to ask for it)"};
}

// The lambdas capture the caller's Options by reference, so the returned CommandLine must not be
// used after that object is moved from or destroyed. Two entries share the name --save-answers and
// differ in their form: the flag handles the bare option, the joined one handles
// --save-answers=FILE.
common::CommandLine commandLine(Options& o) {
  // The values are matched to the members of CommandLine by position: program name, help text,
  // option table, handler for file arguments, then the check of combinations.
  return {
      "tieval",
      usage,
      {
          common::kindOption(o.kind),
          common::adapterOption(o.adapter),
          {"--answers", OptionForm::joined, [&o](const std::string& file) { o.answers = platform::commandLinePath(file); }},
          {"--no-answers", OptionForm::flag, [&o](const std::string&) { o.besideAnswers = false; }},
          {"--save-answers", OptionForm::flag, [&o](const std::string&) { o.saveAnswers = true; }},
          {"--save-answers", OptionForm::joined,
           [&o](const std::string& file) {
             // The joined form must raise the switch as well as store the path, because the batch
             // check looks at saveAnswers alone. So --save-answers=x.json leaves both set, whereas
             // the bare option leaves savedAnswers untouched.
             o.saveAnswers = true;
             o.savedAnswers = platform::commandLinePath(file);
           }},
          {"--batch", OptionForm::flag, [&o](const std::string&) { o.batch = true; }},
          {"--no-export", OptionForm::flag, [&o](const std::string&) { o.exports = false; }},
          {"--f995", OptionForm::joined, [&o](const std::string& name) { o.f995 = f995Named(name); }},
      },
      [&o](std::string_view file) { o.files.push_back(platform::commandLinePath(file)); },
      [&o] { checkCombination(o); },
  };
}

}  // namespace

// An empty result tells the caller to stop; exitStatus is not set here but handed on to
// readCommandLine. On success the options have been through the handlers above.
std::optional<Options> tievalOptions(const std::vector<std::string_view>& arguments,
                                     std::ostream& out, std::ostream& err, int& exitStatus) {
  // Must be declared before the table is built, since the handlers keep a reference to this very
  // object.
  Options options;
  // The CommandLine is a temporary that lasts until this condition has been evaluated, so its
  // references are gone before options is returned. Values recorded before a failed reading are
  // dropped with the local object.
  if (!common::readCommandLine(commandLine(options), arguments, out, err, exitStatus)) return std::nullopt;
  return options;
}

}  // namespace tieval
