// The one error that ends a program: its user-visible message and a note of
// where it happened.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct Failure {
  std::string message;  // "Path not found"
  std::string where;    // "in data entry"; filled in by the stage that was running
  std::string hint = {};  // a line on what to do, shown below the message; may be empty
};

[[noreturn]] void fail(std::string message);

// Input quoted in a message, at a readable length: the first 60 characters
// and "...", where there are more ("unknown key \"" + excerpt(key) + "\"" for a
// key of 5 MB). A UTF-8 sequence is never cut in two.
std::string excerpt(std::string_view input);

// The failure as one line: the message, then the stage it happened in ("Path
// not found in test data loading"); the message alone where no stage is noted.
inline std::string failureLine(const Failure& failure) {
  return failure.where.empty() ? failure.message : failure.message + " " + failure.where;
}

// The same about a file, as a batch run tells its failures on standard error:
// "REF.DAT: Path not found in test data loading".
inline std::string failureLine(std::string_view file, const Failure& failure) {
  return std::string(file) + ": " + failureLine(failure);
}

// The failure that stands for an error no stage expected (a std::bad_alloc, a
// file-system error): "Internal error: std::bad_alloc".
inline Failure internalError(const std::exception& error, std::string where = "") {
  return Failure{std::string("Internal error: ") + error.what(), std::move(where)};
}

// Runs `body`; a Failure escaping it without a note gets `where` as its note,
// and any other std::exception becomes the internal error with that note.
template <class Body>
decltype(auto) within(std::string_view where, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (Failure& failure) {
    if (failure.where.empty()) failure.where = where;
    throw;
  } catch (const std::exception& error) {
    throw internalError(error, std::string(where));
  }
}

}  // namespace platform
