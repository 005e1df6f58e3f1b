// Text that goes into documents which take only UTF-8 (the print figures, the
// PDF report), made from names that a host may spell in any bytes.
#pragma once

#include <string>
#include <string_view>

namespace common {

// `text` with each byte that begins no well-formed UTF-8 sequence replaced by
// U+FFFD, the replacement character; well-formed text stays as it is:
// "R\xE9F.DAT" -> "R\uFFFDF.DAT"; "\xC3\xA9t\xC3\xA9.DAT" stays; an overlong
// "\xC0\xAF", a surrogate "\xED\xA0\x80" and a sequence cut short
// "\xE2\x82" give one replacement character per byte.
std::string validUtf8(std::string_view text);

}  // namespace common
