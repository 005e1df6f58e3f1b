// The failure a piece of code ends with, for tests: its message and where it
// happened.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace testing_support {

// A failure caught by failureOf; both empty when there was none. It compares
// equal to a text by its message alone:
//   EXPECT_EQ("File not found", failureOf([&] { load(ws); }));
//   EXPECT_EQ("in test data loading", failureOf([&] { run(ws); }).where);
struct CaughtFailure {
  std::string message;  // "File not found"
  std::string where;    // "in test data loading"
  std::string hint = {};  // "The file reads as a non-destructive test: answer N"

  friend bool operator==(const CaughtFailure& failure, std::string_view message) {
    return failure.message == message;
  }
  friend std::ostream& operator<<(std::ostream& out, const CaughtFailure& failure) {
    if (failure.message.empty() && failure.where.empty()) return out << "no failure";
    return out << '"' << failure.message << "\" " << failure.where;
  }
};

template <class Body>
CaughtFailure failureOf(Body&& body) {
  try {
    body();
  } catch (const platform::Failure& failure) {
    return {failure.message, failure.where, failure.hint};
  }
  return {};
}

}  // namespace testing_support
