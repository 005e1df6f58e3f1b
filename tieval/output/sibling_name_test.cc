// File names beside the test data file.
#include "tieval/output/sibling_name.h"

#include <gtest/gtest.h>

namespace tieval {
namespace {

TEST(SiblingName, ReplacesTheFileNamesExtension) {
  const struct {
    const char* data;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"C:\\DATA\\TEST1.DAT", ".rep", "C:\\DATA\\TEST1.rep"},
      {"c:\\.\\TEST1.DAT", ".int", "c:\\.\\TEST1.int"},
      {"c:\\run.2\\oven", ".rep", "c:\\run.2\\oven.rep"},  // a dot in a directory is no extension
      {"c:\\.\\a.b.c", ".png", "c:\\.\\a.png"},
      {"c:\\.\\oven", ".int", "c:\\.\\oven.int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.expected, siblingName(c.data, c.extension));
  }
}

}  // namespace
}  // namespace tieval
