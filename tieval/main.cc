// tieval: evaluates a thermal ageing test and derives its thermal endurance
// characteristics.
#include <iostream>

#include "tieval/control/file_analyses.h"
#include "tieval/control/run_tieval.h"
#include "tieval/tieval_options.h"

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = tieval::tievalOptions(arguments, std::cout, std::cerr, status);
  if (!options) return platform::checkedStandardOutput(status);
  if (options->batch) {
    return platform::checkedStandardOutput(tieval::analyseFilesInBatch(*options, std::cout, std::cerr));
  }
  auto session = platform::openSession(options->adapter);
  platform::Failure shown;
  std::vector<std::string> notices;
  status = tieval::runTieval(session->console(), *options, &shown, &notices);
  status = session->finish(status, shown.message.empty() ? nullptr : &shown);
  // Said once the terminal is the shell's again, where they stay in sight.
  session.reset();
  for (const std::string& line : notices) std::cerr << line << "\n";
  return status;
}
