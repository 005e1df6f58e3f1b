// Everything one RTE calculation reads and finds, shared by its stages.
#pragma once

#include <optional>
#include <string>

#include "common/test_description.h"

#include "rte/rte_calculation.h"
#include "rte/rte_data.h"

namespace rte {

struct RteRun {
  std::string referenceName;  // DOS-style name of the reference's RTE data file
  std::string candidateName;  // DOS-style name of the candidate's; the results go beside it
  double ate = 0;             // ATE_R, assessed thermal endurance of the reference, degrees Celsius
  RteData reference;
  RteData candidate;
  // NAME.description.json beside each RTE data file, when there is one.
  std::optional<common::TestDescription> referenceDescription = std::nullopt;
  std::optional<common::TestDescription> candidateDescription = std::nullopt;
  std::string referenceDigest;  // SHA-256 of the reference's file, hexadecimal
  std::string candidateDigest;  // the same of the candidate's
  RteResult result;
};

}  // namespace rte
