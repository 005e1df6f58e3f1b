// tieval's command line: what each option settles, the lines refused with
// status 2 and their message, and the outputs its help text and manual page
// name, which are every row of the outputs table.
#include "tieval/tieval_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/program_options.h"
#include "tests/parsed_options.h"
#include "tests/documented_files.h"
#include "tieval/output/output_names.h"

namespace tieval {
namespace {

using Parsed = testing_support::Parsed<Options>;

// Runs tievalOptions through the shared helper, so that a test reads the options, the exit status
// and both output texts from one value. The views in `arguments` point at string literals, which
// outlive the call.
Parsed parse(std::vector<std::string_view> arguments) {
  return testing_support::parsedBy(tievalOptions, arguments);
}

TEST(TievalOptions, BatchUse) {
  // The bare "--" ends the options: "--odd.DAT" after it counts as a file despite its dashes, and
  // "--" itself does not enter the list.
  const Parsed p = parse({"--batch", "--kind=destructive", "--f995=exact", "--adapter=ega", "A.DAT", "--",
                          "--odd.DAT"});
  // ASSERT rather than EXPECT, since the lines below dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->batch);
  EXPECT_EQ(common::TestKind::destructive, p.options->kind);
  EXPECT_EQ(F995Source::exact, p.options->f995);
  EXPECT_EQ(platform::Adapter::ega, p.options->adapter);
  EXPECT_EQ((std::vector<std::string>{"A.DAT", "--odd.DAT"}), p.options->files);
  EXPECT_TRUE(p.options->exports);

  // --save-answers=FILE settles two fields at once, the switch saveAnswers and the name
  // savedAnswers.
  const Parsed d = parse({"--save-answers=keep.json", "--answers=a.json", "--no-export", "X.DAT"});
  ASSERT_TRUE(d.options);
  EXPECT_TRUE(d.options->saveAnswers);
  EXPECT_EQ("keep.json", d.options->savedAnswers);
  EXPECT_EQ("a.json", d.options->answers);
  EXPECT_FALSE(d.options->batch);
  EXPECT_FALSE(d.options->exports);

  // Without =FILE the name stays unset, and two data files are accepted; with =FILE the same two
  // are refused, as the table of bad lines shows.
  const Parsed s = parse({"--save-answers", "--f995=table", "X.DAT", "Y.DAT"});
  ASSERT_TRUE(s.options);
  EXPECT_TRUE(s.options->saveAnswers);
  EXPECT_FALSE(s.options->savedAnswers);
  EXPECT_EQ(F995Source::table, s.options->f995);

  // An empty line is valid without --batch. `kind` then stays empty instead of taking a default,
  // so "not answered" remains distinct from either kind.
  const Parsed none = parse({});
  ASSERT_TRUE(none.options);
  EXPECT_TRUE(none.options->files.empty());
  EXPECT_FALSE(none.options->kind);
  EXPECT_EQ(F995Source::table, none.options->f995);
  EXPECT_EQ(platform::Adapter::vga, none.options->adapter);
}

TEST(TievalOptions, BadLinesEndWithStatusTwo) {
  const struct {
    std::vector<std::string_view> arguments;
    // The whole expected error text, final newline included; the unknown adapter's message is the
    // one without the "Try 'tieval --help'." line.
    const char* err;
  } cases[] = {
      {{"--batch"}, "tieval: --batch needs at least one test data file\nTry 'tieval --help'.\n"},
      {{"--kind=both", "X"}, "tieval: unknown kind 'both' (nd, non-destructive, destructive)\nTry 'tieval --help'.\n"},
      {{"--f995=maybe", "X"}, "tieval: unknown --f995 'maybe' (exact, or table to ask for it)\nTry 'tieval --help'.\n"},
      {{"--answers=a.json", "X", "Y"},
       "tieval: --answers=FILE is for one test data file (NAME.answers.json beside each file is found "
       "by itself)\nTry 'tieval --help'.\n"},
      {{"--save-answers=k.json", "X", "Y"},
       "tieval: --save-answers=FILE is for one test data file (--save-answers writes NAME.answers.json "
       "beside each)\nTry 'tieval --help'.\n"},
      {{"--batch", "--save-answers", "X"},
       "tieval: --save-answers saves the answers of a dialogue, not of --batch\nTry 'tieval --help'.\n"},
      {{"--adapter=cga"},
       "tieval: unknown adapter 'cga' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)\n"},
      {{"--no-answers", "--answers=a.json", "X"},
       "tieval: --answers=FILE and --no-answers contradict each other\nTry 'tieval --help'.\n"},
      {{"--import", "t.csv", "O"}, "tieval: unknown option '--import'\nTry 'tieval --help'.\n"},
      {{"--batch=1", "X"}, "tieval: unknown option '--batch=1'\nTry 'tieval --help'.\n"},
  };
  for (const auto& c : cases) {
    // All cases fail at the same source line, so the trace tells which one did.
    SCOPED_TRACE(c.err);
    testing_support::expectRefused(parse(c.arguments), c.err);
  }
}

TEST(TievalOptions, HelpAndVersionEndTheRunWithStatusZero) {
  const Parsed help = parse({"X.DAT", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("Usage: tieval [OPTIONS]"));
  // --batch alone is refused for want of a file, yet with --version the run ends with status 0:
  // the request for the version prevails over that check.
  const Parsed version = parse({"--batch", "--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(common::versionText("tieval"), version.out);
}

// A new row of the outputs table is a file the help text and the manual page
// must name, and a file they name that no row has is gone.
TEST(TievalOptions, HelpAndManualNameEveryOutput) {
  // A set, so that neither the order of the rows nor a suffix occurring twice affects the
  // comparison.
  std::set<std::string> outputs;
  for (const OutputFile& file : outputFiles()) outputs.insert(std::string(file.suffix));
  const std::string help = parse({"--help"}).out;
  std::set<std::string> inHelp = testing_support::namedSuffixes(
      testing_support::section(help, "Files, beside the test data file", "\n"));
  // erase returns the number removed, so this both proves that the help names .DAT and takes it
  // out before the sets are compared.
  EXPECT_EQ(1u, inHelp.erase(".DAT"));  // the data file itself
  EXPECT_EQ(outputs, inHelp);
  const std::string manual = testing_support::fileText(MANUAL);
  // Stops here on an empty text, which would otherwise show up as a puzzling difference between
  // the sets.
  ASSERT_NE("", manual);
  // Nothing is erased on this side: a .DAT among the suffixes found in the manual's section would
  // fail the comparison unless the table had such a row.
  EXPECT_EQ(outputs, testing_support::namedSuffixes(testing_support::section(manual, ".SH FILES", ".SH ")));
}

}  // namespace
}  // namespace tieval
