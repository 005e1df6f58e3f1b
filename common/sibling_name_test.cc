// File names beside the data file.
#include "common/sibling_name.h"

#include <gtest/gtest.h>

namespace common {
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
      {"c:\\.\\sub.d/oven", ".rep", "c:\\.\\sub.d/oven.rep"},  // the slash separates directories
      {"runs/v1.2/OVEN1.int", "-rte.png", "runs/v1.2/OVEN1-rte.png"},
      {"./OVEN1.int", ".rte", "./OVEN1.rte"},
      {"OVEN1.int", ".rte", "OVEN1.rte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(c.expected, siblingName(c.data, c.extension));
  }
}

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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, withDefaultExtension(c.name, ".int"));
  }
}

}  // namespace
}  // namespace common
