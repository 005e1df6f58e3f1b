// The names of the files an analysis writes beside its test data file.
#pragma once

#include <string>
#include <string_view>

namespace tieval {

// "c:\.\REF.DAT" -> "c:\.\REF.rep", "c:\.\REF.int", "c:\.\REF.png".
std::string reportFileName(std::string_view dataFileName);
std::string rteDataFileName(std::string_view dataFileName);
std::string pictureFileName(std::string_view dataFileName);

// Refuses a test data file that one of the outputs would be written over,
// because its extension is theirs in some letter case: "c:\.\Y.REP" fails with
// "Bad file name: the report would be written over the test data file".
void refuseDataFileNamedAsOutput(std::string_view dataFileName);

}  // namespace tieval
