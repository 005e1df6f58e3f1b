// The command lines of tieval and entry: what each option settles, and the
// lines refused with status 2 and their message.
#include "common/program_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace common {
namespace {

// The status starts at -1, a value parseOptions does not assign (it sets 0 or 2), so an untouched
// status can be told from a reported one.
struct Parsed {
  std::optional<Options> options;
  int status = -1;
  std::string out, err;
};

// Runs parseOptions against string streams in place of the real output, with a one-line usage text
// that the help test can compare whole. The streams are copied to strings because they end with
// this call.
Parsed parse(ProgramKind program, std::vector<std::string_view> arguments) {
  Parsed p;
  std::ostringstream out, err;
  p.options = parseOptions({program == ProgramKind::tieval ? "tieval" : "entry", "usage\n", program},
                           arguments, out, err, p.status);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// Three lines that are accepted: a batch run, a dialogue with answer files, and no arguments at
// all.
TEST(ParseOptions, TievalBatchUse) {
  // "--" itself must not appear among the files, while "--odd.DAT" after it must, despite its
  // leading dashes.
  const Parsed p = parse(ProgramKind::tieval, {"--batch", "--kind=destructive", "--f995=exact",
                                               "--adapter=ega", "A.DAT", "--", "--odd.DAT"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->batch);
  EXPECT_EQ(TestKind::destructive, p.options->kind);
  EXPECT_EQ(F995Source::exact, p.options->f995);
  EXPECT_EQ(platform::Adapter::ega, p.options->adapter);
  EXPECT_EQ((std::vector<std::string>{"A.DAT", "--odd.DAT"}), p.options->files);

  // The "=FILE" form has to set both fields: the switch saveAnswers and the name in savedAnswers.
  const Parsed d = parse(ProgramKind::tieval, {"--save-answers=keep.json", "--answers=a.json", "X.DAT"});
  ASSERT_TRUE(d.options);
  EXPECT_TRUE(d.options->saveAnswers);
  EXPECT_EQ("keep.json", d.options->savedAnswers);
  EXPECT_EQ("a.json", d.options->answers);
  EXPECT_FALSE(d.options->batch);

  // An empty command line passes the combination check and leaves the defaults; kind stays unset
  // rather than becoming one of the two kinds.
  const Parsed none = parse(ProgramKind::tieval, {});
  ASSERT_TRUE(none.options);
  EXPECT_TRUE(none.options->files.empty());
  EXPECT_FALSE(none.options->kind);
  EXPECT_EQ(F995Source::table, none.options->f995);
}

TEST(ParseOptions, EntryImport) {
  // Here --import takes "t.csv" from the next argument, so the line is refused for its end point
  // and not for a missing table.
  const Parsed p = parse(ProgramKind::entry, {"--import", "t.csv", "--end-point=1,5", "OUT.DAT"});
  EXPECT_FALSE(p.options);  // a decimal comma is no number on the command line
  // The same option in its "=" form, with a decimal point in the end point; "OUT.DAT" is then the
  // only file left.
  const Parsed q = parse(ProgramKind::entry, {"--import=t.csv", "--kind=nd", "--end-point=12.5", "OUT.DAT"});
  ASSERT_TRUE(q.options);
  EXPECT_EQ("t.csv", q.options->importTable);
  EXPECT_EQ(TestKind::nonDestructive, q.options->kind);
  EXPECT_EQ(12.5, q.options->endPoint);
  EXPECT_EQ(std::vector<std::string>{"OUT.DAT"}, q.options->files);
}

// The rows cover both stages of refusal: "--kind=both" fails while the arguments are read,
// "--batch" without a file only in the check of combinations afterwards.
TEST(ParseOptions, BadLinesEndWithStatusTwo) {
  const struct {
    ProgramKind program;
    std::vector<std::string_view> arguments;
    // The whole of standard error, including the program name in front and the "Try" line. The
    // adapter row has no such line because that error switches the hint off.
    const char* err;
  } cases[] = {
      {ProgramKind::tieval, {"--batch"}, "tieval: --batch needs at least one test data file\nTry 'tieval --help'.\n"},
      {ProgramKind::tieval, {"--kind=both", "X"},
       "tieval: unknown kind 'both' (nd, non-destructive, destructive)\nTry 'tieval --help'.\n"},
      {ProgramKind::tieval, {"--f995=maybe", "X"},
       "tieval: unknown --f995 'maybe' (exact, or table to ask for it)\nTry 'tieval --help'.\n"},
      {ProgramKind::tieval, {"--answers=a.json", "X", "Y"},
       "tieval: --answers=FILE is for one test data file (NAME.answers.json beside each file is found "
       "by itself)\nTry 'tieval --help'.\n"},
      {ProgramKind::tieval, {"--batch", "--save-answers", "X"},
       "tieval: --save-answers saves the answers of a dialogue, not of --batch\nTry 'tieval --help'.\n"},
      {ProgramKind::tieval, {"--adapter=cga"},
       "tieval: unknown adapter 'cga' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)\n"},
      {ProgramKind::tieval, {"--import", "t.csv", "O"}, "tieval: unknown option '--import'\nTry 'tieval --help'.\n"},
      {ProgramKind::entry, {"OUT.DAT"},
       "entry: a file is named only with --import FILE.csv OUT.DAT\nTry 'entry --help'.\n"},
      {ProgramKind::entry, {"--end-point=5"}, "entry: --kind and --end-point go with --import\nTry 'entry --help'.\n"},
      {ProgramKind::entry, {"--import"}, "entry: --import needs a value\nTry 'entry --help'.\n"},
      {ProgramKind::entry, {"--import", "t.csv"},
       "entry: --import FILE.csv needs the one test data file to write: entry --import FILE.csv OUT.DAT\n"
       "Try 'entry --help'.\n"},
      {ProgramKind::entry, {"--import", "t.csv", "--end-point=", "O"},
       "entry: --end-point needs a number, not ''\nTry 'entry --help'.\n"},
      {ProgramKind::entry, {"--batch"}, "entry: unknown option '--batch'\nTry 'entry --help'.\n"},
  };
  for (const auto& c : cases) {
    // Names the row by its expected message when a check in it fails.
    SCOPED_TRACE(c.err);
    const Parsed p = parse(c.program, c.arguments);
    EXPECT_FALSE(p.options);
    EXPECT_EQ(2, p.status);
    // A refusal must leave standard output empty, since its message belongs on standard error.
    EXPECT_EQ("", p.out);
    EXPECT_EQ(c.err, p.err);
  }
}

TEST(ParseOptions, HelpAndVersionEndTheRunWithStatusZero) {
  for (ProgramKind program : {ProgramKind::tieval, ProgramKind::entry}) {
    // The file comes first on purpose. For entry, "X.DAT" without --import would be refused with
    // status 2 by the combination check, but --help returns before that check is reached.
    const Parsed help = parse(program, {"X.DAT", "--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(0, help.status);
    EXPECT_EQ("usage\n", help.out);
    const Parsed version = parse(program, {"--version"});
    EXPECT_EQ(0, version.status);
    // Built from the same TIE_VERSION that versionText uses, so a new version number needs no
    // change here. The remaining lines are spelled out and must be kept in step with versionText.
    EXPECT_EQ(std::string(program == ProgramKind::tieval ? "tieval " : "entry ") + TIE_VERSION +
                  "\nCopyright (C) 2026 the tieval authors\n"
                  "License MIT: <https://opensource.org/licenses/MIT>\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n",
              version.out);
  }
}

}  // namespace
}  // namespace common
