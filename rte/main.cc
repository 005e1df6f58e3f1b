// rte: the relative thermal endurance of a candidate material against a
// reference material of known assessed thermal endurance.
#include <iostream>

#include "rte/rte_driver.h"
#include "rte/rte_options.h"

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = rte::rteOptions(arguments, std::cout, std::cerr, status);
  if (!options) return platform::checkedStandardOutput(status);
  if (options->batch) {
    return platform::checkedStandardOutput(
        rte::rteBatchRuns(options->request, options->candidates, options->adapter, std::cout, std::cerr));
  }
  auto session = platform::openSession(options->adapter);
  platform::Failure shown;
  status = rte::rteDialogueRuns(options->request, options->candidates, session->console(), &shown);
  return session->finish(status, shown.message.empty() ? nullptr : &shown);
}
