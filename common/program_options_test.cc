// Reading a command line: operands, the forms of options, --help and
// --version where they stand, and the lines refused with status 2.
#include "common/program_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace common {
namespace {

// What a made-up program's line settles.
struct Settled {
  // In the order given, with "-" and whatever stands behind "--" among them.
  std::vector<std::string> operands;
  std::vector<std::string> taken;  // "--name=value" for each option taken, in order
};

// The outcome of one run. The status starts at -1, which readCommandLine does not set, so a run
// that forgot to set it would match neither 0 nor 2.
struct Read {
  bool goesOn = false;
  int status = -1;
  std::string out, err;
  Settled settled;
};

// Runs one command line against a made-up program that has an option of each form and two that
// refuse any value, one with the hint and one without. What the callbacks note and what is printed
// come back together.
Read read(std::vector<std::string_view> arguments) {
  Read r;
  Settled& s = r.settled;
  // Makes a callback that notes its option by name. The name is captured by value, since the
  // parameter is gone when the callback runs; the view stays valid because it refers to a string
  // literal.
  auto noting = [&s](std::string_view name) {
    return [&s, name](const std::string& value) { s.taken.push_back(std::string(name) + "=" + value); };
  };
  const CommandLine line{
      "prog",
      "usage\n",
      {
          {"--flag", OptionForm::flag, noting("--flag")},
          {"--joined", OptionForm::joined, noting("--joined")},
          {"--next", OptionForm::joinedOrNext, noting("--next")},
          {"--fussy", OptionForm::joined,
           [](const std::string& value) { throw BadOption{"--fussy refuses '" + value + "'"}; }},
          {"--plain", OptionForm::joined,
           [](const std::string&) { throw BadOption{"--plain says all there is", false}; }},
      },
      [&s](std::string_view operand) { s.operands.emplace_back(operand); },
      [&s] {
        // Runs after the last argument, so three operands are all noted before the line is
        // refused.
        if (s.operands.size() > 2) throw BadOption{"at most two operands"};
      },
  };
  std::ostringstream out, err;
  r.goesOn = readCommandLine(line, arguments, out, err, r.status);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// A flag is noted as "--flag=" because its value is empty. The case with "--next" in front of
// "--flag" shows that the second is taken as a value and not as an option.
TEST(ReadCommandLine, OperandsAndTheFormsOfOptions) {
  const struct {
    std::vector<std::string_view> arguments;
    std::vector<std::string> operands;
    std::vector<std::string> taken;
  } cases[] = {
      {{}, {}, {}},
      {{"A.DAT", "-"}, {"A.DAT", "-"}, {}},
      {{"--flag", "A"}, {"A"}, {"--flag="}},
      {{"--joined=x", "--joined="}, {}, {"--joined=x", "--joined="}},
      {{"--next=a", "--next", "b", "--next", "--flag"}, {}, {"--next=a", "--next=b", "--next=--flag"}},
      {{"--", "--flag", "-x"}, {"--flag", "-x"}, {}},
      {{"A", "--", "--"}, {"A", "--"}, {}},
  };
  for (const auto& c : cases) {
    // front() on an empty vector is undefined, and the first case has no arguments.
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
    const Read r = read(c.arguments);
    EXPECT_TRUE(r.goesOn);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(c.operands, r.settled.operands);
    EXPECT_EQ(c.taken, r.settled.taken);
    // Joining the two texts checks in one step that nothing was printed to either stream.
    EXPECT_EQ("", r.out + r.err);
  }
}

// An option in the wrong form is reported as unknown, as "--flag=1" and the bare "--joined" show;
// only the form that may take the next argument complains of a needed value. In the line with
// "--fussy=x" the refusal comes first, so the --help behind it prints nothing.
TEST(ReadCommandLine, BadLinesEndWithStatusTwo) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* err;
  } cases[] = {
      {{"--colour"}, "prog: unknown option '--colour'\nTry 'prog --help'.\n"},
      {{"--flag=1"}, "prog: unknown option '--flag=1'\nTry 'prog --help'.\n"},
      {{"--joined"}, "prog: unknown option '--joined'\nTry 'prog --help'.\n"},
      {{"--joinedx"}, "prog: unknown option '--joinedx'\nTry 'prog --help'.\n"},
      {{"--next"}, "prog: --next needs a value\nTry 'prog --help'.\n"},
      {{"--fussy=x", "--help"}, "prog: --fussy refuses 'x'\nTry 'prog --help'.\n"},
      {{"--plain=x"}, "prog: --plain says all there is\n"},
      {{"A", "B", "C"}, "prog: at most two operands\nTry 'prog --help'.\n"},
      {{"-x"}, "prog: unknown option '-x'\nTry 'prog --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Read r = read(c.arguments);
    EXPECT_FALSE(r.goesOn);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(c.err, r.err);
  }
}

// Behind the first --help stand an unknown option and three operands, each enough for status 2 if
// they were read. In the last case --version comes before --help and decides what is printed.
TEST(ReadCommandLine, HelpAndVersionEndTheRunWhereTheyStand) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string out;
  } cases[] = {
      {{"X.DAT", "--help"}, "usage\n"},
      {{"--help", "--colour", "A", "B", "C"}, "usage\n"},  // nothing after it is read
      {{"--version"}, versionText("prog")},
      {{"--flag", "--version", "--help"}, versionText("prog")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const Read r = read(c.arguments);
    EXPECT_FALSE(r.goesOn);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ("", r.err);
  }
  // The text is spelled out here because the table above takes its expected text from versionText
  // itself and would not notice a change of wording.
  EXPECT_EQ(std::string("tieval ") + TIE_VERSION +
                "\nCopyright (C) 2026 the tieval authors\n"
                "License MIT: <https://opensource.org/licenses/MIT>\n"
                "This is free software: you are free to change and redistribute it.\n"
                "There is NO WARRANTY, to the extent permitted by law.\n",
            versionText("tieval"));
}

