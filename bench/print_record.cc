// tieval with its print documents recorded: the first argument is the folder
// the records are written into, the others are tieval's own, and the run is
// tieval's (the same options, session and analysis), so that the records are
// of the documents a real run makes. For the print floor (print_floor.cc).
//
//     print_record RECORDS [tieval options and files] < answers
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/print/print_record.h"
#include "tieval/control/run_tieval.h"
#include "tieval/tieval_options.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: print_record FOLDER [tieval arguments]\n", stderr);
    return 2;
  }
  platform::recordDocumentsIn(argv[1]);
  int status = 0;
  std::vector<std::string_view> arguments(argv + 2, argv + argc);
  auto options = tieval::tievalOptions(arguments, std::cout, std::cerr, status);
  if (!options) return status;
  auto session = platform::openSession(options->adapter);
  platform::Failure shown;
  status = tieval::runTieval(session->console(), *options, &shown);
  return session->finish(status, shown.message.empty() ? nullptr : &shown);
}
