// Names of the files written beside a data file: a test data file's report,
// RTE data file and picture, an RTE calculation's report, and entry's backup
// of the file it replaces; and whether one would be written over an input.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The data file's name with the extension of its file name replaced by
// `extension`. The file name follows the last backslash or slash; its
// extension begins at its last "." (a "." that begins the file name begins no
// extension), and a name without one gets `extension` appended:
// "C:\DATA\TEST1.DAT" -> "C:\DATA\TEST1.rep"; "c:\.\run.2024.dat" ->
// "c:\.\run.2024.rep"; "c:\.\sub.d/DATA" -> "c:\.\sub.d/DATA.rep";
// "c:\.\oven" -> "c:\.\oven.rep"; "runs/v1.2/OVEN1.int" -> "runs/v1.2/OVEN1.rte".
std::string siblingName(std::string_view dataFileName, std::string_view extension);

// The file name alone, without drive and directories, and the same without
// its extension: "c:\.\OVEN1.int" -> "OVEN1.int", "OVEN1"; "runs/v1.2/REF" ->
// "REF", "REF".
std::string plainFileName(std::string_view name);
std::string fileNameStem(std::string_view name);

// The name as given when its file name has an extension, otherwise with
// `extension` appended: "c:\.\OVEN1" -> "c:\.\OVEN1.int"; "c:\.\A.TXT" stays.
std::string withDefaultExtension(std::string_view fileName, std::string_view extension);

// True when the extension of the name's file name is `extension`, in any
// letter case: "c:\.\Y.REP" has ".rep", "c:\.\Y.REP.DAT" has not.
bool hasExtension(std::string_view fileName, std::string_view extension);

// True when writing the file `output` would replace the file `input`: the
// same name but for letter case (an existing entry is reached whatever the
// case of its name), or the same host path however the names are spelled,
// again but for letter case.
// "c:\.\Y.rep" over "c:\.\Y.REP"; "c:\.\OVEN1.rte" over "c:\.\.\OVEN1.rte".
// A name that names no file replaces none.
bool writtenOver(std::string_view output, std::string_view input);

}  // namespace common
