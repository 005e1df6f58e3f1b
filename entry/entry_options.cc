// entry's options, its help text and the combinations it refuses.
#include "entry/entry_options.h"

#include <algorithm>

#include "common/console_input.h"
#include "common/program_options.h"
#include "common/utf8_text.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace entry {

namespace {

using common::BadOption;
using common::OptionForm;

// Turns the arguments of entry into an Options value, or ends the run with the help, the version
// or a refusal. commandLine gives each option a handler that writes into one shared Options
// object, and common::readCommandLine works through that table. A value that is wrong in itself is
// refused by its handler with BadOption; rules between options are left to checkCombination,
// because options may come in any order. The description's fields are taken from
// common::descriptionFields() for both the parsing and the help, so the two list the same fields.
constexpr std::string_view usageHead =
    "Usage: entry\n"
    "       entry --import FILE.csv [--kind=nd|destructive] [--end-point=VALUE]\n"
    "             [--material-name=TEXT ...] OUT.DAT\n"
    "       entry --describe FILE\n"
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
    "With --describe, the program asks the fields of the test's description one by\n"
    "one and writes them to NAME.description.json beside the test data file FILE\n"
    "(NAME.DAT), where tieval and rte find it. Enter leaves a field empty. An\n"
    "existing description is offered for keeping: each prompt shows the value in\n"
    "brackets, Enter keeps it, a single - clears it, other text replaces it; the\n"
    "old file is kept as NAME.description.BAK. With --import, the same fields are\n"
    "options (below), and the description is written beside OUT.DAT when one is\n"
    "given; without them an existing description is left as it is.\n"
    "\n"
    "Options:\n"
    "  --import FILE.csv   write OUT.DAT from the table FILE.csv\n"
    "  --kind=KIND         nd (non-destructive) or destructive; by default the\n"
    "                      header tells (a property column: destructive)\n"
    "  --end-point=VALUE   the end-point property value of a destructive test\n"
    "  --describe FILE     ask the description of the test in FILE and write it\n"
    "  --help              show this help and exit\n"
    "  --version           show the program name and version and exit\n"
    "\n";

// Starts with an empty line because the generated field lines before it end directly after the
// last label.
constexpr std::string_view usageTail =
    "\n"
    "Files: the test data file named in the dialogue (or OUT.DAT), its old version\n"
    "NAME.BAK; the description NAME.description.json and its old version\n"
    "NAME.description.BAK. tieval writes its report, graph and RTE data file\n"
    "beside the test data file.\n"
    "\n"
    "Exit status: 0 after a complete run, 1 after a failure (the message is shown;\n"
    "with --import on standard error, as FILE: message),\n"
    "2 for a bad option, 130 after Ctrl-C in a terminal.\n"
    "\n"
    "See the manual page entry(1).\n";

// Needs no empty line in front: usageHead already ends with one.
constexpr std::string_view fieldsHead =
    "The test description's fields, with --import (UTF-8 text; an empty one is\n"
    "left out):\n";

// "  --material-name=TEXT        Material name".
std::string fieldOptionLines() {
  std::string lines(fieldsHead);
  for (const common::DescriptionField& f : common::descriptionFields()) {
    std::string line = "  " + std::string(f.option) + "=TEXT";
    // Pads with blanks so that the labels start at column 30, but leaves at least two blanks after
    // a long option. "  --material-name=TEXT" has 22 characters, so max(24, 30) = 30 adds eight
    // blanks. The template argument is needed because size() and 30 have different types.
    line.resize(std::max<std::size_t>(line.size() + 2, 30), ' ');
    lines += line + std::string(f.label) + "\n";
  }
  return lines;
}

// Settles which of three runs is meant: --describe alone, --import with its companions, or no
// options at all, which is the dialogue. The first rule broken gives the message, so the order of
// the tests decides what a line with several mistakes is told.
void checkCombination(const Options& options) {
  // Judged by the content and not by which options were typed: a field option with an empty text
  // leaves its field as empty as before.
  const bool described = !common::isEmpty(options.description);
  if (options.describe) {
    // The file to describe is the value of --describe itself, so anything in files is a second
    // name.
    if (options.importTable || !options.files.empty() || options.kind || options.endPoint || described) {
      throw BadOption{"--describe FILE goes alone"};
    }
    return;
  }
  // With no option and no file name, none of these tests applies and the dialogue may start.
  if (!options.importTable) {
    if (described) throw BadOption{"the description's fields go with --import"};
    if (!options.files.empty()) throw BadOption{"a file is named only with --import FILE.csv OUT.DAT"};
    if (options.kind || options.endPoint) throw BadOption{"--kind and --end-point go with --import"};
    return;
  }
  // Both no name and more than one are refused; later code may rely on exactly one entry in files
  // when importTable is set.
  if (options.files.size() != 1) throw BadOption{"--import FILE.csv needs the one test data file to write: entry --import FILE.csv OUT.DAT"};
}

// "12.5" -> 12.5; "", "1,5" -> refused: a decimal comma is no number here.
double endPointValue(const std::string& text) {
  common::Answer<double> value = common::parseRealAnswer(text);
  // The separate test for an empty text refuses "--end-point=" whatever the parser makes of it.
  // The message quotes the text as typed.
  if (!value.value || text.empty()) throw BadOption{"--end-point needs a number, not '" + platform::excerpt(text) + "'"};
  return *value.value;
}

// The option of one field of the description, into `o.description`.
common::Option fieldOption(const common::DescriptionField& f, Options& o) {
  // The handler runs later, while the command line is read, and holds references to both o and f.
  // Both must still exist then.
  return {f.option, OptionForm::joined, [&o, &f](const std::string& text) {
            // Unlike an answer in the dialogue, text that is not UTF-8 is refused here instead of
            // being taken as Latin-1.
            if (common::validUtf8(text) != text) {
              throw BadOption{std::string(f.option) + " is not UTF-8 text"};
            }
            o.description.*f.member = text;
          }};
}

// Builds the table only; o is filled when the handlers run. They all refer to o, so the returned
// object must not be used after o is gone.
common::CommandLine commandLine(Options& o) {
  std::vector<common::Option> options = {
      common::kindOption(o.kind),
      {"--import", OptionForm::joinedOrNext, [&o](const std::string& table) { o.importTable = platform::commandLinePath(table); }},
      {"--end-point", OptionForm::joined,
       [&o](const std::string& text) { o.endPoint = endPointValue(text); }},
      {"--describe", OptionForm::joinedOrNext, [&o](const std::string& file) { o.describe = platform::commandLinePath(file); }},
  };
  // The loop variable has to be a reference: fieldOption keeps a reference to it, and a copy would
  // be gone after each turn of the loop.
  for (const common::DescriptionField& f : common::descriptionFields()) {
    options.push_back(fieldOption(f, o));
  }
  // The last two entries deal with what the options leave: one collects each plain argument as a
  // file name, the other checks the combination.
  return {
      "entry",
      entryHelp(),
      std::move(options),
      [&o](std::string_view file) { o.files.push_back(platform::commandLinePath(file)); },
      [&o] { checkCombination(o); },
  };
}

}  // namespace

const std::string& entryHelp() {
  // Put together at the first call and kept until the program ends, so the returned reference
  // stays valid.
  static const std::string help =
      std::string(usageHead) + fieldOptionLines() + std::string(usageTail);
  return help;
}

std::optional<Options> entryOptions(const std::vector<std::string_view>& arguments,
                                    std::ostream& out, std::ostream& err, int& exitStatus) {
  Options options;
  // The handlers write into the local options object, which outlives the temporary command line.
  // On false the run is over and exitStatus holds its status, so the partly filled options are
  // dropped.
  if (!common::readCommandLine(commandLine(options), arguments, out, err, exitStatus)) return std::nullopt;
  return options;
}

}  // namespace entry
