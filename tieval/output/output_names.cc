// Output names from the test data file's name.
#include "tieval/output/output_names.h"

#include "common/sibling_name.h"
#include "platform/failure.h"

namespace tieval {

namespace {

// Names each output by giving the data file's name another extension, and refuses a data file that
// already bears one of them. Both jobs read the same three constants, so they stay in step; a new
// output must also join the refusal's list.
struct Output {
  std::string_view extension;
  std::string_view what;  // as the refusal names it
};

constexpr Output report{".rep", "the report"};
constexpr Output rteData{".int", "the RTE data file"};
constexpr Output picture{".png", "the graph picture"};

}  // namespace

std::string reportFileName(std::string_view dataFileName) {
  return common::siblingName(dataFileName, report.extension);
}

std::string rteDataFileName(std::string_view dataFileName) {
  return common::siblingName(dataFileName, rteData.extension);
}

std::string pictureFileName(std::string_view dataFileName) {
  return common::siblingName(dataFileName, picture.extension);
}

void refuseDataFileNamedAsOutput(std::string_view dataFileName) {
  for (const Output& output : {report, rteData, picture}) {
    // Letter case must not matter here: where the file system ignores it, writing Y.rep would
    // replace Y.REP.
    if (common::hasExtension(dataFileName, output.extension)) {
      platform::fail("Bad file name: " + std::string(output.what) +
                     " would be written over the test data file");
    }
  }
}

}  // namespace tieval
