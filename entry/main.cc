// entry: asks for the results of one ageing test and writes its test data file.
#include <iostream>

#include "entry/data_entry.h"
#include "entry/description_dialogue.h"
#include "entry/entry_options.h"
#include "entry/table_import.h"

int main(int argc, char** argv) {
  int status = 0;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto options = entry::entryOptions(arguments, std::cout, std::cerr, status);
  // Without options the run ends here, before a table is read or a session opened, with the status
  // handed to entryOptions above.
  if (!options) return platform::checkedStandardOutput(status);
  // An import returns from inside this block, with or without a platform::Failure, so it reports
  // on the standard streams and the console session below is not opened for it.
  if (options->importTable) {
    try {
      auto kept = entry::importTable({*options->importTable, options->kind, options->endPoint,
                                      options->files.front()});
      if (kept) std::cout << "The existing file has been kept as " << *kept << "\n";
      // The data file is written by now, so a failure in the description ends with status 1
      // although the import itself has taken place.
      if (!common::isEmpty(options->description)) {
        auto keptDescription = entry::writeImportedDescription(options->files.front(), options->description);
        if (keptDescription) std::cout << "The existing description has been kept as " << *keptDescription << "\n";
      }
      return platform::checkedStandardOutput(0);
    } catch (const platform::Failure& failure) {
      std::cerr << platform::failureLine(failure) << "\n";
      return 1;
    }
  }
  auto session = platform::openSession(platform::Adapter::vga);
  platform::Console& console = session->console();
  try {
    if (options->describe) {
      platform::within("in the description", [&] { entry::describeTest(console, *options->describe); });
    } else {
      platform::within("in data entry", [&] { entry::dataEntry(console); });
    }
    return session->finish(0);
  } catch (const platform::Failure& failure) {
    // The failure is shown while the session is still open; finish then receives it together with
    // exit status 1.
    platform::showFailure(console, failure);
    return session->finish(1, &failure);
  }
}
