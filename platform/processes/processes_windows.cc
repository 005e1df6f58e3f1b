// The jobs on Windows, which has no fork: each on a thread of its own but the
// first, which runs on the calling one. What they share stays this process's
// (the print figures take turns at cairo, platform/print/print_cairo.cc).
// Where no thread can be had, a job runs when it is waited for.
#include <exception>
#include <future>
#include <vector>

#include "platform/beside.h"
#include "platform/processes/processes.h"

namespace platform {

void runApart(std::span<const ApartJob> jobs) {
  std::vector<std::future<void>> others;
  others.reserve(jobs.size());
  for (std::size_t i = 1; i < jobs.size(); ++i) others.push_back(beside(jobs[i].run));
  std::exception_ptr first;
  try {
    if (!jobs.empty()) jobs[0].run();
  } catch (...) {
    first = std::current_exception();
  }
  for (std::future<void>& other : others) {
    try {
      other.get();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace platform
