// The outcome flags as the exports name and explain them.
#pragma once

#include <string_view>

#include "tieval/workspace/workspace.h"

namespace tieval {

struct FlagMeaning {
  ResultFlag flag;
  std::string_view name;      // its key in the data export, the flag's name in the code
  std::string_view sentence;  // what it means when true, in plain words
};

// Flags 1 to 9 in order.
extern const FlagMeaning flagMeanings[9];

}  // namespace tieval
