// rte's command line: what each option settles, the lines refused with
// status 2 and their message, and the outputs its help text and manual page
// name, which are every row of the outputs table.
#include "rte/rte_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/program_options.h"
#include "tests/parsed_options.h"
#include "rte/rte_outputs.h"
#include "tests/documented_files.h"

namespace rte {
namespace {

using Parsed = testing_support::Parsed<Options>;

// Runs rteOptions on made-up command lines and looks at the options, the exit status and the text
// written to either stream. Nothing is calculated, and the material files named in the lines are
// not opened. An accepted line is compared field by field, a refused one by its exact message. The
// last test takes the outputs table as the reference and holds both the help text and the manual
// page to it.
Parsed parse(std::vector<std::string_view> arguments) {
  return testing_support::parsedBy(rteOptions, arguments);
}

TEST(RteOptions, WhatEachOptionSettles) {
  // --batch comes first on purpose: the line passes only if the combination check waits for the
  // words after it. A lone "-" is a file name, and "--" ends the options, so that "--odd.int" is
  // taken as a file while "--" itself is not kept.
  const Parsed p = parse({"--batch", "--reference=REF.int", "--ate=1.8e2", "--no-export", "--adapter=ega",
                          "OVEN1.int", "-", "--", "--odd.int"});
  // Stops the test here on a refusal, since the lines below dereference the optional.
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->batch);
  EXPECT_EQ("REF.int", p.options->request.referenceName);
  EXPECT_EQ(180, p.options->request.ate);
  EXPECT_FALSE(p.options->request.exports);
  // Files from the command line go to the list of candidates; the request's own candidate name
  // stays unset.
  EXPECT_FALSE(p.options->request.candidateName);
  EXPECT_EQ(platform::Adapter::ega, p.options->adapter);
  EXPECT_EQ((std::vector<std::string>{"OVEN1.int", "-", "--odd.int"}), p.options->candidates);

  // An empty line is valid: the reference and the ATE stay unset, which leaves them to be asked
  // for.
  const Parsed none = parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->batch);
  EXPECT_FALSE(none.options->request.referenceName);
  EXPECT_FALSE(none.options->request.ate);
  EXPECT_TRUE(none.options->request.exports);
  EXPECT_EQ(platform::Adapter::vga, none.options->adapter);
}

TEST(RteOptions, BadLinesEndWithStatusTwo) {
  // Each row pairs a line with its whole error text. "--reference" without "=" is unknown because
  // the option takes only the joined form, and 1e999 is refused because it lies beyond the largest
  // double, about 1.8e308. The two batch rows lack different things: the first the reference and
  // the ATE, the second the candidate.
  const struct {
    std::vector<std::string_view> arguments;
    const char* err;
  } cases[] = {
      {{"--reference="}, "rte: --reference= needs a file name\nTry 'rte --help'.\n"},
      {{"--reference", "REF.int"}, "rte: unknown option '--reference'\nTry 'rte --help'.\n"},
      {{"--ate="}, "rte: --ate= needs a number, not ''\nTry 'rte --help'.\n"},
      {{"--ate=18O"}, "rte: --ate= needs a number, not '18O'\nTry 'rte --help'.\n"},
      {{"--ate=1e999"}, "rte: --ate= needs a number, not '1e999'\nTry 'rte --help'.\n"},
      {{"--batch", "OVEN1.int"},
       "rte: --batch needs --reference=FILE, --ate=VALUE and a candidate's file\nTry 'rte --help'.\n"},
      {{"--batch", "--reference=REF.int", "--ate=180"},
       "rte: --batch needs --reference=FILE, --ate=VALUE and a candidate's file\nTry 'rte --help'.\n"},
      {{"--adapter=cga"},
       "rte: unknown adapter 'cga' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)\n"},
      {{"--kind=nd"}, "rte: unknown option '--kind=nd'\nTry 'rte --help'.\n"},
      {{"--colour"}, "rte: unknown option '--colour'\nTry 'rte --help'.\n"},
  };
  for (const auto& c : cases) {
    // The rows have no names, so the expected message identifies the one that failed.
    SCOPED_TRACE(c.err);
    testing_support::expectRefused(parse(c.arguments), c.err);
  }
}

TEST(RteOptions, HelpAndVersionEndTheRunWithStatusZero) {
  // The candidate before --help shows that a file already read does not keep the run going.
  const Parsed help = parse({"OVEN1.int", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(0, help.status);
  // Position 0 means that the output begins with the usage line, with nothing printed ahead of it.
  EXPECT_EQ(0u, help.out.find("Usage: rte [--adapter=NAME]"));
  const Parsed version = parse({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(common::versionText("rte"), version.out);
}

// A new row of the outputs table is a file the help text and the manual page
// must name, and a file they name that no row has is gone.
TEST(RteOptions, HelpAndManualNameEveryOutput) {
  // Sets, so that neither the order of the rows nor a suffix named twice matters in the
  // comparisons.
  std::set<std::string> outputs;
  for (const RteOutput& output : rteOutputs()) outputs.insert(std::string(output.suffix));
  const std::string help = parse({"--help"}).out;
  // Only the section on files is searched, because the text on --no-export names some of the same
  // outputs and could hide a gap in the list.
  std::set<std::string> inHelp = testing_support::namedSuffixes(
      testing_support::section(help, "Files, beside the candidate's file", "\n"));
  // erase returns how many it removed, so this both requires .int to be named and takes it out, as
  // it is an input and has no row.
  EXPECT_EQ(1u, inHelp.erase(".int"));  // the candidate's file itself
  EXPECT_EQ(outputs, inHelp);
  const std::string manual = testing_support::fileText(MANUAL);
  // An empty manual ends the test here rather than showing up below as a puzzling difference
  // between sets.
  ASSERT_NE("", manual);
  // In the manual's source .SH starts a section, so the next one marks the end of FILES.
  std::set<std::string> inManual =
      testing_support::namedSuffixes(testing_support::section(manual, ".SH FILES", ".SH "));
  EXPECT_EQ(1u, inManual.erase(".int"));
  EXPECT_EQ(outputs, inManual);
}

}  // namespace
}  // namespace rte
