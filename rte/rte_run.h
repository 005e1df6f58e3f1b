// Everything one RTE calculation reads and finds, shared by its stages.
#pragma once

#include <string>

#include "rte/rte_calculation.h"
#include "rte/rte_data.h"

namespace rte {

struct RteRun {
  std::string referenceName;  // DOS-style name of the reference's RTE data file
  std::string candidateName;  // DOS-style name of the candidate's; the results go beside it
  double ate = 0;             // ATE_R, assessed thermal endurance of the reference, degrees Celsius
  RteData reference;
  RteData candidate;
  RteResult result;
};

}  // namespace rte
