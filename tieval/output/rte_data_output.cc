// The RTE data file and the closing message.
#include "tieval/output/rte_data_output.h"

#include "common/console_input.h"
#include "common/number_text.h"
#include "platform/files/files.h"
#include "tieval/output/output_names.h"

namespace tieval {

// Writes eight workspace values, one per line, then tells the user the file's name and waits for a
// key. The file comes first, so a path that cannot be opened ends the run with nothing shown.
void rteDataOutput(Workspace& ws, platform::Console& console) {
  using common::realNumber;
  std::string name = rteDataFileName(ws.dataFileName);
  platform::OutputFile file(name);
  // The values carry no labels, so their order is the file's format.
  for (common::Number value :
       {realNumber(ws.meanInvTemp), realNumber(ws.invTempVariance), realNumber(ws.grandMeanLogTime),
        realNumber(ws.regressionVariance), common::int16Number(ws.totalKnown),
        realNumber(ws.regressionSlope), realNumber(ws.regressionIntercept),
        realNumber(ws.longestMeanTime)}) {
    common::printPlain(file, value, common::Separator::lineEnd);
  }
  // Closed before the screen says the values have been saved.
  file.close();

  platform::Screen& screen = console.screen();
  // After a finished report line this leaves a blank line above the message.
  screen.endLine();
  common::printText(screen, "The data values needed for RTE calculation have been saved in:",
                    common::Separator::lineEnd);
  common::printText(screen, platform::shownName(name), common::Separator::lineEnd);
  common::printText(screen, "Press any key to finish", common::Separator::lineEnd);
  common::waitKey(console);
}

}  // namespace tieval
