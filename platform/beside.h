// Work done on a thread of its own beside what the caller goes on with.
#pragma once

#include <future>
#include <system_error>
#include <utility>

namespace platform {

// `work` started on a thread of its own; its result (or what it threw) comes
// from the future's get(). Where no thread can be had, the work is done when
// its result is asked for.
template <class Work>
auto beside(Work work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace platform
