// entry's command line: what --import and its companions settle, and the
// lines refused with status 2 and their message.
#include "entry/entry_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/program_options.h"
#include "tests/parsed_options.h"

namespace entry {
namespace {

using Parsed = testing_support::Parsed<Options>;

// Runs the real entryOptions on a list of arguments and gathers the options, the exit status and
// both output texts in one Parsed. The tests then check accepted lines by the options they leave
// and refused ones by their exact error text. Tables hold the refused lines, and the description's
// fields are taken from the program's own list, so a new field is tested without a change here.
Parsed parse(std::vector<std::string_view> arguments) {
  return testing_support::parsedBy(entryOptions, arguments);
}

TEST(EntryOptions, Import) {
  // Every other part of this line is valid, so the refusal can only come from the end-point value.
  const Parsed p = parse({"--import", "t.csv", "--end-point=1,5", "OUT.DAT"});
  EXPECT_FALSE(p.options);  // a decimal comma is no number on the command line
  // Here --import has its value joined by '=', while the line above gives it as the next argument;
  // both forms are accepted.
  const Parsed q = parse({"--import=t.csv", "--kind=nd", "--end-point=12.5", "OUT.DAT"});
  ASSERT_TRUE(q.options);
  // An optional compared with a plain value is equal only when it is set, so these lines check
  // presence and value together.
  EXPECT_EQ("t.csv", q.options->importTable);
  EXPECT_EQ(common::TestKind::nonDestructive, q.options->kind);
  EXPECT_EQ(12.5, q.options->endPoint);
  EXPECT_EQ(std::vector<std::string>{"OUT.DAT"}, q.options->files);
  // An empty command line is valid: it starts the dialogue.
  const Parsed none = parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->importTable);
}

TEST(EntryOptions, BadLinesEndWithStatusTwo) {
  // The second line of each message, "Try 'entry --help'.", is not in the texts entry throws; the
  // shared command line code adds it. The row with "--end-point=" shows that an empty value
  // reaches endPointValue and is refused there.
  const struct {
    std::vector<std::string_view> arguments;
    const char* err;
  } cases[] = {
      {{"OUT.DAT"}, "entry: a file is named only with --import FILE.csv OUT.DAT\nTry 'entry --help'.\n"},
      {{"--end-point=5"}, "entry: --kind and --end-point go with --import\nTry 'entry --help'.\n"},
      {{"--kind=nd"}, "entry: --kind and --end-point go with --import\nTry 'entry --help'.\n"},
      {{"--import"}, "entry: --import needs a value\nTry 'entry --help'.\n"},
      {{"--import", "t.csv"},
       "entry: --import FILE.csv needs the one test data file to write: entry --import FILE.csv OUT.DAT\n"
       "Try 'entry --help'.\n"},
      {{"--import", "t.csv", "--end-point=", "O"},
       "entry: --end-point needs a number, not ''\nTry 'entry --help'.\n"},
      {{"--batch"}, "entry: unknown option '--batch'\nTry 'entry --help'.\n"},
      {{"--adapter=vga"}, "entry: unknown option '--adapter=vga'\nTry 'entry --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    testing_support::expectRefused(parse(c.arguments), c.err);
  }
}

TEST(EntryOptions, HelpAndVersionEndTheRunWithStatusZero) {
  // OUT.DAT alone would be refused, so this also shows that --help wins over the check of
  // combinations.
  const Parsed help = parse({"OUT.DAT", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(0, help.status);
  // Position 0 means that the output begins with the usage line.
  EXPECT_EQ(0u, help.out.find("Usage: entry\n"));
  const Parsed version = parse({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(common::versionText("entry"), version.out);
}

// Each field of the description has its option, named in the help with its
// label, and read into that field alone.
TEST(EntryOptions, EveryFieldOfTheDescriptionIsAnOptionOfImportNamedInTheHelp) {
  const Parsed help = parse({"--help"});
  for (const common::DescriptionField& f : common::descriptionFields()) {
    SCOPED_TRACE(f.option);
    const std::string option = std::string(f.option) + "=TEXT";
    // The blank after the option's text keeps the search from stopping at a longer option that
    // merely starts the same way.
    const std::size_t at = help.out.find("  " + option + " ");
    ASSERT_NE(std::string::npos, at);
    // Skips the two leading blanks and the option, then expects the first character that is not a
    // blank to begin the label. The width of the padding is left open, so moving the column does
    // not break the test.
    EXPECT_EQ(help.out.find(std::string(f.label) + "\n", at),
              help.out.find_first_not_of(' ', at + 2 + option.size()));
    // The value has a comma, blanks and a two-byte character, to show that it is neither split nor
    // altered.
    const std::string argument = std::string(f.option) + "=A. M\xc3\xbcller, 2";
    const Parsed p = parse({"--import", "t.csv", argument, "OUT.DAT"});
    ASSERT_TRUE(p.options);
    common::TestDescription expected;
    expected.*f.member = "A. M\xc3\xbcller, 2";
    // Comparing the whole descriptions as JSON also catches a value that lands in a wrong field or
    // in a second one.
    EXPECT_EQ(common::descriptionJson(expected), common::descriptionJson(p.options->description));
  }
}

TEST(EntryOptions, Describe) {
  const Parsed p = parse({"--describe", "OVEN.DAT"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ("OVEN.DAT", p.options->describe);
  EXPECT_FALSE(p.options->importTable);
  // The first three rows each add one thing to --describe: a second name, an import, a field. The
  // last two concern the fields without --describe: one without --import, one whose single byte
  // 0xe9 is Latin-1 and no complete UTF-8 sequence.
  const struct {
    std::vector<std::string_view> arguments;
    const char* err;
  } refused[] = {
      {{"--describe", "A.DAT", "B.DAT"}, "entry: --describe FILE goes alone\nTry 'entry --help'.\n"},
      {{"--describe=A.DAT", "--import", "t.csv", "A.DAT"},
       "entry: --describe FILE goes alone\nTry 'entry --help'.\n"},
      {{"--describe", "A.DAT", "--laboratory=L"}, "entry: --describe FILE goes alone\nTry 'entry --help'.\n"},
      {{"--laboratory=L"}, "entry: the description's fields go with --import\nTry 'entry --help'.\n"},
      {{"--import", "t.csv", "--notes=caf\xe9", "O.DAT"},
       "entry: --notes is not UTF-8 text\nTry 'entry --help'.\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.err);
    const Parsed r = parse(c.arguments);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(c.err, r.err);
  }
}

}  // namespace
}  // namespace entry