TEST(SharedOptions, KindAndAdapter) {
  std::optional<TestKind> kind;
  platform::Adapter adapter = platform::Adapter::vga;
  const struct {
    std::string_view argument;
    std::optional<TestKind> kind;
    platform::Adapter adapter;
    const char* err;
  } cases[] = {
      {"--kind=nd", TestKind::nonDestructive, platform::Adapter::vga, ""},
      {"--kind=non-destructive", TestKind::nonDestructive, platform::Adapter::vga, ""},
      {"--kind=destructive", TestKind::destructive, platform::Adapter::vga, ""},
      {"--kind=both", std::nullopt, platform::Adapter::vga,
       "prog: unknown kind 'both' (nd, non-destructive, destructive)\nTry 'prog --help'.\n"},
      {"--kind=", std::nullopt, platform::Adapter::vga,
       "prog: unknown kind '' (nd, non-destructive, destructive)\nTry 'prog --help'.\n"},
      {"--adapter=ega", std::nullopt, platform::Adapter::ega, ""},
      {"--adapter=cga", std::nullopt, platform::Adapter::vga,
       "prog: unknown adapter 'cga' (vga, ega, ega64, ega200, hercules, hercules-nodriver, text)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    // The options write into these two variables, which the rounds share. Without the reset, the
    // kind or adapter of one case would still stand in the next.
    kind.reset();
    adapter = platform::Adapter::vga;
    // No check is given, so the default one applies and accepts the line.
    const CommandLine line{"prog", "usage\n", {kindOption(kind), adapterOption(adapter)},
                           [](std::string_view) {}};
    std::ostringstream out, err;
    int status = -1;
    readCommandLine(line, {c.argument}, out, err, status);
    EXPECT_EQ(c.kind, kind);
    EXPECT_EQ(c.adapter, adapter);
    EXPECT_EQ(c.err, err.str());
    // The first character of an empty message is the terminating zero, so a case without a message
    // expects status 0 and the others 2.
    EXPECT_EQ(*c.err ? 2 : 0, status);
  }
}

}  // namespace
}  // namespace common
