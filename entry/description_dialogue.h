// The description dialogue: asks the fields of a test's description one by
// one and writes the description file beside its test data file.
#pragma once

#include <string>
#include <string_view>

#include "common/test_description.h"
#include "platform/terminal/console.h"

namespace entry {

// Asks every field of the description of the test in `dataFile`, by its label,
// and writes NAME.description.json beside it, replaced whole; an existing one
// is kept as NAME.description.BAK, and a line at the end says so. Without an
// existing description, Enter leaves a field empty. An existing description is
// read first (a bad one fails with its message, and nothing is written) and
// each field offered for keeping: the prompt shows its value in brackets,
// "Material name [Polyester film] ", Enter keeps it, a single "-" clears it,
// any other text replaces it. Blanks around an answer are dropped. When no
// field is given and there was no description, nothing is written.
void describeTest(platform::Console& console, std::string_view dataFile);

// A typed answer as description text (UTF-8): well-formed UTF-8 stays as it is
// (a script's bytes); any other text is taken as Latin-1, the characters the
// terminal's screen holds: "M\xFCller" -> "M\xC3\xBCller".
std::string typedDescriptionText(std::string_view typed);

// Description text (UTF-8) as the screen's cells (Latin-1) show it; a
// character beyond Latin-1, or a byte of broken UTF-8, shows as '?':
// "M\xC3\xBCller" -> "M\xFCller"; "\xE2\x82\xAC 5" -> "? 5".
std::string screenText(std::string_view text);

}  // namespace entry
