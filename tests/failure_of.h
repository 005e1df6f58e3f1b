// The message of the failure a piece of code ends with, for tests.
#pragma once

#include <string>

#include "platform/failure.h"

namespace testing_support {

// "" when `body` ends without a failure.
template <class Body>
std::string failureOf(Body&& body) {
  try {
    body();
  } catch (const platform::Failure& failure) {
    return failure.message;
  }
  return "";
}

}  // namespace testing_support
