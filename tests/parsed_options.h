// What a program's reader of its command line made of one: the options (none
// where it ended the run), the exit status it set, and what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

template <class Options>
struct Parsed {
  std::optional<Options> options;
  int status = -1;
  std::string out, err;
};

// parsedBy(tievalOptions, {"--batch", "A.DAT"}): the reader's result and its
// standard output and error.
template <class Options>
Parsed<Options> parsedBy(std::optional<Options> (*read)(const std::vector<std::string_view>&, std::ostream&,
                                                        std::ostream&, int&),
                         const std::vector<std::string_view>& arguments) {
  Parsed<Options> p;
  std::ostringstream out, err;
  p.options = read(arguments, out, err, p.status);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// A line refused as a bad one: no options, status 2, nothing on standard
// output and `err` on standard error.
template <class Options>
void expectRefused(const Parsed<Options>& p, const std::string& err) {
  EXPECT_FALSE(p.options);
  EXPECT_EQ(2, p.status);
  EXPECT_EQ("", p.out);
  EXPECT_EQ(err, p.err);
}

}  // namespace testing_support
