// Palette frames as sixel pictures, for terminals that show them.
#pragma once

#include <string>

#include "platform/raster/frame.h"

namespace platform {

// The sixel picture of `frame` (DCS q ... ST): raster attributes with the
// frame's size, every palette colour defined in RGB percent (170 -> 67), then
// the rows in bands of six, each colour's stretch of a band as sixels with
// repeats of more than three written !count (255 at most). Empty for a frame
// without pixels or with more than 256 colours. The bytes are the ones libsixel
// writes for such a frame (no dithering, no key colour), so that a terminal
// gets the same picture on every system.
std::string sixelEncoding(const IndexedFrame& frame);

}  // namespace platform
