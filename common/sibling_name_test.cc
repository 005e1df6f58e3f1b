// File names beside the data file.
#include "common/sibling_name.h"

#include <gtest/gtest.h>

#include "tests/temp_directory.h"

namespace common {
namespace {

// The rows turn on where the last dot stands against the start of the file name. In
// "c:\run.2\oven" the name starts at index 9 and the dot is at 6, so it is no extension and ".rep"
// is appended. In "c:\.\oven." the final dot is replaced too, which gives one dot and not two. The
// new ending need not begin with a dot, as "-rte.png" shows.
TEST(SiblingName, ReplacesTheFileNamesLastExtension) {
  const struct {
    const char* data;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"C:\\DATA\\TEST1.DAT", ".rep", "C:\\DATA\\TEST1.rep"},
      {"c:\\.\\TEST1.DAT", ".int", "c:\\.\\TEST1.int"},
      {"c:\\.\\REF.DAT", ".BAK", "c:\\.\\REF.BAK"},
      {"c:\\run.2\\oven", ".rep", "c:\\run.2\\oven.rep"},  // a dot in a directory is no extension
      {"c:\\.\\sub.d/oven", ".rep", "c:\\.\\sub.d/oven.rep"},  // the slash separates directories
      {"c:\\.\\./REF.DAT", ".rep", "c:\\.\\./REF.rep"},
      {"c:\\.\\run.2024.dat", ".rep", "c:\\.\\run.2024.rep"},
      {"c:\\.\\run.2025.dat", ".rep", "c:\\.\\run.2025.rep"},
      {"c:\\.\\a.b.c", ".png", "c:\\.\\a.b.png"},
      {"c:\\.\\oven", ".int", "c:\\.\\oven.int"},
      {"c:\\.\\oven.", ".int", "c:\\.\\oven.int"},
      {"c:\\.\\.hidden", ".rep", "c:\\.\\.hidden.rep"},  // a leading dot begins the name
      {"c:\\/srv/lab\\X.DAT", ".rep", "c:\\/srv/lab\\X.rep"},
      {"runs/v1.2/OVEN1.int", "-rte.png", "runs/v1.2/OVEN1-rte.png"},
      {"./OVEN1.int", ".rte", "./OVEN1.rte"},
      {"OVEN1.int", ".rte", "OVEN1.rte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.expected, siblingName(c.data, c.extension));
  }
}

// Unlike siblingName, a name that has an extension comes back untouched, so "OVEN1." keeps its
// bare dot here while siblingName would replace it.
TEST(WithDefaultExtension, AddsOneOnlyWhenTheFileNameHasNone) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"c:\\.\\OVEN1", "c:\\.\\OVEN1.int"},
      {"c:\\.\\OVEN1.int", "c:\\.\\OVEN1.int"},
      {"c:\\.\\A.TXT", "c:\\.\\A.TXT"},
      {"c:\\run.2\\oven", "c:\\run.2\\oven.int"},
      {"runs/v1.2/OVEN1", "runs/v1.2/OVEN1.int"},
      {"c:\\.\\OVEN1.", "c:\\.\\OVEN1."},  // a typed dot is an (empty) extension
      {"c:\\.\\.hidden", "c:\\.\\.hidden.int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, withDefaultExtension(c.name, ".int"));
  }
}

// Only the text from the last dot on is compared, and the lengths must agree first: without that,
// ".pn" would pass as the beginning of ".png".
TEST(HasExtension, ComparesTheLastExtensionInAnyLetterCase) {
  const struct {
    const char* name;
    const char* extension;
    bool has;
  } cases[] = {
      {"c:\\.\\Y.REP", ".rep", true},
      {"c:\\.\\y.Rep", ".rep", true},
      {"c:\\.\\Y.REP.DAT", ".rep", false},
      {"c:\\.\\Y.DAT.int", ".int", true},
      {"c:\\.\\REF.DAT", ".rep", false},
      {"c:\\x.rep\\REF", ".rep", false},
      {"c:\\.\\x.rep/REF", ".rep", false},
      {"c:\\.\\.png", ".png", false},  // a hidden name, not an extension
      {"c:\\.\\REP", ".rep", false},
      {"c:\\.\\a.pn", ".png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.has, hasExtension(c.name, c.extension));
  }
}

TEST(WrittenOver, TheSameFileHoweverItsNameIsSpelled) {
  testing_support::TempDirectory dir;
  dir.write("OVEN1.rte", "");
  dir.write("REF.int", "");
  // The Y.rep and Y.REP row is settled by comparing the names alone, before a host path is made.
  // The rows with "." and ".." steps differ as text and agree only once both paths are normalised.
  // The "*.rep" names are spelled differently on purpose: spelled alike, they would match as text
  // and never reach the host path, whose failure gives false.
  const struct {
    const char* output;
    const char* input;
    bool over;
  } cases[] = {
      {"c:\\.\\Y.rep", "c:\\.\\Y.REP", true},  // whether or not it exists
      {"c:\\.\\Y.rep", "c:\\.\\Y.rep.DAT", false},
      {"c:\\.\\OVEN1.rte", "c:\\.\\.\\OVEN1.rte", true},
      {"c:\\.\\OVEN1.rte", "c:\\.\\sub\\..\\OVEN1.rte", true},
      {"c:\\.\\OVEN1.rte", "c:\\.\\.\\oven1.RTE", true},  // the existing file whatever the case
      {"OVEN1.rte", "./OVEN1.rte", true},
      {"c:\\.\\OVEN1-rte.json", "c:\\.\\REF.int", false},
      {"c:\\.\\*.rep", "c:\\.\\.\\*.rep", false},  // names no file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " over " + c.input);
    EXPECT_EQ(c.over, writtenOver(c.output, c.input));
  }
}

// A drive colon ends the directories for the plain name, though the search for the extension looks
// at slashes only. For "c:REF.INT" the name starts at index 2 and the dot is at 5, so the stem is
// the three characters between. A leading dot gives no extension, so for ".hidden" the stem is the
// whole name.
TEST(PlainFileName, WithoutDriveAndDirectories) {
  const struct {
    const char* name;
    const char* plain;
    const char* stem;
  } cases[] = {
      {"c:\\.\\OVEN1.int", "OVEN1.int", "OVEN1"},
      {"runs/v1.2/REF", "REF", "REF"},
      {"c:REF.INT", "REF.INT", "REF"},
      {"c:\\.\\run.2024.int", "run.2024.int", "run.2024"},
      {"c:\\.\\.hidden", ".hidden", ".hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plain, plainFileName(c.name));
    EXPECT_EQ(c.stem, fileNameStem(c.name));
  }
}

}  // namespace
}  // namespace common
