// The worked example the rte tests share: REF.int against OVEN1.int at an ATE
// of 180, loaded from the test data and calculated.
#pragma once

#include <filesystem>

#include "platform/files/files.h"
#include "rte/rte_run.h"

namespace rte {

inline RteRun workedExample() {
  platform::setStartDirectory(TESTDATA);
  RteRun run;
  run.referenceName = "c:\\.\\REF.int";
  run.candidateName = "c:\\.\\OVEN1.int";
  run.ate = 180;
  run.reference = loadRteData(run.referenceName);
  run.candidate = loadRteData(run.candidateName);
  platform::setStartDirectory(std::filesystem::current_path());
  run.result = rteCalculation(run.reference, run.candidate, run.ate);
  return run;
}

}  // namespace rte
