// The one error that ends a program: its user-visible message and a note of
// where it happened.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct Failure {
  std::string message;  // "Path not found"
  std::string where;    // "in data entry"; filled in by the stage that was running
};

[[noreturn]] void fail(std::string message);

// Runs `body`; a Failure escaping it without a note gets `where` as its note.
template <class Body>
decltype(auto) within(std::string_view where, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (Failure& failure) {
    if (failure.where.empty()) failure.where = where;
    throw;
  }
}

}  // namespace platform
